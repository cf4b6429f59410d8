/*
 * Maps icon names to picture names in a short list searched from the front. Add keeps names
 * unique, so the first match is the only one.
 */
#include "platform/icon_set.h"

namespace hex {

IconSet& IconSet::Default() {
  // Built on the first call and shared from then on: an Add through the returned reference is seen
  // by all callers.
  static IconSet set = [] {
    IconSet s;
    for (const char* name : {"Money", "Food", "Wood", "Stone", "People", "NumberEra", "Time", "Right"})
      s.Add(name, std::string("icons/") + name);
    return s;
  }();
  return set;
}

// The result points into the vector, so a later Add may invalidate it.
const IconSet::Icon* IconSet::FindIcon(std::string_view name) const {
  for (const Icon& icon : icons_)
    if (icon.name == name) return &icon;
  return nullptr;
}

bool IconSet::Find(std::string_view name, std::string& picture) const {
  const Icon* icon = FindIcon(name);
  if (!icon) return false;
  picture = icon->picture;
  return true;
}

void IconSet::Add(std::string name, std::string picture) {
  for (Icon& icon : icons_)
    if (icon.name == name) {
      icon.picture = std::move(picture);
      return;
    }
  icons_.push_back({std::move(name), std::move(picture)});
}

std::vector<std::string> IconSet::Names() const {
  std::vector<std::string> names;
  for (const Icon& icon : icons_) names.push_back(icon.name);
  return names;
}

}  // namespace hex
