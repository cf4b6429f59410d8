/*
 * Checks how a building's yields and inhabitants follow from its record, its research and its
 * boosters, and how the shared ledger keeps up. The tests place buildings through the fixture and
 * call the boost, removal and set-up methods directly, in the role of the tile. They then compare
 * the building's own figures with the ledger's totals. A change has to replace the building's old
 * share in the ledger, not add a second one, which is why several tests also count the registered
 * buildings.
 */
#include "economy/building_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "economy_fixture.h"

namespace hex::test {
namespace {

using TR = TypeResource;

class BuildingTest : public EconomyTest {
 protected:
  // What research does for a placed building: removal, the new bonus, registration again.
  void SetResearch(BuildingController& b, float studyCoefficient) {
    // Removal comes before the coefficient changes, so the ledger gives up the old figures before
    // new ones are worked out.
    b.RemoveBuilding();
    b.studyCoefficient = studyCoefficient;
    b.SetupDefaultBuilding();
    b.RefreshBuilding();
  }
};

TEST_F(BuildingTest, StartUpCopiesTheRecordAndStartsWorkUnlessUnderConstruction) {
  BuildingController* farm = Place({.name = "Farm",
                                    .people = 2,
                                    .extraction = {{TR::Food, 3}, {TR::Wood, 1}},
                                    .consumption = {{TR::Money, 0.5f}}});
  EXPECT_EQ(farm->resourceExtractionType, (std::vector<TR>{TR::Food, TR::Wood}));
  EXPECT_EQ(farm->resourceExtractionCountDefault, (std::vector<float>{3, 1}));
  EXPECT_EQ(farm->resourceConsumptionCount, (std::vector<float>{0.5f}));
  EXPECT_FLOAT_EQ(farm->peopleDefault, 2);
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 3);
  EXPECT_FLOAT_EQ(ledger_->people, 2);

  Place({.name = "Farm", .people = 2, .extraction = {{TR::Food, 3}}}, /*underConstruction=*/true);
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 3);
  EXPECT_FLOAT_EQ(ledger_->people, 2);
  // The building under construction is registered too, though it adds neither food nor people yet.
  EXPECT_EQ(ledger_->buildingControllers.size(), 2u);
}

TEST_F(BuildingTest, ResearchAndBoostMultiply) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BuildingController* booster = Place({.name = "Well", .extraction = {{TR::Food, 15}}, .booster = true});
  SetResearch(*farm, 20);
  farm->ReceiveBoost(*booster);
  // Research gives 10 * 1.2 = 12 and the boost 12 * 1.15 = 13.8; adding the two percentages would
  // give 13.5.
  EXPECT_FLOAT_EQ(farm->resourceExtractionCount[0], 13.8f);
  // The ledger sums in double while the yield is a float, and 13.8 has no exact binary form, hence
  // the tolerance.
  EXPECT_NEAR(ledger_->minedFood, 13.8, 1e-5);
  EXPECT_EQ(ledger_->buildingControllers.size(), 2u);
}

// The boost is in percent, and the expected value is the total, with the rounded share already
// added.
struct PeopleCase {
  float peopleDefault;
  float boost;
  float expected;
};

class BoostedPeopleTest : public BuildingTest, public ::testing::WithParamInterface<PeopleCase> {};

TEST_P(BoostedPeopleTest, TheBoostShareRoundsHalfwayToEven) {
  const PeopleCase c = GetParam();
  BuildingController* house = Place({.name = "House", .people = c.peopleDefault});
  BuildingController* booster =
      Place({.name = "Fountain", .extraction = {{TR::People, c.boost}}, .booster = true});
  house->ReceiveBoost(*booster);
  EXPECT_FLOAT_EQ(house->people, c.expected);
  // The ledger counts only the house's inhabitants: the booster's People entry is a percentage for
  // others, not people of its own.
  EXPECT_FLOAT_EQ(ledger_->people, c.expected);
}

std::string PeopleCaseName(const PeopleCase& c) {
  // The casts drop fractions, so cases should differ in their whole numbers; googletest needs
  // unique names made of letters, digits and underscores. The first case becomes
  // 3PeopleBoosted50Percent.
  return std::to_string(static_cast<int>(c.peopleDefault)) + "PeopleBoosted" +
         std::to_string(static_cast<int>(c.boost)) + "Percent";
}
// Printed as its name, so the listed tests read the same in every build.
void PrintTo(const PeopleCase& c, std::ostream* os) {
  *os << PeopleCaseName(c);
}

// The second case tells the rounding rules apart: rounding halves up would give 5 + 3 = 8.
INSTANTIATE_TEST_SUITE_P(Cases, BoostedPeopleTest,
                         ::testing::Values(PeopleCase{3, 50, 5},   // 1.5 -> 2
                                           PeopleCase{5, 50, 7},   // 2.5 -> 2
                                           PeopleCase{7, 50, 11},  // 3.5 -> 4
                                           PeopleCase{4, 30, 5}),  // 1.2 -> 1
                         [](const auto& info) { return PeopleCaseName(info.param); });

TEST_F(BuildingTest, APeopleBoostSkipsABuildingWithoutInhabitants) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 4}}});
  BuildingController* booster =
      Place({.name = "Fountain", .extraction = {{TR::People, 50}}, .booster = true});
  farm->ReceiveBoost(*booster);
  // The farm yields only food, so the booster must leave no trace, not even an entry in the list.
  EXPECT_FLOAT_EQ(farm->boostCoefficient, 0);
  EXPECT_TRUE(farm->boosterBuildings.empty());
}

