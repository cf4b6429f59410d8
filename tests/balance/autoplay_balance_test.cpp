// The greedy autoplayer on the real main level: its first hours (the tutorial, every kind of tap, one seed
// one game), and a whole game held to the pacing the content is tuned to.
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

AutoplayReport GreedyRun(uint64_t seed, double hours = kHours, double sampleSeconds = 60) {
  TempDir dir("hexstead-balance");
  AutoplayOptions options;
  options.policy = AutoplayPolicy::Greedy;
  options.seed = seed;
  options.limitSeconds = hours * 3600;
  options.sampleSeconds = sampleSeconds;
  options.dataDir = dir.String();
  Log::SetQuiet(true);
  AutoplayReport report = Autoplay(options);
  Log::SetQuiet(false);
  return report;
}

// One greedy run per test suite, shared by its tests: the seed, the hours and the sampling interval.
template <uint64_t kSeed, int kRunHours, int kSampleSeconds>
class GreedyRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { first_ = new AutoplayReport(GreedyRun(kSeed, kRunHours, kSampleSeconds)); }
  static void TearDownTestSuite() {
    delete first_;
    first_ = nullptr;
  }
  static inline AutoplayReport* first_ = nullptr;
};

using GreedyBalanceTest = GreedyRunTest<7, static_cast<int>(kHours), 60>;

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
  // The tutorial's own run by taps takes about eighteen minutes; a player who buys whatever it can afford
  // while the Bronze Age's Miracle waits needs no more than an hour and a half.
  EXPECT_LT(r.tutorialStageAt.at(TutorialController::kLastStage), 5400) << ReportJson(r);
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

constexpr double kHour = 3600;

// A whole game by the greedy player, to the end of the Space Age or forty hours.
using GreedyWholeGameTest = GreedyRunTest<1, 40, 600>;

TEST_F(GreedyWholeGameTest, TheSpaceAgeEndsAfterTwentyToFortyHours) {
  const AutoplayReport& r = *first_;
  ASSERT_TRUE(r.eraReachedAt.count(6)) << ReportJson(r);
  EXPECT_GE(r.eraReachedAt.at(6), 20 * kHour);
  EXPECT_LE(r.eraReachedAt.at(6), 40 * kHour);
}

TEST_F(GreedyWholeGameTest, EveryAgeLastsLongerThanTheOneBefore) {
  const AutoplayReport& r = *first_;
  double previous = 0;
  for (int era = 0; era < 6; ++era) {
    ASSERT_TRUE(r.eraReachedAt.count(era + 1)) << "era " << era + 1 << "\n" << ReportJson(r);
    const double length = r.eraReachedAt.at(era + 1) - r.eraReachedAt.at(era);
    EXPECT_GT(length, previous) << "era " << era;
    previous = length;
  }
}

// Half an hour at most without a purchase in the first three ages, two hours at most after them.
TEST_F(GreedyWholeGameTest, NoLongStretchWithoutAPurchase) {
  const AutoplayReport& r = *first_;
  for (const AutoplayStretch& s : r.LongestStretches(r.actions.size() + 1)) {
    const double limit = s.era <= 2 ? 0.5 * kHour : 2 * kHour;
    EXPECT_LE(s.Seconds(), limit) << "from " << s.start << " s in era " << s.era;
  }
}

TEST_F(GreedyWholeGameTest, EveryResearchIsBoughtBeforeTheSpaceAgeEnds) {
  EXPECT_TRUE(first_->researchNeverBought.empty()) << ReportJson(*first_);
}

// A House is the cheapest building of plain land in every age, and a player who always buys the cheapest
// builds these only where a House cannot go; no other kind is left unbuilt.
TEST_F(GreedyWholeGameTest, NoKindIsLeftUnbuiltBeyondThePlainLandKindsAHouseUndercuts) {
  const std::set<std::string> undercut = {"Bakery", "Bank",        "Cosmodrome",
                                          "Market", "Oil derrick", "Poultry farm"};
  for (const std::string& kind : first_->kindsNeverBuilt) EXPECT_TRUE(undercut.count(kind)) << kind;
}

}  // namespace
}  // namespace hex
