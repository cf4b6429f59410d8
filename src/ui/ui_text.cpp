/*
 * Builds the label of a construction time: 30 with a research cut of 20 becomes 24, before the
 * speed-up's division, if it runs, and the rounding.
 */
#include "ui/ui_text.h"

#include "core/game_helper.h"
#include "core/player_data.h"

namespace hex {

std::string ConstructionTimeText(float timeConstruction) {
  const float studyCut = PlayerData::playerData ? PlayerData::playerData->studyTimeConstruction : 0.0f;
  float shown = timeConstruction + timeConstruction * studyCut / -100.0f;
  if (GameHelper::gameHelper && GameHelper::gameHelper->speedUpConstractionEnable)
    shown /= GameHelper::kSpeedUpConstraction;
  return "<sprite name=Time>" + GameHelper::GeneralFormat(GameHelper::Round(shown));
}

}  // namespace hex
