// The research boosters' discount on the main level: temples add their percentage to the ledger's sum while
// they stand; the research card uses at most 95 of it, and the sum stays true as temples go.
#include "research_level_fixture.h"

namespace hex::test {
namespace {

using ResearchDiscountTest = ResearchLevelTest;

constexpr int kTracking = 0;

TEST_F(ResearchDiscountTest, TheCardCapsTheDiscountAndTheSumFollowsTheTemples) {
  // Four temples of era 5 (30 each) and one of era 4 (25): 145 in all.
  Start({.openTiles = {0, 1, 2, 3, 4, 5},
         .buildings = {{0, "05Capital"},
                       {1, "05Temple"},
                       {2, "05Temple"},
                       {3, "05Temple"},
                       {4, "05Temple"},
                       {5, "04Temple"}}});
  RunPastStartUp();
  ASSERT_FLOAT_EQ(Prices().procentAllBoosterResearch, 145);
  const float price = Study(kTracking).price;
  StudyBuyUIController& card = *Card(kTracking);
  card.EnableButtonBuilding(true);
  auto shownPrice = [&] {
    card.CheckBuy();
    return card.priceFinal;
  };

  EXPECT_FLOAT_EQ(shownPrice(), price * 0.05f) << "at most 95 off";
  EXPECT_FLOAT_EQ(Prices().procentAllBoosterResearch, 145) << "the card leaves the sum alone";

  Tile(1).DestroyBuilding();
  EXPECT_FLOAT_EQ(Prices().procentAllBoosterResearch, 115);
  EXPECT_FLOAT_EQ(shownPrice(), price * 0.05f) << "still above 95";

  Tile(2).DestroyBuilding();
  EXPECT_FLOAT_EQ(Prices().procentAllBoosterResearch, 85);
  EXPECT_FLOAT_EQ(shownPrice(), price * 0.15f);

  Tile(3).DestroyBuilding();
  Tile(4).DestroyBuilding();
  Tile(5).DestroyBuilding();
  EXPECT_FLOAT_EQ(Prices().procentAllBoosterResearch, 0) << "nothing left over, nothing below zero";
  EXPECT_FLOAT_EQ(shownPrice(), price);
}

}  // namespace
}  // namespace hex::test
