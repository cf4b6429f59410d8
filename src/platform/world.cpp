/*
 * Keeps the object tree and drives its life: objects and components are created or copied, woken,
 * started, called each frame and finally freed. Destroy marks and DestroyMarked frees, at the
 * frame's end or when a level is unloaded, so callbacks can still read what is going away. The
 * flag building_ holds back waking both while a level is built and while a hierarchy is copied.
 * Per-frame calls run through two lists sorted by wake order, which may change while they are
 * being walked. A catch-up drives the same Step with fixed-length frames inside one save batch.
 */
#include "platform/world.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/analytics_client.h"
#include "platform/asset.h"
#include "platform/audio_service.h"
#include "platform/camera.h"
#include "platform/desktop_ad_network.h"
#include "platform/field_copy.h"
#include "platform/input.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/save_store.h"
#include "platform/settings.h"
#include "platform/tween_service.h"
#include "platform/ui_system.h"

namespace hex {

namespace {
// Slack, in seconds, for comparing summed times: without it a wait or step that ends exactly on a
// frame could slip to the next one through rounding.
constexpr double kTimeEpsilon = 1e-6;
}

// A suspended coroutine and when to resume it: its promise decides at each check whether wakeFrame
// or wakeTime counts. An empty handle marks an entry that has ended and awaits removal at the end
// of RunRoutines.
struct World::ScheduledRoutine {
  Ref<Component> owner;
  Routine::Handle handle;
  double wakeTime = 0;
  uint64_t wakeFrame = 0;
  // A routine stopped while it runs (it stops itself, or hides its own object) ends once it suspends:
  // a coroutine frame must not be destroyed from inside itself.
  bool running = false;
  bool stopRequested = false;
};

// A call tied to its owner's life: it is dropped once the owner is gone or marked for destruction,
// but disabling the owner does not cancel it.
struct World::DelayedCall {
  Ref<Component> owner;
  std::function<void()> action;
  double dueTime;
};

// The Ref goes empty if the object is destroyed by other means before its time, and the entry is
// then dropped.
struct World::DelayedDestroy {
  Ref<GameObject> object;
  double dueTime;
};

// Progress of a running catch-up. Its existence is what CatchingUp reports, and the batch opens
// and closes with it.
struct World::CatchUp {
  CatchUp(SaveStore& store, double seconds, double endsAt) : total(seconds), wallEnd(endsAt), batch(store) {}
  double total;
  double played = 0;
  double wallEnd;  // the calendar time the catch-up reaches: when it began
  SaveStore::Batch batch;
};

// Members are built in the order the header declares them, whatever the order here: settings_ must
// stay declared before ads_, since the ad network is handed a reference to it.
World::World()
    : input_(std::make_unique<Input>()),
      physics_(std::make_unique<Physics>(*this)),
      tweens_(std::make_unique<TweenService>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      meshes_(std::make_unique<MeshRegistry>()),
      saveStore_(SaveStore::InMemory()),
      settings_(std::make_unique<Settings>()),
      analytics_(std::make_unique<AnalyticsClient>()),
      ads_(std::make_unique<DesktopAdNetwork>(*this, *settings_)),
      audio_(std::make_unique<AudioService>()) {}

// Teardown order matters: ads, then scene objects with their OnDestroy calls, then coroutine
// frames, templates and assets, so services, templates and assets still exist while OnDestroy
// runs.
World::~World() {
  // The ad network's overlay is made of world objects: it goes before them.
  ads_.reset();
  retiredAds_.clear();
  // Components see OnDestroy at shutdown as they would at any destruction, so they let go of the statics that
  // name them.
  for (auto& r : roots_) MarkDestroying(r.get());
  DestroyMarked();
  // Clearing the list frees the entries but not the coroutine frames, which have to be destroyed
  // by hand.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  templates_.clear();
  assets_.clear();
}

// --- Objects ---------------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  // Objects made under a template belong to the template.
  bool isTemplate = parent && parent->IsTemplate();
  // The world or the parent owns the object; the returned pointer is a plain one.
  auto object = std::make_unique<GameObject>(*this, std::move(name), isTemplate);
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // Under an inactive parent the new object counts as inactive too, so components added to it do
    // not wake yet.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

// Templates live outside roots_, so Find, UnloadLevel and the waking in EndBuild do not reach
// them.
GameObject* World::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<GameObject>(*this, std::move(name), true));
  return templates_.back().get();
}

