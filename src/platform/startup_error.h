#pragma once
// The game cannot start for a reason that is not its content: the save is held by another running copy,
// the data directory cannot be made or used. The message says what happened and where, for the player.
#include <stdexcept>
#include <string>

namespace hex {

class StartupError : public std::runtime_error {
 public:
  explicit StartupError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace hex
