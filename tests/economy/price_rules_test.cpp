/*
 * Checks the price and affordability rules with tables of worked cases, without a world or a
 * running game. Each row calls its rule while the table is being built; a loop then compares the
 * stored result with the expected value and prints the row's label on a mismatch. Affordability is
 * judged against a small Holdings made in code. The last test walks the table of improvable kinds,
 * creates the research components it names, and holds the kind each one reports against the row.
 */
#include "economy/price_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/building_kinds.h"
#include "core/resource_table.h"
#include "platform/component.h"
#include "research/study_kind_effect.h"

namespace hex::price_rules {
namespace {

struct PriceCase {
  const char* what;
  float price;
  float expected;
};

TEST(PriceRulesTest, Prices) {
  // A plain tile: 1.5^4 = 5.0625 on the base 100 gives 506.25, and distance 5 scales it by (5 -
  // 2.5) / 2.5 = 1, while 7.5 scales by 2. Ordinary research: 100 × 1.5² = 225, less 10 %, is
  // 202.5. In the two-level research the growth of 9 would make the second level 900, or 810 after
  // the discount, so the expected 2700 shows that this price does not follow the growth.
  const std::vector<PriceCase> cases = {
      {"a plain tile at 5 with 4 open tiles", TileOpeningPrice(100, Growth(1.5f, size_t{4}), 1, 5, false),
       506.25f},
      {"a resource tile costs three times as much",
       TileOpeningPrice(100, Growth(1.5f, size_t{4}), 1, 5, true), 1518.75f},
      {"a tile at 7.5 costs twice the base", TileOpeningPrice(100, 1, 1, 7.5f, false), 200},
      {"tile research divides", TileOpeningPrice(100, 1, 2, 5, false), 50},
      {"a tile at the centre's edge costs the floor", TileOpeningPrice(100, 1, 1, 2.5f, false),
       100 * kMinDistanceFactor},
      {"a tile nearer than the edge costs the floor too", DistanceScaled(100, 1), 100 * kMinDistanceFactor},
      {"a card's money grows with the buildings",
       BuildingEntryPrice(TypeResource::Money, 50, Growth(1.1f, size_t{3}), 1), 50 * 1.1f * 1.1f * 1.1f},
      {"building research divides a card's price", BuildingEntryPrice(TypeResource::Wood, 50, 2, 4), 25},
      {"a card's people do not grow", BuildingEntryPrice(TypeResource::People, 8, 5, 2), 8},
      {"an upgrade grows and research divides it", UpgradePrice(100, 1.21f, 1.1f), 100 * 1.21f / 1.1f},
      {"the Miracle without research costs 99 %", MiracleEntryPrice(1000, 1, 1), 990},
      {"the Miracle's research takes a percentage off", MiracleEntryPrice(1000, 1, 10), 900},
      {"the Miracle rounds half to even, down", MiracleEntryPrice(2.5f, 1, 0), 2},
      {"the Miracle rounds half to even, up", MiracleEntryPrice(3.5f, 1, 0), 4},
      {"research: rounded first, then the discount", ResearchLevelPrice(3, 100, 1.5f, 2, 10, 0), 202.5f},
      {"research rounds half to even before the discount", ResearchLevelPrice(3, 2.5f, 1, 0, 0, 0), 2},
      {"research rounds 3.5 up", ResearchLevelPrice(3, 3.5f, 1, 0, 0, 0), 4},
      {"the two-level research, first level", ResearchLevelPrice(kTwoLevelResearch, 100, 9, 0, 10, 0), 90},
      {"the two-level research, second level", ResearchLevelPrice(kTwoLevelResearch, 100, 9, 1, 10, 0), 2700},
      {"the two-level research beyond keeps its last price",
       ResearchLevelPrice(kTwoLevelResearch, 100, 9, 2, 10, 7), 7},
      {"the research discount is capped", ResearchDiscount(120), kMostResearchDiscount},
      {"a discount below the cap stays", ResearchDiscount(40), 40},
  };
  // The comparison allows a few units in the last place, because an expected value such as 100 *
  // 1.21f / 1.1f may round differently from the rule's own order of operations.
  for (const PriceCase& c : cases) EXPECT_FLOAT_EQ(c.price, c.expected) << c.what;
}

// Sets only money, people and the net food rate. The wood rows below rely on the other stocks
// starting at zero: an entry of 1 is then not covered, while an entry of 0 is.
Holdings Player(double money, float people, double netFood) {
  Holdings h;
  h.stocks[StockKindIndex(TypeResource::Money)] = money;
  h.people = people;
  h.netRates[StockKindIndex(TypeResource::Food)] = netFood;
  return h;
}

struct CoverCase {
  const char* what;
  bool met;
  bool expected;
};

TEST(PriceRulesTest, AffordAndSustain) {
  // A price is covered at equality, but consumption must leave a rate above zero: 2 - 1.75 = 0.25
  // passes, 2 - 2 = 0 does not. Negative consumption stands for a saving: -1 + 0.5 = -0.5 still
  // falls, 0 + 0.5 rises.
  const Holdings h = Player(100, 20, 2);
  const std::vector<CoverCase> cases = {
      {"money exactly the price", Covers(h, TypeResource::Money, 100), true},
      {"money a little short", Covers(h, TypeResource::Money, 100.0001), false},
      {"a stock the player has none of", Covers(h, TypeResource::Wood, 1), false},
      {"a stock entry of nothing", Covers(h, TypeResource::Wood, 0), true},
      {"people exactly enough", Covers(h, TypeResource::People, 20), true},
      {"people one short", Covers(h, TypeResource::People, 21), false},
      {"an era is never met", Covers(h, TypeResource::NumberEra, 0), false},
      {"no kind is never met", Covers(h, TypeResource::Default, 0), false},
      {"people are asked for unscaled", MeetsEntry(h, TypeResource::People, 20, 500), true},
      {"people unscaled, one short", MeetsEntry(h, TypeResource::People, 21, 1), false},
      {"a stock entry pays the scaled price", MeetsEntry(h, TypeResource::Money, 1, 101), false},
      {"consumption below the net rate", Sustains(h, TypeResource::Food, 1.75), true},
      {"consumption equal to the net rate stops the stock growing", Sustains(h, TypeResource::Food, 2),
       false},
      {"consumption above the net rate", Sustains(h, TypeResource::Food, 2.25), false},
      {"an upgrade that eats less leaves a falling rate falling",
       Sustains(Player(0, 0, -1), TypeResource::Food, -0.5), false},
      {"an upgrade that eats less lifts a zero rate", Sustains(Player(0, 0, 0), TypeResource::Food, -0.5),
       true},
      {"people cannot be sustained", Sustains(h, TypeResource::People, 0), false},
  };
  for (const CoverCase& c : cases) EXPECT_EQ(c.met, c.expected) << c.what;
}

// Every row names research components that exist and improve the row's kind, and no kind twice.
TEST(ImprovableKindsTest, EachRowsResearchImprovesItsKind) {
  std::vector<std::string_view> seen;
  for (const kinds::ImprovableKind& row : kinds::kImprovableKinds) {
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), row.kind) == seen.end()) << row.kind;
    seen.push_back(row.kind);
    for (std::string_view research : {row.research, row.secondResearch}) {
      // A row with a single research leaves the other name empty, and there is nothing to create
      // for it.
      if (research.empty()) continue;
      auto component = ComponentRegistry::Create(std::string(research));
      // The cast gives null for a component that is not a StudyKindEffect. The pointer only
      // borrows from `component`, so it is valid until the end of this iteration.
      auto* effect = dynamic_cast<StudyKindEffect*>(component.get());
      // This must stop the test, because the next check dereferences the pointer.
      ASSERT_NE(effect, nullptr) << research;
      EXPECT_EQ(effect->NameBuilding(), row.kind) << research;
    }
  }
  // Both directions of the lookup: a kind with a row is found, and kinds without one are refused.
  EXPECT_TRUE(kinds::IsImprovable(kinds::kMine));
  EXPECT_FALSE(kinds::IsImprovable(kinds::kHouse));
  EXPECT_FALSE(kinds::IsImprovable(kinds::kMiracle));
}

}  // namespace
}  // namespace hex::price_rules
