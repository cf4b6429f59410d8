#pragma once
// Screen data taken at wake-up, and the levels of the game.
#include <vector>

#include "platform/component.h"

namespace hex {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

class GameData : public Component {
  HEX_COMPONENT(GameData);

 public:
  static inline Ref<GameData> gameData;

  Resolution resolution;
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<Ref<GameObject>> levels;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hex
