#include "platform/settings.h"

namespace hex {

Settings Settings::Load(const std::string&) {
  return Settings{};  // placeholder until the reader is built
}

std::optional<double> Settings::Number(const std::string& name) const {
  auto it = numbers_.find(name);
  if (it == numbers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace hex