// Copies structure and activation depth first, and records each original with its copy. Field
// values wait for CopyFields, because a reference may point to an object further on that has no
// copy yet.
void World::CopyHierarchy(GameObject& from, GameObject& to, std::map<Object*, Object*>& copies) {
  copies[&from] = &to;
  to.tag_ = from.tag_;
  to.layer_ = from.layer_;
  if (to.active_ != from.active_) {
    bool was = to.activeInHierarchy_;
    to.active_ = from.active_;
    to.PropagateActivation(was);  // nothing wakes while the copy is being made
  }
  to.transform_.localPosition_ = from.transform_.localPosition_;
  to.transform_.localRotation_ = from.transform_.localRotation_;
  to.transform_.localScale_ = from.transform_.localScale_;
  for (auto& c : from.components_) {
    // The copy is made by type name, so a component's class must be known to ComponentRegistry to
    // be copied.
    std::unique_ptr<Component> copy = ComponentRegistry::Create(c->TypeName());
    copy->enabled_ = c->enabled_;
    copies[c.get()] = to.AddComponent(std::move(copy));
  }
  for (auto& child : from.children_) {
    GameObject* childCopy = CreateObject(child->name_, &to);
    CopyHierarchy(*child, *childCopy, copies);
  }
}

// Runs once the map is complete, so that a reference within the original can be turned into one
// within the copy, whichever was copied first.
void World::CopyFields(const std::map<Object*, Object*>& copies) {
  for (auto [from, to] : copies) {
    // The map holds objects as well as components; the cast skips the objects. A component's
    // partner is a component of the same type, which makes the static_cast valid.
    auto* fromComponent = dynamic_cast<Component*>(from);
    if (fromComponent) CopyDeclaredFields(*fromComponent, *static_cast<Component*>(to), copies);
  }
}

GameObject* World::CopyOf(GameObject& original, GameObject* parent) {
  // Restored rather than cleared afterwards: a copy made during a level build must leave the
  // build's own hold on waking in place.
  bool wasBuilding = building_;
  building_ = true;  // nothing of the copy wakes before all of it exists with its values
  GameObject* root = CreateObject(original.Name(), parent);
  std::map<Object*, Object*> copies;
  CopyHierarchy(original, *root, copies);
  CopyFields(copies);
  building_ = wasBuilding;
  return root;
}

// During a level build this does nothing, as EndBuild wakes the copy along with the rest.
void World::WakeCopy(GameObject* root) {
  if (building_ || !root->ActiveInHierarchy()) return;
  // Activity is checked again for each object: parts of the copy may be inactive, and an Awake
  // that ran earlier in this loop may have switched off a later one.
  for (GameObject* o : root->SelfAndDescendants())
    if (o->ActiveInHierarchy()) OnObjectActivated(o);
}

GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
  GameObject* root = CopyOf(original, parent);
  WakeCopy(root);
  return root;
}

GameObject* World::Instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject* root = CopyOf(original, parent);
  // Placed before waking, so Awake and OnEnable already see the final position.
  root->GetTransform().SetPositionAndRotation(position, rotation);
  WakeCopy(root);
  return root;
}

// Null and templates are ignored. The delay counts scaled game time, so it stretches with a slow
// time scale; zero or a negative delay marks the object at once.
void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->IsTemplate()) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({object, time_.time + delaySeconds});
    return;
  }
  MarkDestroying(object);
}

// Flags the whole subtree but queues just its top, since freeing that frees the rest. A child
// marked afterwards returns early; a child marked before its parent stays queued as well, which
// DestroyMarked allows for.
void World::MarkDestroying(GameObject* object) {
  if (object->destroying_) return;
  for (GameObject* o : object->SelfAndDescendants()) {
    o->destroying_ = true;
    // Remembers that the moved list names a dying object, so DestroyMarked scans that list just
    // when it has to.
    movedObjectDestroyed_ |= o->movedNoted_;
    for (auto& c : o->components_) c->destroying_ = true;
  }
  pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_ || component->GetGameObject().IsTemplate()) return;
  component->destroying_ = true;
  // Queued apart from objects: the component alone is removed and its object lives on.
  pendingComponentDestroy_.push_back(component);
}

