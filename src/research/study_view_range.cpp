#include "research/study_view_range.h"

#include <array>

#include "core/player_data.h"
#include "map/tile_controller.h"

namespace hex {

namespace {

struct LevelRadius {
  float level;
  float radiusVisibility;
};
constexpr std::array<LevelRadius, 2> kRadiusOfLevel{{{1, 8}, {2, 12}}};

}  // namespace

StudyViewRange::StudyViewRange() : StudyEffect(kAfterSetUpSeconds) {}

void StudyViewRange::Apply() {
  const float level = Level();
  for (const LevelRadius& entry : kRadiusOfLevel)
    if (level == entry.level) WidenView(entry.radiusVisibility);
}

// Each open tile looks again as soon as it has its radius, before the later tiles have theirs.
void StudyViewRange::WidenView(float radius) {
  PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  for (const Ref<TileController>& tile : player->tileControllers) {
    if (!tile) continue;
    tile->radiusVisibility = radius;
    if (tile->isOpenTile) tile->CheckAfterBuy();
  }
}

}  // namespace hex
