#pragma once
// The world: the scene's objects, the template store, the records, the frame loop and the services the
// game's components use (time, input, physics queries, tweens, interface events, random numbers).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_service.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/wall_clock.h"

namespace hex {

class AdService;
class AnalyticsClient;
class Asset;
class Camera;
class Input;
class MeshRegistry;
class Physics;
class SaveStore;
class Settings;
class TweenService;
class UiSystem;
class WorldLook;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Objects -------------------------------------------------------------------------------------------
  // A new scene object, active, at the origin. During play it (and components added to it) wake at once.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` (a template or a scene object): objects, components with their current field
  // values, references inside the original remapped into the copy. Placed at `position`/`rotation` in the
  // world, under `parent` if given.
  GameObject* Instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Same, keeping the original's local placement under `parent`.
  GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
  // Destroys at the end of the frame, or after `delaySeconds` of frame time.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  // Kept when another level is loaded.
  void KeepAcrossLevels(GameObject* object);
  // Destroys every object not kept across levels (at once, running OnDestroy), for loading the next level.
  void UnloadLevel();

  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t i) const { return roots_[i].get(); }
  // "/Root/Child" or "Root/Child".
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // --- Templates and records ------------------------------------------------------------------------------
  // A dormant object hierarchy to copy from; owned by the world and never woken or updated.
  GameObject* CreateTemplate(std::string name);
  // Templates by the content path they were loaded from ("templates/tile").
  GameObject* FindTemplate(const std::string& key) const;
  void AddTemplate(const std::string& key, GameObject* root);
  // Records by asset name.
  Asset* FindAsset(const std::string& name) const;
  Asset* AddAsset(std::unique_ptr<Asset> asset);
  template <class T>
  std::vector<T*> AssetsOfType() const {
    std::vector<T*> all;
    for (auto& a : assetOrder_)
      if (auto* t = dynamic_cast<T*>(a)) all.push_back(t);
    return all;
  }

  // --- Level building ------------------------------------------------------------------------------------
  // Between BeginBuild and EndBuild nothing wakes; EndBuild wakes every object built, in hierarchy order,
  // then starts every component, so all objects of a level wake before any starts.
  void BeginBuild();
  void EndBuild();
  // A level failed to load: destroys what was built of it without waking anything.
  void AbortBuild(const std::vector<GameObject*>& builtRoots);
  bool IsBuilding() const { return building_; }

  // --- Frame loop ----------------------------------------------------------------------------------------
  // One frame of `deltaSeconds`: pending starts, the fixed steps that are due, interface input, updates,
  // tweens, timed routines and delayed calls whose waits are over, end-of-frame destruction.
  void Step(float deltaSeconds);
  // Runs frames from `clock` until `seconds` of frame time have passed.
  void RunFor(Clock& clock, double seconds);

  // --- The program ----------------------------------------------------------------------------------------
  // The game's own ways out, which the program carries out after the frame: leaving (as on Esc), or
  // starting the level again in a new world (a new game, once the game emptied the save).
  enum class EndRequest { kNone, kQuit, kRestart };
  void RequestEnd(EndRequest request) { endRequest_ = request; }
  EndRequest EndRequested() const { return endRequest_; }

  // --- Catching up --------------------------------------------------------------------------------------
  // Time the game was away, played as fixed steps (one a frame) as fast as the machine runs, before the
  // next frame of play. While it lasts the ad service rests, components skip what only shows or draws at
  // random, and the save holds every write until the end, when they go in one commit: a process killed
  // meanwhile finds the save as it was before and catches up again.
  void BeginCatchUp(double seconds);
  // The game comes back to the front after the system kept it from running (a page's hidden tab): whoever
  // plays the time away plays the time it missed.
  Event<World> Resumed;
  void Resume() { Resumed.Raise(); }
  bool CatchingUp() const { return catchUp_ != nullptr; }
  // Share of the catch-up played, 0 to 1 (1 when none runs).
  double CatchUpProgress() const;
  // Plays catch-up frames for about `budgetSeconds` of the machine's time; false once none is left.
  bool ContinueCatchUp(double budgetSeconds);
  // The calendar time, seconds since 1970, that the game stands at: while catching up, the moment the
  // step being played stood for.
  double WallTime() const;
  WallClock& GetWallClock() { return wallClock_; }

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Input& GetInput() { return *input_; }
  Physics& GetPhysics() { return *physics_; }
  TweenService& GetTweens() { return *tweens_; }
  UiSystem& GetUi() { return *ui_; }
  Random& GetRandom() { return random_; }
  // The save store, never null: one in memory until the level loader (or a test) sets the file's.
  SaveStore* GetSaveStore() const { return saveStore_.get(); }
  // Null puts a new store in memory in its place.
  void SetSaveStore(std::unique_ptr<SaveStore> store);
  Camera* MainCamera() const;
  void SetMainCamera(Camera* camera);
  // The settings that are not content (service keys, the desktop ad network's behaviour); never null.
  const Settings& GetSettings() const { return *settings_; }
  // The player's own settings (sound, away progress) change during play and are saved by the settings.
  Settings& GetSettings() { return *settings_; }
  // Replaces the settings and, since the network reads them, the ad service with a desktop network.
  void SetSettings(const Settings& settings);
  // The ad service, never null: the desktop network (in its test mode until the game sets a valid SDK key).
  AdService& GetAds() { return *ads_; }
  void SetAds(std::unique_ptr<AdService> ads);
  // The analytics client, never null: one in memory until the program sets the data directory's file.
  AnalyticsClient& GetAnalytics() { return *analytics_; }
  void SetAnalytics(std::unique_ptr<AnalyticsClient> analytics);
  // The game's sound, never null: silent until the program sets a mixer. Null puts a silent one back.
  AudioService& GetAudio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioService> audio);
  // The game's audio is paused (an ad is showing, for example).
  bool AudioPaused() const { return audio_->Paused(); }
  void SetAudioPaused(bool paused) { audio_->SetPaused(paused); }

  // Mesh renderers that are awake, enabled and on active objects: what the renderer may draw.
  MeshRegistry& GetMeshes() { return *meshes_; }
  // The map's dressing of colours (a WorldLook on an active object, the last enabled), or none.
  const WorldLook* ActiveLook() const { return looks_.empty() ? nullptr : looks_.back(); }
  void AddLook(const WorldLook* look);
  void RemoveLook(const WorldLook* look);
  // Objects whose transform changed (moved, turned, scaled, re-parented) since the last call, each once;
  // their descendants moved with them. The renderer's placement cache follows them.
  std::vector<GameObject*> TakeMovedObjects();

  // Number of components that receive per-frame calls, Update or FixedUpdate (for tests and benchmarks).
  size_t LiveComponentCount() const;

  // --- Used by the engine's own classes ------------------------------------------------------------------
  void OnComponentAdded(Component* c);
  void OnObjectActivated(GameObject* o);
  void OnObjectDeactivated(GameObject* o);
  // A woken component becomes (or stops being) enabled and active in the hierarchy.
  void RunOnEnable(Component* c);
  void RunOnDisable(Component* c);
  void AddRoutine(Component* owner, Routine::Handle handle);
  void StopRoutines(Component* owner);
  void AddDelayedCall(Component* owner, std::function<void()> action, float delaySeconds);

 private:
  friend class GameObject;
  friend class Transform;
  struct ScheduledRoutine;
  struct DelayedCall;
  struct DelayedDestroy;
  struct CatchUp;
  // The components whose class has one per-frame call, in wake order. An entry stays (stale) when its
  // component is disabled, so disabling and enabling again costs no search; stale entries go at the end
  // of the frame. While the list is being called, `next` is the entry to call next.
  struct FrameCallList {
    explicit FrameCallList(unsigned c) : call(c) {}
    unsigned call;  // Component::FrameCall
    std::vector<Component*> entries;
    size_t stale = 0;
    size_t next = 0;
  };

  void Wake(Component* c);
  void QueueStart(Component* c);
  void JoinFrameCalls(FrameCallList& list, Component* c);
  void LeaveFrameCalls(FrameCallList& list, Component* c);
  void DropStaleFrameCalls(FrameCallList& list);
  void CallEach(FrameCallList& list, void (Component::*call)());
  void RunPendingStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunRoutines();
  void RunDelayedCalls();
  void DestroyMarked();
  void ReplaceAds(std::unique_ptr<AdService> ads);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void MarkDestroying(GameObject* object);
  // The copy of Instantiate, not yet woken; WakeCopy then wakes it unless a level is being built.
  GameObject* CopyOf(GameObject& original, GameObject* parent);
  void WakeCopy(GameObject* root);
  void CopyHierarchy(GameObject& from, GameObject& to, std::map<Object*, Object*>& copies);
  void CopyFields(const std::map<Object*, Object*>& copies);

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::map<std::string, GameObject*> templatesByKey_;
  std::map<std::string, std::unique_ptr<Asset>> assets_;
  std::vector<Asset*> assetOrder_;
  std::vector<GameObject*> kept_;

  FrameCallList updates_{Component::kCallsUpdate};
  FrameCallList fixedUpdates_{Component::kCallsFixedUpdate};
  uint64_t lastWakeOrder_ = 0;
  std::vector<Component*> pendingStart_;  // enabled since they woke, not yet started
  std::vector<GameObject*> movedObjects_;
  bool movedObjectDestroyed_ = false;  // one of movedObjects_ is marked for destruction
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::unique_ptr<ScheduledRoutine>> routines_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<DelayedDestroy> delayedDestroys_;
  bool building_ = false;

  Time time_;
  Random random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<MeshRegistry> meshes_;
  std::vector<const WorldLook*> looks_;
  Ref<Camera> mainCamera_;
  std::unique_ptr<SaveStore> saveStore_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<AnalyticsClient> analytics_;
  std::unique_ptr<AdService> ads_;
  std::vector<std::unique_ptr<AdService>> retiredAds_;  // replaced by its own event's handler
  bool updatingAds_ = false;
  std::unique_ptr<AudioService> audio_;
  WallClock wallClock_;
  EndRequest endRequest_ = EndRequest::kNone;
  // After the save store, so that a catch-up cut short commits before the store closes.
  std::unique_ptr<CatchUp> catchUp_;
};

}  // namespace hex
