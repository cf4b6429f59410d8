#pragma once
// The small writes the cards and panels make on their labels and objects, each through a reference that
// may be empty, and the icon tag of a resource kind.
#include <string>
#include <utility>

#include "core/type_resource.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rich_text.h"

namespace hex {

inline void SetText(const Ref<RichText>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetColour(const Ref<Image>& image, Color colour) {
  if (image) image->color = colour;
}

inline void SetPressable(const Ref<Button>& button, bool pressable) {
  if (button) button->interactable = pressable;
}

// The icon of a resource kind inside a label: "<sprite name=Wood>".
inline std::string SpriteTag(TypeResource type) {
  return std::string("<sprite name=") + TypeResourceName(type) + ">";
}

// What a building uses, as the cards and the building panel show it: the minus sign, then the rate,
// "−0.5/s"; with the icon in front when `type` is a kind, "<sprite name=Food> −0.5/s".
std::string UseRateText(float count);
std::string UseRateText(TypeResource type, float count);

// A count of people as every text shows it: whole people, cut down, "23" for 23.5. People come from
// fractional boosts (676.4001), and a count one short of a requirement must never read as reaching it.
std::string PeopleText(float people);

// The construction time a player sees for `timeConstruction`: less the research cut, a third while the
// speed-up runs, rounded: "<sprite name=Time>12".
std::string ConstructionTimeText(float timeConstruction);

}  // namespace hex
