/*
 * Recolours shapes with a tint and then with snow, registering with the world only while enabled,
 * and relies on Check to keep the snow fields in the ranges that Apply needs.
 */
#include "platform/world_look.h"

#include <algorithm>

#include "platform/problems.h"
#include "platform/world.h"

namespace hex {

void WorldLook::Fields(FieldVisitor& v) {
  v.Optional("tint", tint);
  v.Optional("snow", snow);
  v.Optional("snowColor", snowColor);
  v.Optional("snowLeastUp", snowLeastUp);
  v.Optional("background", background);
}

void WorldLook::Check(Problems& problems) const {
  if (!(snow >= 0 && snow <= 1)) problems.Add("snow", "must be from 0 to 1");
  // Strictly below 1, because Apply divides by 1 - snowLeastUp.
  if (!(snowLeastUp >= 0 && snowLeastUp < 1)) problems.Add("snowLeastUp", "must be from 0 to below 1");
}

void WorldLook::OnEnable() {
  GetWorld().AddLook(this);
}

void WorldLook::OnDisable() {
  GetWorld().RemoveLook(this);
}

Color WorldLook::Apply(Color color, float up) const {
  Color tinted{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a};
  // With snowLeastUp at 0.45, an `up` of 0.725 gives t = 0.5 and cover = 0.75 * snow; at 0.45 or
  // less cover is 0 and just the tint shows.
  float t = std::clamp((up - snowLeastUp) / (1 - snowLeastUp), 0.0f, 1.0f);
  // Rising fast from the steepest faces that hold any, so a pitched roof is mostly white, not pink.
  float cover = snow * (1 - (1 - t) * (1 - t));
  return {tinted.r + (snowColor.r - tinted.r) * cover, tinted.g + (snowColor.g - tinted.g) * cover,
          tinted.b + (snowColor.b - tinted.b) * cover, color.a};
}

}  // namespace hex
