// The page's side of the game, run before it starts: one tab plays a save at a time, the save lives in
// IndexedDB (read before the game starts, stored every second it changed and when the page is hidden),
// and the phone's Back closes what the game has open instead of leaving the page.
var hexsteadDataDir = '/home/web_user/.local/share/hexstead';
var hexsteadStoreEverySeconds = 1;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('hexstead-save');
  hexsteadHoldTheSave(function () {
    FS.mkdirTree(hexsteadDataDir);
    FS.mount(IDBFS, {}, hexsteadDataDir);
    FS.syncfs(true, function (error) {
      if (error) console.warn('Hexstead: the stored save could not be read: ' + error);
      hexsteadStartStoring();
      removeRunDependency('hexstead-save');
    });
  });
  hexsteadAskToKeepStorage();
  hexsteadKeepBackInTheGame();
});

// A second tab on the same save is refused, as a second desktop copy is. The lock is held as long as the
// page lives.
function hexsteadHoldTheSave(start) {
  if (!navigator.locks) {
    console.warn('Hexstead: this browser has no Web Locks; a second tab is not kept off the save');
    start();
    return;
  }
  navigator.locks.request('hexstead-save', { ifAvailable: true }, function (lock) {
    if (!lock) {
      Module.hexsteadRefuse('Hexstead is already open in another tab or window. Close it there, then reload ' +
                            'this page.');
      return undefined;
    }
    start();
    return new Promise(function () {});
  });
}

function hexsteadAskToKeepStorage() {
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persist().then(function (kept) {
    console.log('Hexstead: storage ' + (kept ? 'kept by the browser' : 'may be cleared by the browser'));
  });
}

// What the data folder holds, as names, sizes and times: a store runs only when it changed.
function hexsteadDataLook() {
  var look = '';
  FS.readdir(hexsteadDataDir).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var stat = FS.stat(hexsteadDataDir + '/' + name);
    look += name + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
  });
  return look;
}

var hexsteadStoring = false;
var hexsteadStoreAgain = false;
var hexsteadStoredLook = '';

function hexsteadStore() {
  if (hexsteadStoring) {
    hexsteadStoreAgain = true;
    return;
  }
  var look = hexsteadDataLook();
  if (look === hexsteadStoredLook) return;
  hexsteadStoring = true;
  FS.syncfs(false, function (error) {
    hexsteadStoring = false;
    if (error) console.warn('Hexstead: the save could not be stored: ' + error);
    else hexsteadStoredLook = look;
    if (hexsteadStoreAgain) {
      hexsteadStoreAgain = false;
      hexsteadStore();
    }
  });
}

function hexsteadPageHidden() {
  if (runtimeInitialized) Module['_hexstead_page_hidden']();
  hexsteadStore();
}

function hexsteadStartStoring() {
  hexsteadStoredLook = hexsteadDataLook();
  setInterval(hexsteadStore, hexsteadStoreEverySeconds * 1000);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hexsteadPageHidden();
    // Back in front: the game plays the time it missed, as it does for time away between starts.
    else if (runtimeInitialized) Module['_hexstead_page_shown']();
  });
  window.addEventListener('pagehide', hexsteadPageHidden);
}

// Back would leave the page: an entry of our own in the history takes it, and it goes to the game as the
// phone's back key.
function hexsteadKeepBackInTheGame() {
  history.pushState({ hexstead: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ hexstead: true }, '');
    if (runtimeInitialized) Module['_hexstead_back']();
  });
}
