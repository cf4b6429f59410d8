/*
 * Translates between layer names, numbers and mask bits through one process-wide table of 32
 * names, in which an empty entry is an unnamed layer. Define overwrites entries, so later lookups
 * see the new name.
 */
#include "platform/layers.h"

#include <array>
#include <stdexcept>

namespace hex {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Tile";
    n[9] = "Not see";
    n[10] = "Building";
    n[11] = "Effects";
    return n;
  }();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Names();
  // The lowest number wins if two layers share a name; an empty name gives -1 rather than matching
  // an unnamed layer.
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (auto n : names) {
    int layer = NameToLayer(n);
    // Undefined names add no bit; "UI" and "Tile" give 32 + 256 = 288.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void Layers::Define(int layer, std::string name) {
  if (layer < 0 || layer >= 32) throw std::out_of_range("layer number must be 0 to 31");
  Names()[layer] = std::move(name);
}

}  // namespace hex