// Keeps the topmost ancestor, because UnloadLevel compares roots alone; the whole tree around the
// object therefore stays. The object must not be null.
void World::KeepAcrossLevels(GameObject* object) {
  while (object->Parent()) object = object->Parent();
  if (std::find(kept_.begin(), kept_.end(), object) == kept_.end()) kept_.push_back(object);
}

void World::UnloadLevel() {
  // Roots already marked for destruction lose their place here, so being kept does not carry them
  // over.
  std::erase_if(kept_, [](GameObject* o) { return o->destroying_; });
  for (auto& r : roots_)
    if (std::find(kept_.begin(), kept_.end(), r.get()) == kept_.end()) MarkDestroying(r.get());
  DestroyMarked();
}

// Returns null when nothing matches. For "/Root/Child" the leading slash goes, the name before the
// next slash picks the root "Root", and "Child" is searched below it.
GameObject* World::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->Name() == rootName) {
      if (slash == std::string_view::npos) return r.get();
      // Root names may repeat: if this one lacks the rest of the path, the search goes on with the
      // next root of the same name.
      if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

GameObject* World::FindTemplate(const std::string& key) const {
  auto it = templatesByKey_.find(key);
  return it == templatesByKey_.end() ? nullptr : it->second;
}

void World::AddTemplate(const std::string& key, GameObject* root) {
  // The map does not own the template, and adding a key again points it at the new root.
  templatesByKey_[key] = root;
}

Asset* World::FindAsset(const std::string& name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : it->second.get();
}

Asset* World::AddAsset(std::unique_ptr<Asset> asset) {
  Asset* raw = asset.get();
  assetOrder_.push_back(raw);
  assets_[raw->AssetName()] = std::move(asset);
  return raw;
}

void World::SetSaveStore(std::unique_ptr<SaveStore> store) {
  saveStore_ = store ? std::move(store) : SaveStore::InMemory();
}

// The settings object is overwritten in place, so references to it stay valid, and the new network
// is built after that from the new values.
void World::SetSettings(const Settings& settings) {
  *settings_ = settings;
  ReplaceAds(std::make_unique<DesktopAdNetwork>(*this, *settings_));
}

void World::SetAds(std::unique_ptr<AdService> ads) {
  ReplaceAds(ads ? std::move(ads) : std::make_unique<DesktopAdNetwork>(*this, *settings_));
}

// A handler of the service's event may replace the service that is raising it: that one lives to the
// frame's end. Otherwise the old service (and its overlay) goes at once.
void World::ReplaceAds(std::unique_ptr<AdService> ads) {
  // Moving the service out keeps it alive while its Update is still on the call stack; Step frees
  // it after the delayed calls.
  if (ads_ && updatingAds_) retiredAds_.push_back(std::move(ads_));
  ads_ = std::move(ads);
}

void World::SetAudio(std::unique_ptr<AudioService> audio) {
  // Pause state and levels are read before the old service goes and handed to the new one, so
  // swapping it during play neither unpauses the game nor resets its volume.
  const bool paused = audio_->Paused();
  const AudioLevels levels = audio_->Levels();
  audio_ = audio ? std::move(audio) : std::make_unique<AudioService>();
  audio_->SetLevels(levels);
  audio_->SetPaused(paused);
}

void World::SetAnalytics(std::unique_ptr<AnalyticsClient> analytics) {
  analytics_ = analytics ? std::move(analytics) : std::make_unique<AnalyticsClient>();
}

Camera* World::MainCamera() const {
  // Held by Ref, so this gives null once the camera has been destroyed.
  return mainCamera_.Get();
}
void World::SetMainCamera(Camera* camera) {
  mainCamera_ = camera;
}

// --- Lifecycle -------------------------------------------------------------------------------------------

void World::OnComponentAdded(Component* c) {
  // A component skipped here because its object is inactive is woken later by OnObjectActivated.
  if (building_ || c->destroying_ || !c->GetGameObject().ActiveInHierarchy()) return;
  Wake(c);
}

// Wakes components on their object's first activation; on later ones it just enables them again,
// so Awake runs once.
void World::OnObjectActivated(GameObject* o) {
  if (building_ || o->IsTemplate()) return;
  // Looped by index, as an Awake may add components to this same object and move the vector's
  // storage.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->destroying_) continue;
    if (!c->awoken_)
      Wake(c);
    else if (c->enabled_ && !c->enabledCalled_)
      RunOnEnable(c);
  }
}

