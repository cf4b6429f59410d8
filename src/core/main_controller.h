#pragma once
// Switches between levels; the game has one, so this mostly loads the player's state at start.
#include "core/level.h"
#include "platform/component.h"

namespace hex {

class MainController : public Component {
  HEX_COMPONENT(MainController);

 public:
  Ref<Level> currentLevel;
  int currentLevelNumber = 0;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  // -1 means the highest level reached.
  void StartGame(int _level);
  void RestartGame();
  void StartNextLevel();
  void Win() {}
  void Fail() {}
  void BackToMenu() {}
};

}  // namespace hex
