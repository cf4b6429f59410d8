/*
 * Turns game events into named reports whose parameters are all text. The static report functions
 * keep no state: the caller supplies the client and the values, the function builds the list, and
 * one helper hands it over and sends it. The component adds two listeners, subscribed in Awake,
 * that feed the same functions; the Miracle one gathers its numbers from the player's data and the
 * ledger when the signal comes.
 */
#include "ads/game_analytics.h"

#include <utility>
#include <vector>

#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/resources_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/analytics_client.h"
#include "platform/world.h"

namespace hex {

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Analytics has no notion of the network here: the parameter is always sent as connected.
constexpr const char* kConnection = "true";

// The list is taken by value so it can be moved on to the client. Reporting comes before sending,
// so that the send covers this event.
void Send(AnalyticsClient& client, const std::string& name, Parameters parameters) {
  client.ReportEvent(name, std::move(parameters));
  client.SendNow();
}

}  // namespace

void GameAnalytics::Fields(FieldVisitor& v) {
  v.Optional("resourcesController", resourcesController);
}

void GameAnalytics::Awake() {
  // The stage number travels with the signal, so unlike the Miracle report this one reads no
  // player data.
  PlayerData::CompliteStageTutorialReported.Subscribe(
      this, [this](int stage) { ReportTutorialComplete(GetWorld().GetAnalytics(), stage); });
  MiracleBuyUIController::MiracleCompliteReported.Subscribe(this, [this] { AgeComplete(); });
}

void GameAnalytics::Start() {
  if (!resourcesController) resourcesController = GetWorld().FindObjectOfType<ResourcesController>(true);
}

void GameAnalytics::AgeComplete() {
  // Without player data there is no era or stock to report, so the event is dropped; without a
  // ledger it still goes out, with a population of 0.
  const PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  const float people = resourcesController ? resourcesController->people : 0;
  ReportAgeComplete(GetWorld().GetAnalytics(), player->numberEra, people, player->money, player->food,
                    player->wood, player->stone);
}

void GameAnalytics::ReportAvailable(AnalyticsClient& client, const std::string& adType,
                                    const std::string& placement, const std::string& result) {
  Send(client, "video_ads_available",
       {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", kConnection}});
}

void GameAnalytics::ReportStarted(AnalyticsClient& client, const std::string& adType,
                                  const std::string& placement) {
  Send(client, "video_ads_started",
       {{"ad_type", adType}, {"placement", placement}, {"result", "start"}, {"connection", kConnection}});
}

void GameAnalytics::ReportWatch(AnalyticsClient& client, const std::string& adType,
                                const std::string& placement, const std::string& result, float era) {
  // This event carries the era where the two above carry the connection.
  Send(client, "video_ads_watch",
       {{"ad_type", adType},
        {"placement", placement},
        {"result", result},
        {"age_number", GameHelper::AnalyticsFormat(era)}});
}

void GameAnalytics::ReportTutorialComplete(AnalyticsClient& client, int stageTutorial) {
  Send(client, "tutorial_complete", {{"step_number", std::to_string(stageTutorial)}});
}

void GameAnalytics::ReportAgeComplete(AnalyticsClient& client, float era, float population, double money,
                                      double food, double wood, double stone) {
  Send(client, "age_complete",
       {{"age_number", GameHelper::AnalyticsFormat(era)},
        {"population", GameHelper::AnalyticsFormat(population)},
        {"money", GameHelper::AnalyticsFormat(money)},
        {"food", GameHelper::AnalyticsFormat(food)},
        {"wood", GameHelper::AnalyticsFormat(wood)},
        {"stone", GameHelper::AnalyticsFormat(stone)}});
}

}  // namespace hex
