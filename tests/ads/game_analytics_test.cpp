// The two progress events: a completed tutorial stage and a completed Miracle, with their parameters in
// order and locale-free numbers.
#include "ads/ads_fixture.h"
#include "economy/event_test_access.h"

namespace hex::test {
namespace {

using GameAnalyticsTest = AdsFixture;

TEST_F(GameAnalyticsTest, ACompletedTutorialStageIsReportedAndSentAtOnce) {
  player_->CompliteStageTutorial(5);
  player_->CompliteStageTutorial(16);
  EXPECT_EQ(Sent(), (std::vector<SentEvent>{{"tutorial_complete", {{"step_number", "5"}}},
                                            {"tutorial_complete", {{"step_number", "16"}}}}));
  EXPECT_TRUE(world_->GetAnalytics().Buffered().empty());
}

TEST_F(GameAnalyticsTest, ACompletedMiracleReportsTheNewEraThePopulationAndTheStocks) {
  GameHelper::SetNumberLocale(".", ",");  // a player's locale must not reach analytics
  player_->numberEra = 1;
  ledger_->people = 12.5f;
  player_->money = 1234.5;
  player_->food = 0.1;
  player_->wood = 1e15;
  player_->stone = 70;
  EventTestAccess::Raise(MiracleBuyUIController::MiracleCompliteReported);
  GameHelper::SetNumberLocale(",", ".");
  const SentEvent expected{"age_complete",
                           {{"age_number", "1"},
                            {"population", "12.5"},
                            {"money", "1234.5"},
                            {"food", "0.1"},
                            {"wood", "1E+15"},
                            {"stone", "70"}}};
  EXPECT_EQ(Sent(), std::vector<SentEvent>{expected});
}

// The tutorial can complete a stage while the level starts, before the ad service is up: the event is
// still handed over.
TEST_F(GameAnalyticsTest, EventsBeforeTheServiceIsReadyAreHandedOverToo) {
  ASSERT_FALSE(world_->GetAnalytics().IsActive());
  player_->CompliteStageTutorial(1);
  EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
}  // namespace hex::test
