/*
 * Checks how the ledger turns the buildings on the map into net amounts and player stocks. Most
 * tests place buildings through the fixture, then call ChangeStudyProgression to read the
 * recomputed net amounts, or ProductionStep to pay them into the stocks. The others go through
 * world steps and events, to check the order of events in a frame, the saved values and the end of
 * the subscriptions. The events are static and outlive any one ledger, so listeners must be gone
 * by the time their owner is.
 */
#include "economy/resources_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "economy_fixture.h"
#include "event_test_access.h"
#include "platform/save_store.h"
#include "research/study_buy_ui_controller.h"
#include "temp_dir.h"

namespace hex::test {
namespace {

using TR = TypeResource;

class LedgerTest : public EconomyTest {};

// The base tax is 5 per inhabitant; a raise of 20 percent makes it 6, so ten inhabitants pay 60.
// Without inhabitants the step pays nothing.
TEST_F(LedgerTest, TaxIsPaidPerInhabitantWithTheResearchRaise) {
  ledger_->ProductionStep();
  EXPECT_EQ(player_->money, 0);

  Place({.name = "House", .people = 10});
  ledger_->taxPeopleStudy = 20;
  ledger_->ProductionStep();
  EXPECT_FLOAT_EQ(ledger_->taxPeople, 6);
  EXPECT_DOUBLE_EQ(player_->money, 60);
}

// The bonus multiplies the whole net after tax. A loss therefore grows too: -50 with 10 percent
// becomes -55. Adding 100 tax gives a net of 50, then 55; a bonus on the tax alone would give 60.
TEST_F(LedgerTest, ExchangeBonusAppliesToANegativeNetIncludingTax) {
  Place({.name = "Market", .boosterExchange = true, .procentBoosterExchange = 10});
  Place({.name = "Palace", .consumption = {{TR::Money, 50}}});
  ledger_->ChangeStudyProgression(0);
  EXPECT_DOUBLE_EQ(ledger_->minedMoneyFinal, -55);

  Place({.name = "House", .people = 20});  // 100 tax: net +50, with the bonus +55
  ledger_->ChangeStudyProgression(0);
  EXPECT_DOUBLE_EQ(ledger_->minedMoneyFinal, 55);
}

// One production step: the stock before it, the net amount of each kind, and the stock expected
// after it.
struct StepCase {
  bool doubledMining;
  double stock;
  float net;
  double expected;
};

class ProductionStepTest : public LedgerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ProductionStepTest, AddsTheNetOnceOrTwiceAndNeverGoesBelowZero) {
  const StepCase c = GetParam();
  helper_->resourcesMiningEnable = c.doubledMining;
  player_->money = player_->food = player_->wood = player_->stone = c.stock;
  const std::vector<Entry> entries = {
      {TR::Money, c.net}, {TR::Food, c.net}, {TR::Wood, c.net}, {TR::Stone, c.net}};
  // Consumption is entered as a positive amount, so a negative net is passed with its sign turned.
  // A net of zero would take the extraction branch.
  if (c.net >= 0)
    Place({.name = "Mill", .extraction = entries});
  else
    Place(
        {.name = "Mill",
         .consumption = {{TR::Money, -c.net}, {TR::Food, -c.net}, {TR::Wood, -c.net}, {TR::Stone, -c.net}}});
  ledger_->ProductionStep();
  // All four kinds share one start and one expected value, so each stock has to follow the same
  // rule.
  for (double stock : {player_->money, player_->food, player_->wood, player_->stone})
    EXPECT_DOUBLE_EQ(stock, c.expected);
}

// Test names may hold only letters, digits and underscores: "Minus" stands for a negative net.
std::string StepCaseName(const StepCase& c) {
  // The casts drop fractions, so two cases that differ only after the decimal point would get the
  // same name, and names in a suite must be unique. Stock 3 with net -10 gives Stock3NetMinus10.
  const int net = static_cast<int>(c.net);
  return "Stock" + std::to_string(static_cast<int>(c.stock)) + "Net" + (net < 0 ? "Minus" : "") +
         std::to_string(net < 0 ? -net : net) + (c.doubledMining ? "Doubled" : "");
}
// Printed as its name, so the listed tests read the same in every build.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << StepCaseName(c);
}

