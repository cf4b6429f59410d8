// The greedy autoplayer on the real main level for the first hours of play: what its run must show today.
// The balance targets the content is tuned to later (era times, stretches, every kind built) are measured
// by tools/autoplay over whole games; these runs stay short so the suite stays fast.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "autoplayer.h"
#include "core/player_data.h"
#include "platform/log.h"
#include "temp_dir.h"
#include "tutorial/tutorial_controller.h"

namespace hex {
namespace {

// Under AddressSanitizer a game hour takes some nine seconds: those runs end after the tutorial's hour.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kHours = 1;
#else
constexpr double kHours = 3;
#endif

AutoplayReport GreedyRun(uint64_t seed) {
  TempDir dir("hexstead-balance");
  AutoplayOptions options;
  options.policy = AutoplayPolicy::Greedy;
  options.seed = seed;
  options.limitSeconds = kHours * 3600;
  options.dataDir = dir.String();
  Log::SetQuiet(true);
  AutoplayReport report = Autoplay(options);
  Log::SetQuiet(false);
  return report;
}

class GreedyBalanceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { first_ = new AutoplayReport(GreedyRun(7)); }
  static void TearDownTestSuite() {
    delete first_;
    first_ = nullptr;
  }
  static AutoplayReport* first_;
};
AutoplayReport* GreedyBalanceTest::first_ = nullptr;

TEST_F(GreedyBalanceTest, OneSeedPlaysOneGame) {
  const AutoplayReport second = GreedyRun(7);
  EXPECT_EQ(ReportJson(*first_), ReportJson(second));
  EXPECT_EQ(SamplesCsv(*first_), SamplesCsv(second));
  EXPECT_EQ(ActionsCsv(*first_), ActionsCsv(second));
}

TEST_F(GreedyBalanceTest, TheTutorialIsPlayedThroughByItsPointedTaps) {
  const AutoplayReport& r = *first_;
  ASSERT_TRUE(r.tutorialStageAt.count(TutorialController::kLastStage)) << ReportJson(r);
  double previous = -1;
  for (int stage = 0; stage <= TutorialController::kLastStage; ++stage) {
    ASSERT_TRUE(r.tutorialStageAt.count(stage)) << "stage " << stage;
    EXPECT_GE(r.tutorialStageAt.at(stage), previous) << "stage " << stage;
    previous = r.tutorialStageAt.at(stage);
  }
  // The tutorial's own run by taps takes about seventeen minutes; a player who waits for each goal's
  // stocks needs no more than an hour.
  EXPECT_LT(r.tutorialStageAt.at(TutorialController::kLastStage), 3600) << ReportJson(r);
}

// Every operation a tap reaches is used, and the run gets past the tutorial's Bronze Age into the eras
// that follow.
TEST_F(GreedyBalanceTest, TheRunBuysByEveryKindOfTapAndMovesThroughTheEras) {
  const AutoplayReport& r = *first_;
  std::set<std::string> kinds;
  for (const AutoplayAction& action : r.actions) kinds.insert(action.kind);
  EXPECT_EQ(kinds, (std::set<std::string>{"build", "miracle", "research", "tile", "upgrade"}));
  EXPECT_GE(r.finalEra, 2) << ReportJson(r);
  EXPECT_NEAR(r.simulatedSeconds, kHours * 3600, 1);
  double previous = -1;
  for (const AutoplayAction& action : r.actions) {
    EXPECT_GT(action.cost, 0) << action.kind << " " << action.name << " at " << action.time;
    EXPECT_GE(action.time, previous);
    previous = action.time;
  }
}

// With every consuming building's purchase leaving money growing, money's net rate, once the first
// taxpayers have moved in, never falls to zero again; and no stock goes below zero.
TEST_F(GreedyBalanceTest, MoneyKeepsGrowingAndNoStockGoesBelowZero) {
  const AutoplayReport& r = *first_;
  ASSERT_GT(r.samples.size(), 50u);
  bool taxed = false;
  for (const AutoplaySample& s : r.samples) {
    taxed |= s.moneyRate > 0;
    if (taxed) {
      EXPECT_GT(s.moneyRate, 0) << "at " << s.time;
    }
    EXPECT_GE(s.money, 0);
    EXPECT_GE(s.food, 0);
    EXPECT_GE(s.wood, 0);
    EXPECT_GE(s.stone, 0);
  }
}

}  // namespace
}  // namespace hex
