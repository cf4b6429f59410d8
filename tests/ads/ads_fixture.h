#pragma once
// The test scene (test_scene.h) with the player in era 1 unless a test says otherwise, and what the
// analytics client sent, as the ads tests read it. One fixed step is one second.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/chest_ads.h"
#include "ads/game_analytics.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/analytics_client.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/world.h"
#include "test_scene.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex::test {

// An event as the analytics client sent it: its name and its parameters in order.
struct SentEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
  // Compares the name and then the parameters as a sequence, so the same pairs in another order
  // count as a different event.
  bool operator==(const SentEvent&) const = default;
};

// GoogleTest finds this through the namespace of SentEvent and uses it to print both sides of a
// failed comparison, as a name followed by key=value pairs.
inline std::ostream& operator<<(std::ostream& out, const SentEvent& e) {
  out << e.name << " {";
  for (const auto& [key, value] : e.parameters) out << " " << key << "=" << value;
  return out << " }";
}

class AdsFixture : public TestScene {
 protected:
  // GoogleTest makes a new fixture object for each test, so changes to settings_ do not reach the
  // next one. A derived fixture that overrides this has to call it first.
  void SetUp() override { Build(); }

  // Settings as a build supplies them; tests that need others change settings_ and call Build again.
  void Build() {
    SceneOptions options;
    options.settings = settings_;
    BuildScene(options);
    player_->numberEra = 1;
    seen_ = 0;
  }

  // The service comes up and the first videos of both formats load.
  void ServiceReady() {
    // Initialize comes first, as on a real start: it switches analytics on and makes the manager
    // ask for the loads that the next two calls answer.
    ads_->Initialize();
    ads_->InterstitialLoads();
    // Besides making a video ready, this event shows the HUD's reward entries, so tests that need
    // them hidden call Initialize alone.
    ads_->RewardedLoads();
  }

  // Passes the fixed step itself as the frame time, so each call moves fixed-step counters by one:
  // Steps(10) is ten seconds.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world_->Step(world_->GetTime().fixedDeltaTime);
  }
  // The half frame in the condition absorbs the rounding error of adding floats: 2.9 s at 0.1 s
  // gives 29 frames, never 30. A length that is no multiple of the frame goes to the nearest
  // count, and zero seconds runs nothing.
  void Frames(float seconds, float frame = 0.1f) {
    for (float t = 0; t + frame / 2 < seconds; t += frame) world_->Step(frame);
  }

  // A selection as the touch input leaves it after a tap on `tile`, with the tile's panel open.
  void Select(TileController& tile) {
    // The tile has to be set first, because the call below takes no argument and works on the
    // level's selected tile.
    level_->tileController = &tile;
    level_->isTouchingTile();
  }

  // Copies the full history of the current world into the comparable form; it leaves the mark of
  // NewlySent alone.
  std::vector<SentEvent> Sent() const {
    std::vector<SentEvent> out;
    for (const AnalyticsEvent& e : world_->GetAnalytics().Sent()) out.push_back({e.name, e.parameters});
    return out;
  }
  // Searches the whole history, including events NewlySent has already returned, so an empty
  // result means that no such event was sent since Build.
  std::vector<SentEvent> SentNamed(const std::string& name) const {
    std::vector<SentEvent> out;
    for (const SentEvent& e : Sent())
      if (e.name == name) out.push_back(e);
    return out;
  }
  // Sent events since the last call.
  std::vector<SentEvent> NewlySent() {
    std::vector<SentEvent> all = Sent();
    std::vector<SentEvent> fresh(all.begin() + static_cast<long>(seen_), all.end());
    // The mark moves to the end on each call, even when the caller ignores the result. Tests use
    // that to skip the events of their preparation.
    seen_ = all.size();
    return fresh;
  }

  // Builds an expected event. The parameters stand in the order the game sends them, because the
  // comparison depends on it, and the connection is expected to be reported as true.
  static SentEvent Available(const std::string& type, const std::string& placement,
                             const std::string& result) {
    return {"video_ads_available",
            {{"ad_type", type}, {"placement", placement}, {"result", result}, {"connection", "true"}}};
  }
  static SentEvent Started(const std::string& type, const std::string& placement) {
    return {"video_ads_started",
            {{"ad_type", type}, {"placement", placement}, {"result", "start"}, {"connection", "true"}}};
  }
  // The era is given as text, since analytics parameters are strings; "1" fits the era that Build
  // sets.
  static SentEvent Watch(const std::string& type, const std::string& placement, const std::string& result,
                         const std::string& era) {
    return {"video_ads_watch",
            {{"ad_type", type}, {"placement", placement}, {"result", result}, {"age_number", era}}};
  }

  Settings settings_ = SceneOptions::DefaultSettings();
  size_t seen_ = 0;
};

}  // namespace hex::test
