// After any sequence of placements, completions, boosts, research and destructions, every ledger total
// equals its recomputation from the buildings on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "economy_fixture.h"

namespace hex::test {
namespace {

using TR = TypeResource;

// Expected totals, summed afresh on each call of Recompute. They start from zero, so an error in
// one step can't carry over into the next step's expectation.
struct Totals {
  double people = 0, money = 0, food = 0, wood = 0, stone = 0;
  double consumeMoney = 0, consumeFood = 0, consumeWood = 0, consumeStone = 0;
  double research = 0, exchange = 0;
};

// Returns the total a kind is booked to, or null for a kind that has none, such as People. Callers
// test the pointer before adding, so such an entry is skipped.
double* Slot(Totals& t, TR type, bool consumption) {
  switch (type) {
    case TR::Money:
      return consumption ? &t.consumeMoney : &t.money;
    case TR::Food:
      return consumption ? &t.consumeFood : &t.food;
    case TR::Wood:
      return consumption ? &t.consumeWood : &t.wood;
    case TR::Stone:
      return consumption ? &t.consumeStone : &t.stone;
    default:
      return nullptr;
  }
}

Totals Recompute(const std::vector<BuildingController*>& buildings) {
  Totals t;
  for (const BuildingController* b : buildings) {
    const BuildingData& record = *b->buildingData;
    // Consumption is summed before the construction check because a building consumes from its
    // placement. A booster's own amounts stay out of the totals.
    if (!record.booster)
      for (size_t i = 0; i < b->resourceConsumptionType.size(); ++i)
        if (double* slot = Slot(t, b->resourceConsumptionType[i], true))
          *slot += b->resourceConsumptionCount[i];
    // Everything below counts for finished buildings only: people, extraction and the two bonus
    // percentages.
    if (b->isConstraction) continue;
    if (b->people > 0) t.people += b->people;
    if (!record.booster)
      for (size_t i = 0; i < b->resourceExtractionType.size(); ++i)
        if (double* slot = Slot(t, b->resourceExtractionType[i], false))
          *slot += b->resourceExtractionCount[i];
    // Percentages add up and do not multiply: two finished Schools at 15 give 30.
    if (record.boosterResearch) t.research += b->procentBoosterResearch;
    if (record.boosterExchange) t.exchange += b->procentBoosterExchange;
  }
  return t;
}

class LedgerInvariantTest : public EconomyTest {
 protected:
  const std::vector<RecordValues> kinds_ = {
      {.name = "Farm", .people = 0, .extraction = {{TR::Food, 3}}, .consumption = {{TR::Wood, 0.2f}}},
      {.name = "House", .people = 5, .consumption = {{TR::Food, 0.5f}}},
      {.name = "Mine", .extraction = {{TR::Stone, 1}, {TR::Money, 2}}, .consumption = {{TR::Food, 0.3f}}},
      {.name = "Well", .extraction = {{TR::Food, 15}, {TR::Stone, 10}}, .booster = true},
      {.name = "Fountain", .extraction = {{TR::People, 50}, {TR::Money, 20}}, .booster = true},
      {.name = "School",
       .extraction = {{TR::Money, 4}},
       .boosterResearch = true,
       .procentBoosterResearch = 15},
      {.name = "Bank", .extraction = {{TR::Money, 8}}, .boosterExchange = true, .procentBoosterExchange = 10},
  };

  std::vector<BuildingController*> Finished(bool boosters) const {
    std::vector<BuildingController*> found;
    for (auto* b : buildings_)
      if (!b->isConstraction && b->IsBooster() == boosters) found.push_back(b);
    return found;
  }
  template <class T>
  T* Pick(const std::vector<T*>& from) {
    // The bounds are inclusive, and size() - 1 would wrap around on an empty list, so emptiness is
    // tested first. Callers must handle the null.
    return from.empty() ? nullptr : from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng_)];
  }

  // The tile's destruction: the building leaves the ledger; a booster's neighbours give its boost back.
  void DestroyOnTile(BuildingController* b) {
    // The building leaves the ledger while isConstraction still tells whether it was finished; the
    // flag is cleared only afterwards.
    b->RemoveBuilding();
    b->isConstraction = false;
    // Taken off the list before the loop, so a booster is not asked to take back its own boost.
    // TakeBackBoost is also called on finished buildings that never had this boost.
    std::erase(buildings_, b);
    if (b->IsBooster())
      for (auto* n : buildings_)
        if (!n->isConstraction) n->TakeBackBoost(*b);
    // The object goes last, since the neighbours receive the booster by reference.
    world_->Destroy(&b->GetGameObject());
    world_->Step(kFrame);
  }