// With stock 3 and net -2, a single step leaves 1, while the doubled one reaches 3 - 4 = -1 and is
// held at 0.
INSTANTIATE_TEST_SUITE_P(Cases, ProductionStepTest,
                         ::testing::Values(StepCase{false, 3, -10, 0},  // emptied, not -7
                                           StepCase{false, 0, 4, 4}, StepCase{true, 0, 4, 8},
                                           StepCase{false, 3, -2, 1},
                                           StepCase{true, 3, -2, 0}),  // clamped after the doubling
                         [](const auto& info) { return StepCaseName(info.param); });

TEST_F(LedgerTest, ConsumptionCountsFromPlacementAndLeavesWithADestroyedConstruction) {
  BuildingController* mine =
      Place({.name = "Mine", .extraction = {{TR::Stone, 1}}, .consumption = {{TR::Food, 2}}},
            /*underConstruction=*/true);
  ledger_->ChangeStudyProgression(0);
  EXPECT_DOUBLE_EQ(ledger_->minedFoodFinal, -2);
  EXPECT_DOUBLE_EQ(ledger_->minedStoneFinal, 0);  // produces only once finished

  // The unfinished mine had added only its consumption to the net amounts, so that is what has to
  // go when it is destroyed.
  Destroy(*mine);
  ledger_->ChangeStudyProgression(0);
  EXPECT_DOUBLE_EQ(ledger_->minedFoodFinal, 0);
  EXPECT_TRUE(ledger_->buildingControllers.empty());
}

TEST_F(LedgerTest, ResearchBoosterCountsWhileItWorks) {
  const RecordValues school{.name = "School", .boosterResearch = true, .procentBoosterResearch = 15};
  BuildingController* finished = Place(school);
  EXPECT_FLOAT_EQ(prices_->procentAllBoosterResearch, 15);
  Destroy(*finished);
  EXPECT_FLOAT_EQ(prices_->procentAllBoosterResearch, 0);

  // An unfinished school has added nothing, so destroying it must leave 0 and not -15.
  BuildingController* building = Place(school, /*underConstruction=*/true);
  EXPECT_FLOAT_EQ(prices_->procentAllBoosterResearch, 0);
  Destroy(*building);
  EXPECT_FLOAT_EQ(prices_->procentAllBoosterResearch, 0);
}

// The era amount is a level to reach, not a sum: 3 on top of era 2 gives 3, not 5. Losing the
// building or adding one with a lower level leaves the era as it is.
TEST_F(LedgerTest, TheEraNeverGoesDown) {
  player_->numberEra = 2;
  BuildingController* miracle = Place({.name = "Miracle", .extraction = {{TR::NumberEra, 3}}});
  EXPECT_FLOAT_EQ(player_->numberEra, 3);
  Destroy(*miracle);
  EXPECT_FLOAT_EQ(player_->numberEra, 3);
  Place({.name = "Miracle", .extraction = {{TR::NumberEra, 1}}});
  EXPECT_FLOAT_EQ(player_->numberEra, 3);
}

// The booster is still listed among the ledger's buildings, although its amounts stay out of the
// net.
TEST_F(LedgerTest, ABoosterProducesNothingAndConsumesNothingThroughTheLedger) {
  Place({.name = "Well", .extraction = {{TR::Food, 20}}, .consumption = {{TR::Money, 3}}, .booster = true});
  ledger_->ChangeStudyProgression(0);
  EXPECT_DOUBLE_EQ(ledger_->minedFoodFinal, 0);
  EXPECT_DOUBLE_EQ(ledger_->minedMoneyFinal, 0);
  EXPECT_EQ(ledger_->buildingControllers.size(), 1u);
}

