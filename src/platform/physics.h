#pragma once
// Physics queries against colliders on layers.
namespace hex {
class World;
class Physics {
 public:
  explicit Physics(World& world) : world_(world) {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace hex
