#pragma once
// Tests stand in for the owner of an event whose class is not written yet (the interface panels, research,
// the Miracle) and raise it here; game code raises only its own events.
#include <type_traits>

#include "platform/event.h"

namespace hex {

struct EventTestAccess {
  template <class... Args>
  static void Raise(EventListeners<Args...>& event, std::type_identity_t<Args>... args) {
    event.RaiseToListeners(args...);
  }
};

}  // namespace hex
