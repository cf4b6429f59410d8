// The game's own level at the start of a new game: what the first tiles and the first building cost
// against the money a new game starts with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/building_data.h"
#include "core/player_data.h"
#include "economy/prices_controller.h"
#include "main_level_fixture.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

class NewGamePricesTest : public MainLevelFixture {
 protected:
  void SetUp() override {
    MainLevelFixture::SetUp();
    world_.Step(0.01f);
    player_ = PlayerData::playerData.Get();
    ASSERT_NE(player_, nullptr);
    prices_ = player_->pricesController.Get();
    ASSERT_NE(prices_, nullptr);
    prices_->ChangeCoefficientPriceOpenTile();
  }
  // The money price of a building card with the buildings now on the map.
  float CardPrice(const char* kind) const {
    const BuildingData* record = BuildingData::Find(world_, kind, 0);
    const auto money =
        std::find(record->priceTypeResource.begin(), record->priceTypeResource.end(), TypeResource::Money) -
        record->priceTypeResource.begin();
    const float m = static_cast<float>(prices_->isBuildingTiles.size());
    return record->price.at(money) * std::pow(prices_->valueCoefficientPriceBuildings, m) /
           prices_->studyCoefficientBuildings;
  }

  PlayerData* player_ = nullptr;
  PricesController* prices_ = nullptr;
};

// The tutorial's first two stages: open a tile next to the capital, then build a Sawmill. Even the
// dearest neighbour (a resource tile costs three times a plain one) leaves enough for the Sawmill
// without waiting for income.
TEST_F(NewGamePricesTest, TheStartingMoneyOpensAnyNeighbourAndThenBuildsASawmill) {
  double dearest = 0;
  int buyable = 0;
  for (const auto& tile : player_->tileControllers) {
    if (!tile->canBuyTile) continue;
    ++buyable;
    EXPECT_LT(tile->GetTransform().Position().Length(), 2.7f) << tile->idTile;
    EXPECT_GT(tile->currentPrice, 0) << tile->idTile;
    dearest = std::max(dearest, tile->currentPrice);
  }
  EXPECT_EQ(buyable, 6);
  EXPECT_LE(dearest + CardPrice("Sawmill"), player_->money);
}

}  // namespace
}  // namespace hex
