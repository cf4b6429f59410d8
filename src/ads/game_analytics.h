#pragma once
// The game's analytics events, each written once here: their names, their parameters in order, and the
// send that follows every report. The component also reports the two progress events: a tutorial stage
// completed and a Miracle completed (the era it leads to with the population and the four stocks).
#include <string>

#include "platform/component.h"

namespace hex {

class AnalyticsClient;
class ResourcesController;

class GameAnalytics : public Component {
  HEX_COMPONENT(GameAnalytics);

 public:
  static constexpr const char* kInterstitial = "interstitial";
  static constexpr const char* kRewarded = "rewarded";
  // An interstitial's first report when it was ready names its offer differently from all its others.
  static constexpr const char* kInterstitialReadyPlacement = "each_3_min";
  static constexpr const char* kInterstitialPlacement = "each_3_mins";
  static constexpr const char* kUnknownPlacement = "Unknown";
  static constexpr const char* kSuccess = "success";
  static constexpr const char* kNotAvailable = "not_available";
  static constexpr const char* kClicked = "clicked";
  static constexpr const char* kWatched = "watched";

  // Where the population comes from; the level's ledger when content leaves it out.
  Ref<ResourcesController> resourcesController;

  void Fields(FieldVisitor& v) override;
  // Listens before any component starts, since the tutorial may complete a stage in its own start-up.
  void Awake() override;
  void Start() override;

  // A video was asked for: whether one was loaded.
  static void ReportAvailable(AnalyticsClient& client, const std::string& adType,
                              const std::string& placement, const std::string& result);
  // A video is being shown.
  static void ReportStarted(AnalyticsClient& client, const std::string& adType, const std::string& placement);
  // A video came to its end: an interstitial closed, a rewarded video's reward granted.
  static void ReportWatch(AnalyticsClient& client, const std::string& adType, const std::string& placement,
                          const std::string& result, float era);
  static void ReportTutorialComplete(AnalyticsClient& client, int stageTutorial);
  // The era is already the new one.
  static void ReportAgeComplete(AnalyticsClient& client, float era, float population, double money,
                                double food, double wood, double stone);

 private:
  void AgeComplete();
};

}  // namespace hex
