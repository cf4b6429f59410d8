#pragma once
// The Esc and Back keys close what is open, the panel on top first.
#include <functional>

namespace hex {

class World;

// Puts `closes` in front of what the key closed so far: it answers true when it closed something, and
// only when it answers false does the key go on to the menus below.
void CloseFirstOnBack(World& world, std::function<bool()> closes);

}  // namespace hex
