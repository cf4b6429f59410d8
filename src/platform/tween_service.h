#pragma once
// Value animations on frame time.
namespace hex {
class World;
class TweenService {
 public:
  explicit TweenService(World& world) : world_(world) {}
  // Advances every running tween; called by the world once per frame after the updates.
  void Tick(float) {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace hex