TEST_F(BuildingTest, ABoosterWithTwoMatchingEntriesRaisesTheOneCoefficientTwice) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 10}, {TR::Wood, 5}}});
  BuildingController* booster =
      Place({.name = "Well", .extraction = {{TR::Wood, 20}, {TR::Food, 10}}, .booster = true});
  farm->ReceiveBoost(*booster);
  // Both entries go into the building's single coefficient, 20 + 10 = 30, which then raises every
  // yield: food to 13 and wood to 6.5, whatever share each entry named.
  EXPECT_FLOAT_EQ(farm->boostCoefficient, 30);
  EXPECT_EQ(farm->CountBoostsFrom(*booster), 2);
  EXPECT_FLOAT_EQ(farm->resourceExtractionCount[0], 13);
  EXPECT_FLOAT_EQ(farm->resourceExtractionCount[1], 6.5f);
  EXPECT_DOUBLE_EQ(ledger_->minedWood, 6.5);

  // One call has to undo both recorded boosts, or part of the 30 percent would stay behind.
  farm->TakeBackBoost(*booster);
  EXPECT_FLOAT_EQ(farm->boostCoefficient, 0);
  EXPECT_TRUE(farm->boosterBuildings.empty());
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 10);
  EXPECT_DOUBLE_EQ(ledger_->minedWood, 5);
}

TEST_F(BuildingTest, TheSameBoosterSetUpTwiceBoostsOnce) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BuildingController* booster = Place({.name = "Well", .extraction = {{TR::Food, 50}}, .booster = true});
  farm->ReceiveBoost(*booster);
  farm->ReceiveBoost(*booster);
  // A repeated call is ignored; counting it would give a coefficient of 100 and 20 food.
  EXPECT_FLOAT_EQ(farm->boostCoefficient, 50);
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 15);
  EXPECT_EQ(ledger_->buildingControllers.size(), 2u);
}

TEST_F(BuildingTest, TwoBoostersAddTheirShares) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BuildingController* first = Place({.name = "Well", .extraction = {{TR::Food, 10}}, .booster = true});
  BuildingController* second = Place({.name = "Well", .extraction = {{TR::Food, 30}}, .booster = true});
  farm->ReceiveBoost(*first);
  farm->ReceiveBoost(*second);
  // The shares are summed before they apply: 10 + 30 percent gives 14, while multiplying them
  // would give 14.3. Without the first booster, 30 percent leaves 13.
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 14);
  farm->TakeBackBoost(*first);
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 13);
}

TEST_F(BuildingTest, ABoosterIsNeverBoosted) {
  BuildingController* a = Place({.name = "Well", .extraction = {{TR::Food, 10}}, .booster = true});
  BuildingController* b = Place({.name = "Well", .extraction = {{TR::Food, 10}}, .booster = true});
  a->ReceiveBoost(*b);
  EXPECT_FLOAT_EQ(a->boostCoefficient, 0);
  EXPECT_FLOAT_EQ(a->resourceExtractionCount[0], 10);
}

TEST_F(BuildingTest, DestroyingABoosterUnderConstructionLeavesNeighboursUnchanged) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 10}}});
  SetResearch(*farm, 20);
  BuildingController* booster =
      Place({.name = "Well", .extraction = {{TR::Food, 50}}, .booster = true}, /*underConstruction=*/true);
  Destroy(*booster);
  // The farm never received this booster, so taking it back must change nothing, and research
  // alone leaves 10 * 1.2 = 12.
  farm->TakeBackBoost(*booster);
  EXPECT_FLOAT_EQ(farm->resourceExtractionCount[0], 12);
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 12);
}

TEST_F(BuildingTest, ResearchKeepsTheBoostOnTop) {
  BuildingController* farm = Place({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BuildingController* booster = Place({.name = "Well", .extraction = {{TR::Food, 50}}, .booster = true});
  farm->ReceiveBoost(*booster);
  // The boost has to survive removal and renewed set-up: research doubles 10 to 20, and the kept
  // 50 percent makes it 30.
  SetResearch(*farm, 100);
  EXPECT_FLOAT_EQ(farm->resourceExtractionCount[0], 30);
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 30);
}

TEST_F(BuildingTest, StartingWorkShowsTheAnimationAndEffects) {
  GameObject* object = world_->CreateObject("Farm");
  GameObject* smoke = world_->CreateObject("Smoke", object);
  smoke->SetActive(false);
  auto* building = object->AddComponent<BuildingController>();
  building->buildingData = Record({.name = "Farm", .extraction = {{TR::Food, 1}}});
  building->isConstraction = true;
  // The effect is listed before the first frame, while the building is under construction, so
  // start-up must leave it off and only completion switches it on.
  building->particlesBuilding.emplace_back(smoke);
  world_->Step(kFrame);
  EXPECT_FALSE(smoke->ActiveSelf());
  Complete(*building);
  EXPECT_TRUE(smoke->ActiveSelf());
  EXPECT_DOUBLE_EQ(ledger_->minedFood, 1);
}

}  // namespace
}  // namespace hex::test