void World::OnObjectDeactivated(GameObject* o) {
  for (auto& c : o->components_) {
    if (c->enabledCalled_) RunOnDisable(c.get());
    // Routines end for good when their object is hidden, even those of a disabled component;
    // activating it again does not resume them.
    StopRoutines(c.get());
  }
}

void World::Wake(Component* c) {
  // Set before Awake runs: if Awake switches its own object off and on, OnObjectActivated must not
  // wake it a second time.
  c->awoken_ = true;
  // Numbers rise from 1 and are not reused; they fix the order of the per-frame calls.
  c->wakeOrder_ = ++lastWakeOrder_;
  // Queued before Awake runs, so a component starts before the objects its Awake creates.
  if (!c->destroying_ && c->IsActiveAndEnabled()) QueueStart(c);
  c->Awake();
  // Checked afresh, because Awake may have disabled or destroyed the component, or already brought
  // about its OnEnable.
  if (!c->destroying_ && c->IsActiveAndEnabled() && !c->enabledCalled_) RunOnEnable(c);
}

// The flag and list entries are set before OnEnable, so that a component disabling itself there is
// undone properly by RunOnDisable.
void World::RunOnEnable(Component* c) {
  c->enabledCalled_ = true;
  unsigned calls = c->FrameCalls();
  if (calls & Component::kCallsUpdate) JoinFrameCalls(updates_, c);
  if (calls & Component::kCallsFixedUpdate) JoinFrameCalls(fixedUpdates_, c);
  QueueStart(c);
  c->OnEnable();
}

// The list entries stay in place and are merely counted as stale, so the lists may be walked
// meanwhile.
void World::RunOnDisable(Component* c) {
  c->enabledCalled_ = false;
  LeaveFrameCalls(updates_, c);
  LeaveFrameCalls(fixedUpdates_, c);
  c->OnDisable();
}

// Does nothing for a component that is queued or has started, so it can be called on each enable
// and Start still runs once.
void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

// Keeps the list sorted by wake order with at most one entry per component. The bit in
// frameCallEntries_ tells whether an entry, live or stale, exists.
void World::JoinFrameCalls(FrameCallList& list, Component* c) {
  if (c->frameCallEntries_ & list.call) {
    --list.stale;  // its entry from before it was disabled is still in place
    return;
  }
  c->frameCallEntries_ |= list.call;
  auto& entries = list.entries;
  if (entries.empty() || entries.back()->wakeOrder_ < c->wakeOrder_) {
    entries.push_back(c);
    return;
  }
  // Woken long ago and enabled only now: it takes its place by wake order.
  auto at = std::lower_bound(entries.begin(), entries.end(), c->wakeOrder_,
                             [](const Component* e, uint64_t order) { return e->wakeOrder_ < order; });
  // An insertion before the cursor shifts what follows. With a, b, c called and next at 3,
  // inserting at 1 moves c to index 3, so next must become 4 or c would be called twice.
  if (static_cast<size_t>(at - entries.begin()) < list.next) ++list.next;
  entries.insert(at, c);
}

void World::LeaveFrameCalls(FrameCallList& list, Component* c) {
  if (c->frameCallEntries_ & list.call) ++list.stale;
}

// Compacts the list in place, keeping its order. Entries dropped before the cursor pull it back:
// with next at 3 and entry 1 dropped, the same component is then at 2.
void World::DropStaleFrameCalls(FrameCallList& list) {
  if (list.stale == 0) return;
  auto& entries = list.entries;
  size_t kept = 0, next = list.next;
  for (size_t i = 0; i < entries.size(); ++i) {
    Component* c = entries[i];
    if (c->enabledCalled_) {
      entries[kept++] = c;
      continue;
    }
    c->frameCallEntries_ &= ~list.call;
    if (i < list.next) --next;
  }
  entries.resize(kept);
  list.next = next;
  list.stale = 0;
}

