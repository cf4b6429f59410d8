/*
 * Turns rates, head counts and building times into label text, keeping no state and reading the
 * research cut and speed-up afresh each call.
 */
#include "ui/ui_text.h"

#include <cmath>

#include "core/game_helper.h"
#include "core/player_data.h"

namespace hex {

namespace {
constexpr const char* kMinus = "\xE2\x88\x92";  // U+2212, as wide as the digits
}  // namespace

std::string UseRateText(float count) {
  return kMinus + GameHelper::GeneralFormat(count) + "/s";
}

std::string UseRateText(TypeResource type, float count) {
  return SpriteTag(type) + " " + UseRateText(count);
}

std::string PeopleText(float people) {
  constexpr float kFloatSlack = 1e-3f;  // 7 x 1.1 may come out as 7.6999993, 0.7 x 10 as 6.9999995
  // The slack lifts 6.9999995 to 7, while 23.5 still drops to 23.
  return GameHelper::GeneralFormat(std::floor(people + kFloatSlack));
}

std::string ConstructionTimeText(float timeConstruction) {
  const float studyCut = PlayerData::playerData ? PlayerData::playerData->studyTimeConstruction : 0.0f;
  // The cut is a percentage: 40 with a cut of 10 gives 36, before the speed-up divides it.
  float shown = timeConstruction + timeConstruction * studyCut / -100.0f;
  if (GameHelper::gameHelper && GameHelper::gameHelper->speedUpConstractionEnable)
    shown /= GameHelper::kSpeedUpConstraction;
  return "<sprite name=Time>" + GameHelper::GeneralFormat(GameHelper::Round(shown));
}

}  // namespace hex
