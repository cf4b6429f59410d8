#pragma once
// Interface hit testing and click dispatch.
namespace hex {
class World;
class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  // Turns this frame's pointer input into button clicks; called by the world before the updates.
  void ProcessInput() {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace hex
