/*
 * Chains the close handlers: the newest is asked first, and the older chain only when it answers
 * false.
 */
#include "ui/back_key.h"

#include <utility>

#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {

void CloseFirstOnBack(World& world, std::function<bool()> closes) {
  std::function<bool()>& closeOnBack = world.GetUi().closeOnBack;
  closeOnBack = [closes = std::move(closes), below = std::move(closeOnBack)] {
    return closes() || (below && below());
  };
}

}  // namespace hex
