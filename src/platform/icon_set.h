#pragma once
// The icons that labels draw for sprite tags, by name, with the picture each one shows.
#include <string>
#include <string_view>
#include <vector>

namespace hex {

class IconSet {
 public:
  // The game's icon set: one icon per resource kind name ("Money", "Food", "Wood", "Stone", "People",
  // "NumberEra"), "Time" (construction time) and "Right" (the arrow between a value and its upgrade).
  // Their pictures are "icons/<name>".
  static IconSet& Default();

  bool Contains(std::string_view name) const { return FindIcon(name) != nullptr; }
  // The picture of the icon; false (and `picture` untouched) for a name the set does not hold.
  bool Find(std::string_view name, std::string& picture) const;
  // Adds an icon or replaces the picture of one already there.
  void Add(std::string name, std::string picture);
  std::vector<std::string> Names() const;

 private:
  struct Icon {
    std::string name;
    std::string picture;
  };
  const Icon* FindIcon(std::string_view name) const;
  std::vector<Icon> icons_;
};

}  // namespace hex