void World::AddLook(const WorldLook* look) {
  // Removing it first avoids duplicates and moves a look added again to the end, where ActiveLook
  // takes it from.
  RemoveLook(look);
  looks_.push_back(look);
}

void World::RemoveLook(const WorldLook* look) {
  std::erase(looks_, look);
}

std::vector<GameObject*> World::TakeMovedObjects() {
  std::vector<GameObject*> moved;
  moved.swap(movedObjects_);
  // Clearing the mark lets the object be noted again at its next change.
  for (GameObject* o : moved) o->movedNoted_ = false;
  return moved;
}

size_t World::LiveComponentCount() const {
  size_t count = 0;
  for (const Component* c : updates_.entries) count += c->enabledCalled_ && !c->destroying_;
  // A component with both calls stands in both lists; it was counted in the first loop and is
  // passed over here.
  for (const Component* c : fixedUpdates_.entries)
    count += c->enabledCalled_ && !c->destroying_ && !(c->frameCallEntries_ & Component::kCallsUpdate);
  return count;
}

void World::BeginBuild() {
  building_ = true;
}

void World::EndBuild() {
  // Cleared before anything wakes, so objects that an Awake creates wake at once instead of being
  // missed by the list taken below.
  building_ = false;
  // The order is fixed before the first Awake, as waking may add roots or children while the tree
  // is being walked.
  std::vector<GameObject*> order;
  for (size_t i = 0; i < roots_.size(); ++i)
    for (GameObject* o : roots_[i]->SelfAndDescendants()) order.push_back(o);
  for (GameObject* o : order)
    if (o->IsAlive() && o->ActiveInHierarchy()) OnObjectActivated(o);
  RunPendingStarts();
}

void World::AbortBuild(const std::vector<GameObject*>& builtRoots) {
  for (GameObject* root : builtRoots) MarkDestroying(root);
  DestroyMarked();
  // Cleared last, so nothing can wake during the teardown. Components that never woke get no
  // OnDestroy.
  building_ = false;
}

