// The game's own content loads as the main level and starts a new game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "level/content_validator.h"
#include "main_level_fixture.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

using MainLevelTest = MainLevelFixture;

TEST_F(MainLevelTest, NewGameStartsOnTheCapitalsTile) {
  PlayerData* p = PlayerData::playerData.Get();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(GameHelper::gameHelper.Get(), nullptr);
  // A lower bound and not an exact count, so the map may grow without breaking this test.
  ASSERT_GE(p->tileControllers.size(), 300u);
  TileController& capital = *p->tileControllers[0];
  EXPECT_EQ(capital.GetTransform().Position().Length(), 0.0f);
  EXPECT_TRUE(capital.isOpenTile && capital.isBuilding);
  EXPECT_EQ(capital.nameBuilding, "Capital");
  // The capital must share the player's own prices controller; the next line rules out that both
  // are merely null.
  EXPECT_EQ(capital.pricesController.Get(), p->pricesController.Get());
  EXPECT_NE(p->pricesController.Get(), nullptr);
  EXPECT_EQ(p->money, 70);
  EXPECT_EQ(p->currentStudyProgressions.size(), p->studyDatas.size());

  std::set<TileResource> terrains;
  for (size_t i = 0; i < p->tileControllers.size(); ++i) {
    // Saves name tiles by id and the player looks them up by index, so the two must be equal.
    EXPECT_EQ(p->tileControllers[i]->idTile, static_cast<int>(i));
    terrains.insert(p->tileControllers[i]->tileResource);
  }
  // The set keeps distinct terrains, so this says that all six occur somewhere on the map.
  EXPECT_EQ(terrains.size(), 6u);
}

TEST_F(MainLevelTest, EveryKindIsFoundByNameAndEra) {
  for (const std::string& kind : ContentValidator::KindNames())
    for (int era = 0; era <= 5; ++era) {
      BuildingData* variant = BuildingData::Find(world_, kind, static_cast<float>(era));
      ASSERT_NE(variant, nullptr) << kind << era;
      EXPECT_EQ(variant->nameBuilding, kind);
      // A variant must find itself through its own list, and era 6, one past the last, must give
      // null and not the nearest variant.
      EXPECT_EQ(variant->FindVariant(static_cast<float>(era)), variant);
      EXPECT_EQ(variant->FindVariant(6), nullptr);
    }
  // The asset without an era in its name leads to the same variants: era 3 gives "Miracle3".
  auto* master = dynamic_cast<BuildingData*>(world_.FindAsset("Miracle"));
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->FindVariant(3)->AssetName(), "Miracle3");
}

TEST_F(MainLevelTest, ResearchListRunsInNumberOrder) {
  PlayerData* p = PlayerData::playerData.Get();
  // Research progress is saved as a plain list by position, so an entry out of order would give
  // one research another's progress.
  for (size_t i = 0; i < p->studyDatas.size(); ++i)
    EXPECT_EQ(p->studyDatas[i]->numberStudy, static_cast<int>(i));
}

}  // namespace
}  // namespace hex
