/*
 * Loads the player's state at start and then picks the level number, destroying the current level
 * object if there is one. Restarting and advancing both go through StartGame, which falls back to
 * level 0 without a player.
 */
#include "core/main_controller.h"

#include "core/player_data.h"
#include "platform/world.h"

namespace hex {

void MainController::Fields(FieldVisitor& v) {
  v.State("currentLevel", currentLevel);
  v.State("currentLevelNumber", currentLevelNumber);
}

void MainController::Start() {
  if (PlayerData::playerData) PlayerData::playerData->Load();
  StartGame(-1);
}

void MainController::StartGame(int _level) {
  int maxLevel = PlayerData::playerData ? PlayerData::playerData->maxLevel : 0;
  currentLevelNumber = _level == -1 ? maxLevel : _level;
  if (currentLevel) {
    GetWorld().Destroy(&currentLevel->GetGameObject());
    currentLevel.Reset();
  }
}

void MainController::RestartGame() {
  StartGame(currentLevelNumber);
}

void MainController::StartNextLevel() {
  int maxLevel = PlayerData::playerData ? PlayerData::playerData->maxLevel : 0;
  // At level 2 with 4 reached this starts 3; at 4 it passes -1, which resolves to 4 again.
  StartGame(currentLevelNumber < maxLevel ? currentLevelNumber + 1 : -1);
}

}  // namespace hex
