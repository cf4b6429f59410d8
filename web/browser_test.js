// The page in a real browser: headless Chromium at a phone's size and pixel ratio loads the served game,
// taps the forest the tutorial points at and buys it, reloads and finds the purchase kept, and a second
// tab on the same save is refused. Screenshots go to the folder given (looked at by the developer).
//   node web/browser_test.js PAGE_FOLDER SCREENSHOT_FOLDER
// The browser is $HEXSTEAD_CHROMIUM, else chromium on PATH.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const firstStage = 'Tap the forest and buy it: your town grows tile by tile.';
const afterPurchase = 'Tap your new forest and build a Sawmill. It cuts wood.';
const bubble = 'Tutorial Bubble/Bubble/Text';
const secondsToStart = 120;

function chromiumPath() {
  if (process.env.HEXSTEAD_CHROMIUM) return process.env.HEXSTEAD_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

function browserFlags(userDataDir) {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${userDataDir}`];
  // Chromium's sandbox refuses to start as root; the players' browsers keep theirs.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

// The game's answers to the page's queries (host/browser_frames.cpp).
function ask(page, query, objectPath) {
  return page.evaluate((q, p) => (window.Module && Module.calledRun
    ? Module.ccall(q, 'string', ['string'], [p]) : ''), query, objectPath);
}

async function waitFor(what, seconds, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

async function waitForText(page, objectPath, text, seconds) {
  let shown = '';
  try {
    await waitFor(`"${text}" on ${objectPath}`, seconds, async () => {
      shown = await ask(page, 'hexstead_text_of', objectPath);
      return shown.trim() === text;
    });
  } catch (error) {
    throw new Error(`${error.message} (it shows "${shown}")`);
  }
}

// The game's first second shows its own loading screen over the map.
async function waitForMap(page, tutorialText) {
  await waitForText(page, bubble, tutorialText, secondsToStart);
  await waitFor('the loading screen to go', 10, async () => (await ask(page, 'hexstead_point_of', 'Loading')) === '');
}

// Taps the object once it is on the screen and has had half a second to settle (panels slide in).
async function tapObject(page, objectPath) {
  await waitFor(`${objectPath} on the screen`, 10, () => ask(page, 'hexstead_point_of', objectPath));
  await new Promise((done) => setTimeout(done, 500));
  const point = await ask(page, 'hexstead_point_of', objectPath);
  assert.ok(point, `${objectPath} went from the screen`);
  const [x, y] = point.split(' ').map(Number);
  await page.touchscreen.tap(x, y);
}

async function openGame(browser, url, log) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  const started = Date.now();
  await page.goto(url);
  return { page, started };
}

async function run(pageFolder, shots) {
  fs.mkdirSync(shots, { recursive: true });
  const server = serve(pageFolder, 0);
  await new Promise((ready) => server.once('listening', ready));
  const url = `http://localhost:${server.address().port}/`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hexstead-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true,
    args: browserFlags(userDataDir), ignoreDefaultArgs: ['--enable-automation'] });
  const log = [];
  try {
    const { page, started } = await openGame(browser, url, log);
    await waitForMap(page, firstStage);
    const firstFrame = await page.evaluate(() => window.hexsteadFirstFrame);
    console.log(`first frame ${(firstFrame / 1000).toFixed(2)} s after the page was asked for; the map ` +
                `(after the game's own loading screen) after ${((Date.now() - started) / 1000).toFixed(2)} s`);
    await page.screenshot({ path: path.join(shots, 'web_start.png') });

    await tapObject(page, 'Tutorial Pointer');
    await tapObject(page, 'World Panels/Open Tile/Canvas/Buy');
    await waitForText(page, bubble, afterPurchase, 10);
    await page.screenshot({ path: path.join(shots, 'web_bought.png') });
    // Esc and Back close what is open and never end the game or leave the page.
    await page.keyboard.press('Escape');
    await page.evaluate(() => history.back());
    await new Promise((done) => setTimeout(done, 500));
    assert.strictEqual(page.url(), url, 'Back left the page');
    await waitForText(page, bubble, afterPurchase, 5);
    await page.screenshot({ path: path.join(shots, 'web_after_back.png') });
    // The page stores the save within a second of a change.
    await new Promise((done) => setTimeout(done, 2500));

    const second = await browser.newPage();
    await second.setViewport(phone);
    await second.goto(url);
    const refusal = await waitFor('the second tab refused', 30,
      () => second.$eval('#message', (m) => (/another tab/.test(m.textContent) ? m.textContent : '')));
    console.log(`second tab: ${refusal}`);
    await second.screenshot({ path: path.join(shots, 'web_second_tab.png') });
    await second.close();

    // What the page does as it is hidden or goes away: the game writes what it holds, the save is stored.
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await page.reload();
    await waitForMap(page, afterPurchase);
    await page.screenshot({ path: path.join(shots, 'web_reloaded.png') });
    const errors = log.filter((line) => /page error|Aborted|could not start/.test(line));
    assert.deepStrictEqual(errors, [], 'the page reported errors');
    console.log('browser: 4 passed, 0 failed');
  } catch (error) {
    console.error(log.join('\n'));
    throw error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

run(process.argv[2] || 'build/web', process.argv[3] || 'build/web-test').catch((error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