  // Six equal draws, two of them placements: a building is placed in about a third of the steps
  // and destroyed in at most a sixth, so the map tends to grow. An action that finds no suitable
  // building does nothing.
  void RandomAction() {
    switch (std::uniform_int_distribution<int>(0, 5)(rng_)) {
      case 0:
      case 1: {
        const RecordValues& kind = kinds_[std::uniform_int_distribution<size_t>(0, kinds_.size() - 1)(rng_)];
        buildings_.push_back(Place(kind, /*underConstruction=*/rng_() % 2 == 0));
        break;
      }
      case 2: {
        std::vector<BuildingController*> constructions;
        for (auto* b : buildings_)
          if (b->isConstraction) constructions.push_back(b);
        if (auto* b = Pick(constructions)) Complete(*b);
        break;
      }
      case 3: {
        BuildingController* booster = Pick(Finished(true));
        BuildingController* target = Pick(Finished(false));
        if (booster && target) {
          target->ReceiveBoost(*booster);
          // Counts only when the target reports a boost from this booster, so a call that leaves
          // none does not help to reach the minimum checked at the end.
          if (target->CountBoostsFrom(*booster) > 0) ++boosts_;
        }
        break;
      }
      case 4: {
        if (auto* b = Pick(Finished(false))) {
          // Removal comes before the new coefficient (0, 10, 20, 30 or 40), so the building leaves
          // the ledger with its old amounts and is then set up again with the new ones.
          b->RemoveBuilding();
          b->studyCoefficient = static_cast<float>(rng_() % 5) * 10;
          b->SetupDefaultBuilding();
          b->RefreshBuilding();
        }
        break;
      }
      case 5:
        if (auto* b = Pick(buildings_)) DestroyOnTile(b);
        break;
    }
  }

  std::vector<BuildingController*> buildings_;
  int boosts_ = 0;
  // A fixed seed, so a failing step comes back on every run with the same standard library.
  std::mt19937 rng_{20240611};
};

TEST_F(LedgerInvariantTest, TotalsMatchTheBuildingsAfterARandomSequence) {
  for (int step = 0; step < 400; ++step) {
    RandomAction();
    const Totals t = Recompute(buildings_);
    SCOPED_TRACE(step);
    ASSERT_EQ(ledger_->buildingControllers.size(), buildings_.size());
    // The ledger's running totals and the fresh sums can round differently, hence a tolerance and
    // not equality.
    EXPECT_NEAR(ledger_->people, t.people, 1e-3);
    EXPECT_NEAR(ledger_->minedMoney, t.money, 1e-3);
    EXPECT_NEAR(ledger_->minedFood, t.food, 1e-3);
    EXPECT_NEAR(ledger_->minedWood, t.wood, 1e-3);
    EXPECT_NEAR(ledger_->minedStone, t.stone, 1e-3);
    EXPECT_NEAR(ledger_->consumptionMoney, t.consumeMoney, 1e-3);
    EXPECT_NEAR(ledger_->consumptionFood, t.consumeFood, 1e-3);
    EXPECT_NEAR(ledger_->consumptionWood, t.consumeWood, 1e-3);
    EXPECT_NEAR(ledger_->consumptionStone, t.consumeStone, 1e-3);
    EXPECT_NEAR(prices_->procentAllBoosterResearch, t.research, 1e-3);
    EXPECT_NEAR(ledger_->procentMoneyExchange, t.exchange, 1e-3);
    for (const auto* b : buildings_)
      for (const auto& listed : b->boosterBuildings) ASSERT_TRUE(listed) << "a boost of a destroyed booster";
    // A wrong running total would probably fail every later step too, so the test stops at the
    // first one.
    if (HasFailure()) return;
  }
  EXPECT_GT(buildings_.size(), 0u);
  EXPECT_GT(boosts_, 10);  // the sequence really boosted buildings
}

}  // namespace
}  // namespace hex::test
