#pragma once
// A small level for the interface and ads tests, wired as the main level wires its parts: a map of hexagon
// rings of tiles from the game's tile template, a new game's player state, the ledger and the prices, the
// touch input with its selection marker, the HUD with its reward side, the Miracle panel, the tutorial, the
// drag camera, the world panels from their content template, and the ad manager with analytics on an ad
// service the test drives (FakeAdService). The save file is the world's own, kept in memory.
//
// A fixture derives from it and calls BuildScene (again, for a fresh level); the parts are named members.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ads/fake_ad_service.h"
#include "platform/settings.h"

namespace hex {
class ADManager;
class DragCamera;
class GameAnalytics;
class GameObject;
class LevelController;
class MiracleBuyUIController;
class PlayerData;
class PricesController;
class ResourcesController;
class TileController;
class TutorialController;
class UIController;
class World;
class WorldUIController;
}  // namespace hex

namespace hex::test {

struct SceneOptions {
  int rings = 2;  // 1 + 6 + 12 tiles
  Settings settings = DefaultSettings();
  // Runs once every part is wired and before the level starts: the place for tuning values that the
  // parts read at their start-up (prices, chest times).
  std::function<void()> beforeStart;

  // Ad units and service keys in the formats a build supplies.
  static Settings DefaultSettings();
};

class TestScene : public ::testing::Test {
 protected:
  // No fixed step falls due in a frame this short: stocks change only when a test says so.
  static constexpr float kShortFrame = 0.001f;

  ~TestScene() override;

  // Builds the level (dropping one built before) and runs one short frame, so every part has started.
  void BuildScene(const SceneOptions& options = {});

  TileController& Tile(int id);

  std::unique_ptr<World> world_;
  FakeAdService* ads_ = nullptr;
  GameObject* tiles_ = nullptr;
  GameObject* interface_ = nullptr;
  ResourcesController* ledger_ = nullptr;
  PricesController* prices_ = nullptr;
  LevelController* level_ = nullptr;
  UIController* hud_ = nullptr;
  MiracleBuyUIController* miracle_ = nullptr;
  TutorialController* tutorial_ = nullptr;
  DragCamera* drag_ = nullptr;
  ADManager* manager_ = nullptr;
  GameAnalytics* analytics_ = nullptr;
  WorldUIController* panels_ = nullptr;
  PlayerData* player_ = nullptr;

 private:
  void DropScene();
  void BuildMap();
  void BuildEconomy();
  void BuildInterface();
  void BuildRewardSide();
  void BuildAds();
  void BuildWorldPanels();
  void BuildPlayer();

  GameObject* tileTemplate_ = nullptr;
  GameObject* panelsTemplate_ = nullptr;
  GameObject* markerTemplate_ = nullptr;
  int rings_ = 0;
};

}  // namespace hex::test