void World::RunPendingStarts() {
  // Starting may create objects whose components join the list; they start in this same pass. One that
  // is disabled again before its turn waits until it is enabled, which queues it anew.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // Cleared before the checks, so a component passed over here can queue again when it is next
    // enabled.
    c->startQueued_ = false;
    if (c->destroying_ || c->started_ || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so disabling and enabling within Start does not queue a second one.
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

// --- Frame loop ------------------------------------------------------------------------------------------

void World::Step(float deltaSeconds) {
  time_.unscaledDeltaTime = deltaSeconds;
  // With a time scale of 0.5, a frame of 0.02 s gives a deltaTime of 0.01 s; at zero, updates
  // still run but game time stands still.
  time_.deltaTime = deltaSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  RunPendingStarts();
  RunFixedSteps();
  ui_->ProcessInput();
  RunUpdates();
  if (!CatchingUp()) {
    updatingAds_ = true;
    // Ads get unscaled time, so they go on while the game's time is slowed or stopped.
    ads_->Update(time_.unscaledDeltaTime);
    updatingAds_ = false;
  }
  tweens_->Tick(time_.deltaTime);
  RunRoutines();
  RunDelayedCalls();
  retiredAds_.clear();
  // Runs after all the frame's callbacks, so what they marked stays readable until here.
  DestroyMarked();
  input_->EndFrame();
}

// Counts scaled game time, so the frames must advance it: with a time scale of zero the end would
// not be reached.
void World::RunFor(Clock& clock, double seconds) {
  double end = time_.time + seconds - kTimeEpsilon;
  while (time_.time < end) Step(clock.NextFrameSeconds());
}

// --- Catching up ----------------------------------------------------------------------------------------

void World::BeginCatchUp(double seconds) {
  // Written as a negation so that NaN is refused along with zero and negative spans. A call during
  // a running catch-up is ignored.
  if (CatchingUp() || !(seconds > 0)) return;
  catchUp_ = std::make_unique<CatchUp>(*saveStore_, seconds, wallClock_.Now());
}

double World::CatchUpProgress() const {
  // Whole steps may overshoot: a total of 0.05 s in steps of 0.02 s ends with 0.06 s played, which
  // is capped at 1.
  return catchUp_ ? std::min(1.0, catchUp_->played / catchUp_->total) : 1.0;
}

bool World::ContinueCatchUp(double budgetSeconds) {
  if (!catchUp_) return false;
  using Steady = std::chrono::steady_clock;
  const Steady::time_point until = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                                       std::chrono::duration<double>(budgetSeconds));
  const float step = time_.fixedDeltaTime;
  // At least one step is played even on a zero budget, so each call makes progress. The clock is
  // read between steps, so a long step can exceed the budget.
  do {
    catchUp_->played += step;  // the step's writes stand for the moment at its end
    Step(step);
    // Read after Step, so it is the scaled time the frame really added.
    time_.caughtUpTime += time_.deltaTime;
    ++time_.caughtUpFrames;
  } while (catchUp_->played < catchUp_->total - kTimeEpsilon && Steady::now() < until);
  if (catchUp_->played < catchUp_->total - kTimeEpsilon) return true;
  catchUp_.reset();  // the one commit of everything the catch-up wrote
  return false;
}

double World::WallTime() const {
  // With wallEnd at 1000, a total of 100 and 30 played, the game stands at 930.
  if (catchUp_) return catchUp_->wallEnd - (catchUp_->total - catchUp_->played);
  return wallClock_.Now();
}

void World::RunFixedSteps() {
  // FixedUpdate reads the fixed step as deltaTime; the frame's own value is put back for the
  // updates that follow.
  float frameDelta = time_.deltaTime;
  time_.deltaTime = time_.fixedDeltaTime;
  // Time left over carries into later frames. With steps of 0.02 s, a frame reaching 0.05 runs two
  // steps, to 0.04; the next, reaching 0.10, runs three.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kTimeEpsilon) {
    time_.fixedTime += time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    CallEach(fixedUpdates_, &Component::FixedUpdate);
  }
  time_.deltaTime = frameDelta;
}

void World::RunUpdates() {
  CallEach(updates_, &Component::Update);
}

void World::CallEach(FrameCallList& list, void (Component::*call)()) {
  // Components enabled during the pass are called in it if they come later in wake order and have
  // started; components that wake during the pass wait for the next frame, as they have not started.
  const uint64_t lastWoken = lastWakeOrder_;
  // The cursor moves on before the call and lives in the list, so insertions and removals made by
  // the callee can correct it.
  for (list.next = 0; list.next < list.entries.size();) {
    Component* c = list.entries[list.next++];
    // The list is sorted by wake order, so all entries after this one woke during the pass too.
    if (c->wakeOrder_ > lastWoken) break;
    if (c->enabledCalled_ && c->started_ && !c->destroying_) (c->*call)();
  }
  // Outside a pass the cursor must be zero, or later insertions would shift it.
  list.next = 0;
}

// Takes over the handle and runs the routine at once up to its first suspension; one that finishes
// there is destroyed and not stored.
void World::AddRoutine(Component* owner, Routine::Handle handle) {
  if (!handle) return;
  handle.resume();
  if (handle.done()) {
    handle.destroy();
    return;
  }
  auto r = std::make_unique<ScheduledRoutine>();
  r->owner = owner;
  r->handle = handle;
  r->wakeTime = time_.time + handle.promise().waitSeconds;
  // A frame wait begun during updates is passed over by this frame's RunRoutines and resumes in
  // the next frame.
  r->wakeFrame = time_.frameCount + 1;
  routines_.push_back(std::move(r));
}

void World::StopRoutines(Component* owner) {
  for (auto& r : routines_) {
    if (!r->handle || r->owner.Get() != owner) continue;
    if (r->running) {
      r->stopRequested = true;
      continue;
    }
    r->handle.destroy();
    // Emptied but not erased, because RunRoutines may be walking the list.
    r->handle = {};
  }
}

