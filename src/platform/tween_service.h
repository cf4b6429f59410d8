#pragma once
// Value animations on frame time: moves, scales, punches, shakes and generic float/colour animations of a
// target object, with easing, loops and completion callbacks.
//
// Every animation captures its start value when it is created and is advanced by the world's frame time, so
// its value at any time is exactly determined. An animation bound to a target object stops silently (no
// callback) once the object is destroyed or being destroyed.
//
//   world.GetTweens().ScaleTo(marker, 0.7f, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   world.GetTweens().MoveYTo(label, y + 4, 1.25f).OnComplete([=] { world.Destroy(label); });
//
// The Tween& returned by a starting call stays valid until the tween has finished or been killed and the
// next Tick has run; keep a Ref<Tween> to hold on to it longer (it reads as none once the tween is gone).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/easing.h"
#include "platform/math.h"
#include "platform/object.h"

namespace hex {

class GameObject;
class Image;
class World;

enum class LoopType {
  Restart,  // every repeat starts again from the start value
  Yoyo,     // every repeat runs back the other way
};

class Tween final : public Object {
 public:
  // Easing of the time fraction. Moves, scales and value tweens default to kDefaultEase; punches and shakes,
  // which carry their own wave, default to Linear.
  Tween& SetEase(Ease ease);
  // `loops` runs of the duration in all; -1 repeats forever (and never completes).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Waits `seconds` of frame time before the first change; the start value is still the one at creation.
  Tween& SetDelay(float seconds);
  // Called once, on the frame the last run ends; never for endless loops, killed tweens or lost targets.
  Tween& OnComplete(std::function<void()> action);
  // Called after every frame's change of the value.
  Tween& OnUpdate(std::function<void()> action);

  // Stops here, keeping the current values and calling nothing. Safe at any time, also from callbacks.
  void Kill();
  // Running: neither finished nor killed (a tween whose target is gone stops at the next Tick).
  bool IsActive() const { return state_ == State::Running; }
  GameObject* Target() const { return target_.Get(); }
  float Duration() const { return duration_; }

 private:
  friend class TweenService;
  // Writes the value for a value fraction (0 = start, 1 = target; punches and shakes read it as time).
  using Apply = std::function<void(float)>;
  enum class State { Running, Finished, Killed };

  Tween(GameObject* target, float duration, Apply apply, Ease ease);
  bool TargetLost() const;
  void Advance(float dt);
  float TimeFraction(double activeTime) const;
  float EndFraction() const;

  Ref<GameObject> target_;
  bool boundToTarget_;
  float duration_;
  Apply apply_;
  Ease ease_;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
  double elapsed_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  State state_ = State::Running;
};

class TweenService {
 public:
  explicit TweenService(World& world);
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Advances every running tween by `dt` seconds; called by the world once per frame after the updates.
  // Tweens started during the Tick (from callbacks) first advance at the next one.
  void Tick(float dt);

  // --- Transform animations (a null target gives an inert, already killed tween) ---------------------------
  // World position.
  Tween& MoveTo(GameObject* target, Vec3 position, float duration);
  // One world axis; the other two follow whatever else moves the object meanwhile.
  Tween& MoveXTo(GameObject* target, float x, float duration);
  Tween& MoveYTo(GameObject* target, float y, float duration);
  Tween& MoveZTo(GameObject* target, float z, float duration);
  // Local scale.
  Tween& ScaleTo(GameObject* target, Vec3 scale, float duration);
  Tween& ScaleTo(GameObject* target, float uniformScale, float duration);
  // The local scale swings `vibrato` times around its start value, first towards start + punch, each swing
  // back reaching `elasticity` (0 to 1) of the forward one, the swings shrinking to nothing over the
  // duration: the scale ends exactly at its start value.
  Tween& PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // The local position jumps `vibrato` times in the object's x-y plane, up to `strength` away from its start,
  // each direction turned 180 degrees +- up to `randomness` degrees from the previous one (drawn from the
  // world's random numbers). `snapping` rounds the position to whole numbers; `fadeOut` shrinks the jumps
  // towards the end. Ends exactly at the start position.
  Tween& ShakePosition(GameObject* target, float duration, float strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);

  // --- Generic animations (a null target gives a tween bound to no object) ---------------------------------
  // Calls `onUpdate` each frame with the value going from `from` to `to`.
  Tween& ValueTo(GameObject* target, float from, float to, float duration,
                 std::function<void(float)> onUpdate);
  // Animates a float property read by `get` (once, at creation) and written by `set`.
  Tween& FloatTo(GameObject* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);
  Tween& ColorTo(GameObject* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration);

  // An image's colour and fill amount, from their values now; the tween dies with the image's object (and
  // does nothing once the image alone is gone).
  Tween& ColorTo(Image* image, Color to, float duration);
  Tween& FillAmountTo(Image* image, float to, float duration);

  // --- Stopping ------------------------------------------------------------------------------------------
  // Kills every tween of `target`: no callbacks, the object keeps its current values.
  void Kill(GameObject* target);
  void KillAll();

  bool IsTweening(const GameObject* target) const;
  // Tweens held, running or waiting to be dropped at the next Tick.
  size_t Count() const { return tweens_.size(); }

 private:
  Tween& Add(GameObject* target, float duration, Tween::Apply apply, Ease ease = kDefaultEase);
  Tween& AddOnTarget(GameObject* target, float duration, Tween::Apply apply, Ease ease = kDefaultEase);
  Tween& MoveAxisTo(GameObject* target, int axis, float value, float duration);

  World& world_;
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace hex
