#pragma once
// Named layers (0 to 31) and their bit masks. Render culling and physics queries both go by layer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hex {

using LayerMask = uint32_t;

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  static constexpr int kTile = 8;
  static constexpr int kNotSee = 9;
  static constexpr LayerMask kEverything = 0xFFFFFFFFu;

  // -1 for a name that is not defined.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static void Define(int layer, std::string name);
};

}  // namespace hex
