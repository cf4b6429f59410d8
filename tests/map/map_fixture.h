#pragma once
// A small map for the tile tests: the game's tile template and building templates from the content
// directory, tiles placed in code under a player state with its save file in a fresh directory.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex::test {

// Centre distance of adjacent tiles of corner radius 1.5.
inline const float kTileSpacing = 1.5f * std::sqrt(3.0f);

// The point `distance` away from `from`, `degrees` clockwise from +z seen from above.
inline Vec3 Towards(Vec3 from, float degrees, float distance = kTileSpacing) {
  float a = degrees * kDegToRad;
  return from + Vec3{distance * std::sin(a), 0, distance * std::cos(a)};
}

// Tile positions ring after ring around the origin, each ring starting straight ahead, like the main map.
inline std::vector<Vec3> HexRings(int rings) {
  std::vector<Vec3> out{Vec3{}};
  for (int k = 1; k <= rings; ++k) {
    Vec3 p = Towards({}, 0, kTileSpacing * static_cast<float>(k));
    for (int side = 0; side < 6; ++side)
      for (int step = 0; step < k; ++step) {
        out.push_back(p);
        p = Towards(p, 120.0f + 60.0f * static_cast<float>(side));
      }
  }
  return out;
}

class MapFixture {
 public:
  MapFixture() { Log::SetQuiet(true); }
  ~MapFixture() {
    world_.reset();
    Log::SetQuiet(false);
  }

  // A saved game: open tiles and buildings ("00House") and constructions, as the save file holds them.
  void Save(std::vector<int> openTiles, std::map<int, std::string> buildings = {{0, "00Capital"}},
            std::vector<int> constructions = {}) {
    world_.reset();  // the running game holds the save file
    SaveStore store(dir_.String());
    store.SetIntList("openTiles", openTiles);
    store.SetIntStringMap("buildingsDictionary", buildings);
    store.SetIntList("constructionTiles", constructions);
  }

  // Starts (or restarts) the game on a map of tiles at `positions`, in tile-number order.
  PlayerData& Start(const std::vector<Vec3>& positions) {
    world_.reset();
    world_ = std::make_unique<World>();
    world_->SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    SceneLoader loader(*world_, SceneLoader::DefaultContentDir());
    loader.LoadAllRecords();
    GameObject* tileTemplate = loader.LoadTemplate("templates/tile");
    World& w = *world_;
    w.BeginBuild();
    w.CreateObject("GameHelper")->AddComponent<GameHelper>();
    GameObject* tiles = w.CreateObject("Tiles", w.CreateObject("Map"));
    for (size_t i = 0; i < positions.size(); ++i)
      w.Instantiate(*tileTemplate, positions[i], Quat::Identity(), tiles)
          ->SetName("Tile " + std::to_string(i));
    player_ = w.CreateObject("PlayerData")->AddComponent<PlayerData>();
    player_->wrapTiles = tiles;
    w.EndBuild();
    return *player_;
  }

  World& GetWorld() { return *world_; }
  PlayerData& Player() { return *player_; }
  SaveStore& Store() { return *world_->GetSaveStore(); }
  TileController& Tile(int id) { return *player_->tileControllers.at(static_cast<size_t>(id)); }
  BuildingController* Building(int id) { return Tile(id).buildingControllerBuildingInst.Get(); }

  // Buying a tile, as the open-tile panel does it.
  void Buy(int id) {
    TileController& tile = Tile(id);
    tile.canBuyTile = false;
    tile.isOpenTile = true;
    player_->AddOpenTile(id);
    tile.CheckAfterBuy();
  }

  // Placing a building, as the building card does it.
  void Place(int id, const std::string& kind, float era = 0) {
    TileController& tile = Tile(id);
    tile.nameBuilding = kind;
    tile.numberEra = era;
    player_->AddBuildingTile(id, era, kind);
    player_->AddConstractionTile(id);
    tile.ConstructionBuilding();
  }

  // Runs frames of `frame` seconds for `seconds` of game time.
  void Run(float seconds, float frame = 0.1f) {
    for (float t = 0; t < seconds - frame * 0.5f; t += frame) world_->Step(frame);
  }

  // Seconds of frames until the tile's construction completes (none after `limit`).
  float RunUntilComplete(int id, float limit, float frame = 0.1f) {
    float t = 0;
    while (Tile(id).isConstruction && t < limit) {
      world_->Step(frame);
      t += frame;
    }
    return t;
  }

 private:
  TempDir dir_{"hexstead-map"};
  std::unique_ptr<World> world_;
  PlayerData* player_ = nullptr;
};

}  // namespace hex::test
