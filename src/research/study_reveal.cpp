/*
 * Runs over the player's tiles and makes those accepted by Reveals visible, at start-up and on
 * purchase alike.
 */
#include "research/study_reveal.h"

#include "core/player_data.h"
#include "map/tile_controller.h"

namespace hex {

namespace {

constexpr float kRevealingLevel = 1;

}  // namespace

StudyReveal::StudyReveal() : StudyEffect(kAfterSetUpSeconds) {}

void StudyReveal::Apply() {
  PlayerData* player = PlayerData::playerData.Get();
  // Tests for exactly level 1: at level 0, with nothing bought, start-up must leave the map
  // hidden.
  if (!player || Level() != kRevealingLevel) return;
  for (const Ref<TileController>& tile : player->tileControllers)
    if (tile && Reveals(*tile)) {
      tile->inVisibility = true;
      tile->ChangeVisibilityLayer();
    }
}

}  // namespace hex