// The second call must find nothing to take out; subtracting the farm's food twice would leave -3.
TEST_F(LedgerTest, RemovingAnUnregisteredBuildingChangesNothing) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 3}}});
  farm->RemoveBuilding();
  farm->RemoveBuilding();
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 0);
}

// Goes through the event and not a direct call, so it also proves the subscription. Two
// inhabitants at 5 raised by 50 percent pay 15.
TEST_F(LedgerTest, ResearchPurchaseRecomputesTheNetAmounts) {
  Place({.name = "House", .people = 2});
  ledger_->taxPeopleStudy = 50;
  EventTestAccess::Raise(StudyBuyUIController::ChangeStudyProgression, 3);
  EXPECT_DOUBLE_EQ(ledger_->minedMoneyFinal, 15);
}

TEST_F(LedgerTest, EveryFrameRaisesTheAffordabilityCheckBeforeTheTextRefresh) {
  // Declared before the listening object and so destroyed after it: the subscriptions end while
  // the string they write to still exists.
  std::string order;
  Object interface;  // listens until the end of the test
  ResourcesController::ResourcesCheck& check = ResourcesController::CheckNeedResource;
  ResourcesController::ChangeUI& text = ResourcesController::RefreshTextUI;
  check.Subscribe(interface, [&] { order += "check "; });
  text.Subscribe(interface, [&] { order += "text "; });
  world_->Step(kFrame);
  world_->Step(kFrame);
  EXPECT_EQ(order, "check text check text ");
}

// It never unsubscribes: its subscriptions end with it. Under the sanitizers a call into the freed ledger
// fails the test.
TEST_F(LedgerTest, ADestroyedLedgerNoLongerListens) {
  world_->Destroy(&ledger_->GetGameObject());
  world_->Step(kFrame);
  // A count of zero also requires that nothing else is listening to these static events at this
  // point.
  EXPECT_EQ(BuildingController::AddBuildingToControll.SubscriberCount(), 0u);
  EXPECT_EQ(BuildingController::RemoveBuildingToControll.SubscriberCount(), 0u);
  EXPECT_EQ(BuildingController::StartBuildingExtractionToControll.SubscriberCount(), 0u);
  EXPECT_EQ(StudyBuyUIController::ChangeStudyProgression.SubscriberCount(), 0u);

  Destroy(*Place({.name = "Farm", .extraction = {{TR::Food, 3}}}));  // registers, starts work, removes
  EventTestAccess::Raise(StudyBuyUIController::ChangeStudyProgression, 1);
}

TEST_F(LedgerTest, EachFixedStepAddsTheNetAndSavesTheStocks) {
  TempDir dir("hexstead-ledger");
  // The store is set before the first step and writes to a temporary directory, so the saved
  // values come from this run alone.
  world_->SetSaveStore(std::make_unique<SaveStore>(dir.String()));
  Place({.name = "Farm", .extraction = {{TR::Food, 1.5f}}});
  player_->numberEra = 1;
  // Each call advances the world by one fixed step, so three calls add 3 × 1.5 = 4.5. Both numbers
  // are exact in binary, which allows the saved value to be compared with equality.
  for (int i = 0; i < 3; ++i) world_->Step(world_->GetTime().fixedDeltaTime);
  EXPECT_DOUBLE_EQ(player_->food, 4.5);
  EXPECT_EQ(world_->GetSaveStore()->GetDouble("food"), 4.5);
  EXPECT_EQ(world_->GetSaveStore()->GetFloat("numberEra"), 1.0f);
  // The world belongs to the fixture and outlives the local directory, so the store is dropped
  // before the directory goes.
  world_->SetSaveStore(nullptr);
}

}  // namespace
}  // namespace hex::test