void World::RunRoutines() {
  // Routines added during the pass lie beyond this count and wait for the next frame. The entries
  // are held by pointer, so r stays valid when the list grows.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    ScheduledRoutine& r = *routines_[i];
    if (!r.handle) continue;
    Component* owner = r.owner.Get();
    if (!owner || owner->destroying_) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    auto& promise = r.handle.promise();
    bool due = promise.waitFrame ? time_.frameCount >= r.wakeFrame : time_.time + kTimeEpsilon >= r.wakeTime;
    if (!due) continue;
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.done() || r.stopRequested) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    // The promise now holds the wait the routine has just asked for, counted from the current
    // time: a 1 s wait begun at 5.01 ends at 6.01, even if that resume was due at 5.00.
    r.wakeTime = time_.time + promise.waitSeconds;
    r.wakeFrame = time_.frameCount + 1;
  }
  std::erase_if(routines_, [](auto& r) { return !r->handle; });
}

void World::AddDelayedCall(Component* owner, std::function<void()> action, float delaySeconds) {
  delayedCalls_.push_back({owner, std::move(action), time_.time + delaySeconds});
}

void World::RunDelayedCalls() {
  // Due calls are moved out before any runs, so an action may add calls freely; those wait for a
  // later frame, even with no delay.
  std::vector<DelayedCall> due;
  std::erase_if(delayedCalls_, [&](DelayedCall& call) {
    if (!call.owner || call.owner->destroying_) return true;
    if (time_.time + kTimeEpsilon < call.dueTime) return false;
    due.push_back(std::move(call));
    return true;
  });
  // The owner is checked again, as an earlier action in this batch may have destroyed it.
  for (auto& call : due)
    if (call.owner && !call.owner->destroying_) call.action();

  std::vector<GameObject*> destroyNow;
  std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
    if (!d.object) return true;
    if (time_.time + kTimeEpsilon < d.dueTime) return false;
    destroyNow.push_back(d.object.Get());
    return true;
  });
  // Marked here and freed by DestroyMarked later in the same Step.
  for (GameObject* o : destroyNow) MarkDestroying(o);
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither.
void World::DestroyComponentNow(Component* c) {
  ui_->OnObjectChanged(c->GetGameObject());
  if (c->enabledCalled_) RunOnDisable(c);
  if (c->awoken_) {
    c->awoken_ = false;  // once only, even if destroyed twice in one frame
    c->OnDestroy();
  }
}

void World::DestroyMarked() {
  // OnDestroy and OnDisable may mark more objects; these go into the emptied lists and are handled
  // in another round.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Refs, because freeing a parent in this batch can free an object or component listed after
    // it; its Ref is then empty and is skipped.
    std::vector<Ref<GameObject>> objects(pendingDestroy_.begin(), pendingDestroy_.end());
    std::vector<Ref<Component>> components(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end());
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();

    // Everything being destroyed is still readable while the OnDestroy calls run.
    for (auto& o : objects)
      if (o)
        for (GameObject* d : o->SelfAndDescendants())
          for (size_t i = 0; i < d->components_.size(); ++i) DestroyComponentNow(d->components_[i].get());
    for (auto& c : components)
      if (c) DestroyComponentNow(c.Get());

    // Every component destroyed here is disabled now, so dropping stale entries lets go of all of them.
    DropStaleFrameCalls(updates_);
    DropStaleFrameCalls(fixedUpdates_);
    // The lists below hold plain pointers, so dying entries must leave them before the memory is
    // freed.
    if (!pendingStart_.empty()) std::erase_if(pendingStart_, [](Component* c) { return c->destroying_; });
    if (movedObjectDestroyed_) std::erase_if(movedObjects_, [](GameObject* o) { return o->destroying_; });
    movedObjectDestroyed_ = false;
    std::erase_if(kept_, [](GameObject* o) { return o->destroying_; });

    // Detaching hands over ownership, and reset frees the object with its whole subtree.
    for (auto& o : objects)
      if (o) o->DetachFromParent().reset();
    for (auto& c : components) {
      if (!c) continue;
      auto& list = c->GetGameObject().components_;
      std::erase_if(list, [&](auto& owned) { return owned.get() == c.Get(); });
    }
  }
  // Components disabled during the frame leave the call lists here.
  DropStaleFrameCalls(updates_);
  DropStaleFrameCalls(fixedUpdates_);
}

}  // namespace hex
