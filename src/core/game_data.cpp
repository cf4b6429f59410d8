/*
 * Publishes one component as the shared game data and, once its claim succeeds, copies the screen
 * size from the world's input.
 */
#include "core/game_data.h"

#include "core/singleton.h"
#include "platform/input.h"

namespace hex {

namespace {
constexpr int kAssumedRefreshRate = 60;
}

void GameData::Fields(FieldVisitor& v) {
  v.State("screenWidth", screenWidth);
  v.State("screenHeight", screenHeight);
  v("levels", levels);
}

void GameData::Awake() {
  // When the claim fails, the method stops here and this component's screen fields keep their
  // earlier values.
  if (!ClaimSingleton(gameData, this)) return;
  Vec2 size = GetWorld().GetInput().ScreenSize();
  screenWidth = static_cast<int>(size.x);
  screenHeight = static_cast<int>(size.y);
  resolution = {screenWidth, screenHeight, kAssumedRefreshRate};
}

void GameData::OnDestroy() {
  ReleaseSingleton(gameData, this);
}

}  // namespace hex
