/*
 * Runs timed animations by calling, once per Tick, a function that writes an interpolated value.
 * The starting calls capture the start value in a lambda, store a Tween in the list and hand back
 * a reference for chaining ease, loops, delay and callbacks. Tick drops tweens whose bound target
 * is gone; for the others Advance turns elapsed time into a fraction, eases it and applies it.
 * Leaving the Running state is just a flag until the end of Tick, when inactive tweens are erased,
 * so callbacks can start or kill tweens while the list is walked.
 */
#include "platform/tween_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/world.h"

namespace hex {

namespace {

// Frame times are sums of float steps; an end within this of the elapsed time counts as reached.
constexpr double kTimeEpsilon = 1e-6;

float LerpFloat(float a, float b, float t) {
  return a + (b - a) * t;
}

float& Axis(Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// One swing pattern of a punch at time fraction t: `vibrato` full waves, the backward half of each reaching
// `elasticity` of the forward half, the whole decaying linearly to exactly zero at t = 1.
float PunchOffset(float t, int vibrato, float elasticity) {
  // With one wave and elasticity 0.5, t = 0.25 gives 0.75 * 1 = 0.75 forward and t = 0.75 gives
  // 0.25 * -0.5 = -0.125 backward.
  float wave = std::sin(2 * kPi * static_cast<float>(vibrato) * t);
  if (wave < 0) wave *= elasticity;
  return (1 - t) * wave;
}

// The stops of a shake: the start (zero offset), `vibrato` jumps, the start again.
std::vector<Vec3> ShakeStops(Random& random, float strength, int vibrato, float randomness, bool fadeOut) {
  std::vector<Vec3> stops;
  stops.reserve(vibrato + 2);
  stops.push_back(Vec3::Zero());
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < vibrato; ++i) {
    // Turning by about half a circle throws the next jump to the other side of the start. With
    // randomness 0 the jumps alternate along a single line.
    if (i > 0) angle += 180 + random.Range(-randomness, randomness);
    // With fadeOut, strength 8 and 4 jumps, the reaches are 8, 6, 4 and 2; the last jump still has
    // some length and the closing zero stop brings the object home.
    float reach =
        fadeOut ? strength * static_cast<float>(vibrato - i) / static_cast<float>(vibrato) : strength;
    float radians = angle * kDegToRad;
    stops.push_back(Vec3(std::cos(radians), std::sin(radians), 0) * reach);
  }
  stops.push_back(Vec3::Zero());
  return stops;
}

Vec3 ShakeOffset(const std::vector<Vec3>& stops, float t) {
  int segments = static_cast<int>(stops.size()) - 1;
  float position = t * static_cast<float>(segments);
  // Four jumps make 6 stops and 5 segments, so t = 0.5 gives position 2.5, halfway from stop 2 to
  // stop 3. At t = 1 the position is 5; the clamp holds i at 4 so that stops[i + 1] exists, and
  // the fraction of 1 lands on the last stop.
  int i = std::clamp(static_cast<int>(position), 0, segments - 1);
  return Lerp(stops[i], stops[i + 1], position - static_cast<float>(i));
}

Vec3 Snapped(Vec3 v) {
  return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
}

}  // namespace

// --- Tween -----------------------------------------------------------------------------------------------

Tween::Tween(GameObject* target, float duration, Apply apply, Ease ease)
    : target_(target),
      boundToTarget_(target != nullptr),
      duration_(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f),
      apply_(std::move(apply)),
      ease_(ease) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Negative counts all collapse to -1, the endless marker that Advance tests for, and 0 becomes a
  // single run.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  onUpdate_ = std::move(action);
  return *this;
}

void Tween::Kill() {
  // A finished tween stays Finished. The object itself is left in place, since the call may come
  // from this tween's own callback while Advance is still on the stack.
  if (state_ == State::Running) state_ = State::Killed;
}

bool Tween::TargetLost() const {
  // An empty target_ alone is ambiguous: it can mean the object is gone or that none was given.
  // Tweens created without a target keep running.
  if (!boundToTarget_) return false;
  GameObject* target = target_.Get();
  return !target || target->IsDestroying();
}

float Tween::TimeFraction(double activeTime) const {
  // Only an endless loop of zero duration gets here with no length to divide by; a finite one has
  // a total of 0 and counts as ended in Advance.
  if (duration_ <= 0) return 1;
  double runs = activeTime / duration_;
  double run = std::floor(runs);
  // For a duration of 2 and an active time of 3.5, runs is 1.75, run is 1 and within is 0.75.
  // Restart returns 0.75, while Yoyo is on its odd, backward run and returns 0.25.
  float within = static_cast<float>(runs - run);
  // fmod rather than an integer cast: an endless loop of a tiny duration counts more runs than fit.
  bool backwards = loopType_ == LoopType::Yoyo && std::fmod(run, 2.0) == 1.0;
  return backwards ? 1 - within : within;
}

float Tween::EndFraction() const {
  // An even number of Yoyo runs finishes back at the start value. Endless loops don't reach this,
  // as their total is infinite.
  bool endsBackwards = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
  return endsBackwards ? 0.0f : 1.0f;
}

void Tween::Advance(float dt) {
  elapsed_ += dt;
  double activeTime = elapsed_ - delay_;
  // Nothing is applied during the delay, so other code can still move the target; the first write
  // afterwards works from the start captured at creation.
  if (activeTime + kTimeEpsilon < 0) return;
  activeTime = std::max(activeTime, 0.0);
  bool endless = loops_ < 0;
  double total = endless ? std::numeric_limits<double>::infinity() : static_cast<double>(duration_) * loops_;
  bool reachedEnd = activeTime + kTimeEpsilon >= total;
  // The end has its own fraction because the last frame usually overshoots: 1.01 seconds into a
  // single run of 1 second, TimeFraction would wrap round to 0.01.
  float fraction = reachedEnd ? EndFraction() : TimeFraction(activeTime);

  apply_(EaseValue(ease_, fraction));
  // The apply function and onUpdate_ run caller code that may kill this tween, so the state is
  // checked again after each of them before going on.
  if (state_ == State::Running && onUpdate_) onUpdate_();
  if (!reachedEnd || state_ != State::Running) return;
  // The state changes before the callback, so IsActive is already false inside it and a Kill from
  // there has no effect.
  state_ = State::Finished;
  if (onComplete_) onComplete_();
}

// --- TweenService ----------------------------------------------------------------------------------------

TweenService::TweenService(World& world) : world_(world) {}
TweenService::~TweenService() = default;

void TweenService::Tick(float dt) {
  // Callbacks may start tweens (appended, first advanced next Tick) or kill any tween (only flagged), so
  // the list is walked by index and compacted once at the end.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The list owns tweens through pointers, so this reference holds even when a callback appends
    // and the vector reallocates.
    Tween& tween = *tweens_[i];
    if (tween.state_ != Tween::State::Running) continue;
    // Checking just before Advance is what lets the transform lambdas below capture a plain target
    // pointer: they aren't called once the object is gone or being destroyed.
    if (tween.TargetLost()) {
      tween.state_ = Tween::State::Killed;
      continue;
    }
    tween.Advance(dt);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->IsActive(); });
}

Tween& TweenService::Add(GameObject* target, float duration, Tween::Apply apply, Ease ease) {
  // The constructor is private and open to this class as a friend, which std::make_unique is not.
  tweens_.push_back(std::unique_ptr<Tween>(new Tween(target, duration, std::move(apply), ease)));
  return *tweens_.back();
}

Tween& TweenService::AddOnTarget(GameObject* target, float duration, Tween::Apply apply, Ease ease) {
  Tween& tween = Add(target, duration, std::move(apply), ease);
  // The caller still gets a real tween to chain settings on. Being killed already, it is skipped
  // by Tick and erased at the end of the next one.
  if (!target) tween.Kill();
  return tween;
}

Tween& TweenService::MoveTo(GameObject* target, Vec3 position, float duration) {
  // The start value is read from the target right below, so a null target has to leave before
  // that.
  if (!target) return AddOnTarget(nullptr, duration, [](float) {});
  Vec3 start = target->GetTransform().Position();
  return AddOnTarget(target, duration, [target, start, position](float t) {
    target->GetTransform().SetPosition(Lerp(start, position, t));
  });
}

Tween& TweenService::MoveAxisTo(GameObject* target, int axis, float value, float duration) {
  if (!target) return AddOnTarget(nullptr, duration, [](float) {});
  Vec3 current = target->GetTransform().Position();
  float start = Axis(current, axis);
  return AddOnTarget(target, duration, [target, axis, start, value](float t) {
    Transform& transform = target->GetTransform();
    // The position is read afresh at each step and one axis replaced, so an x tween and a y tween
    // can run on the same object without undoing each other.
    Vec3 position = transform.Position();
    Axis(position, axis) = LerpFloat(start, value, t);
    transform.SetPosition(position);
  });
}

Tween& TweenService::MoveXTo(GameObject* target, float x, float duration) {
  return MoveAxisTo(target, 0, x, duration);
}
Tween& TweenService::MoveYTo(GameObject* target, float y, float duration) {
  return MoveAxisTo(target, 1, y, duration);
}
Tween& TweenService::MoveZTo(GameObject* target, float z, float duration) {
  return MoveAxisTo(target, 2, z, duration);
}

Tween& TweenService::ScaleTo(GameObject* target, Vec3 scale, float duration) {
  if (!target) return AddOnTarget(nullptr, duration, [](float) {});
  Vec3 start = target->GetTransform().LocalScale();
  return AddOnTarget(target, duration, [target, start, scale](float t) {
    target->GetTransform().SetLocalScale(Lerp(start, scale, t));
  });
}

Tween& TweenService::ScaleTo(GameObject* target, float uniformScale, float duration) {
  return ScaleTo(target, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

Tween& TweenService::PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato,
                                float elasticity) {
  if (!target)
    return AddOnTarget(
        nullptr, duration, [](float) {}, Ease::Linear);
  Vec3 start = target->GetTransform().LocalScale();
  // Without at least one wave the sine would stay at zero and the punch would not show.
  vibrato = std::max(vibrato, 1);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  auto apply = [target, start, punch, vibrato, elasticity](float t) {
    Vec3 scale = t >= 1 ? start : start + punch * PunchOffset(t, vibrato, elasticity);
    target->GetTransform().SetLocalScale(scale);
  };
  // The apply function reads its argument as time and shapes the motion itself, so Linear replaces
  // the default ease, which would distort the spacing of the waves.
  return AddOnTarget(target, duration, std::move(apply), Ease::Linear);
}

Tween& TweenService::ShakePosition(GameObject* target, float duration, float strength, int vibrato,
                                   float randomness, bool snapping, bool fadeOut) {
  if (!target)
    return AddOnTarget(
        nullptr, duration, [](float) {}, Ease::Linear);
  Vec3 start = target->GetTransform().LocalPosition();
  // More jumps than this are a blur anyway; the cap keeps the list of stops small.
  constexpr int kMaxShakeJumps = 1000;
  // The whole path is drawn here, so the amount of random numbers used doesn't depend on the frame
  // rate, and a looped shake repeats the same jumps.
  std::vector<Vec3> stops = ShakeStops(world_.GetRandom(), strength, std::clamp(vibrato, 1, kMaxShakeJumps),
                                       std::clamp(randomness, 0.0f, 180.0f), fadeOut);
  auto apply = [target, start, stops = std::move(stops), snapping](float t) {
    Vec3 position = start;
    // The end skips snapping as well as the offset: a start of 0.3 returns to 0.3, not to 0.
    if (t < 1) {
      position = start + ShakeOffset(stops, t);
      if (snapping) position = Snapped(position);
    }
    target->GetTransform().SetLocalPosition(position);
  };
  return AddOnTarget(target, duration, std::move(apply), Ease::Linear);
}

Tween& TweenService::ValueTo(GameObject* target, float from, float to, float duration,
                             std::function<void(float)> onUpdate) {
  // Add rather than AddOnTarget, so a null target gives a running tween that is not tied to an
  // object's life.
  return Add(target, duration, [from, to, onUpdate = std::move(onUpdate)](float t) {
    if (onUpdate) onUpdate(LerpFloat(from, to, t));
  });
}

Tween& TweenService::FloatTo(GameObject* target, std::function<float()> get, std::function<void(float)> set,
                             float to, float duration) {
  // Without a getter the animation starts from zero.
  float start = get ? get() : 0.0f;
  return Add(target, duration, [start, to, set = std::move(set)](float t) {
    if (set) set(LerpFloat(start, to, t));
  });
}

Tween& TweenService::ColorTo(GameObject* target, std::function<Color()> get, std::function<void(Color)> set,
                             Color to, float duration) {
  Color start = get ? get() : Color();
  return Add(target, duration, [start, to, set = std::move(set)](float t) {
    if (set) set(Lerp(start, to, t));
  });
}

Tween& TweenService::ColorTo(Image* image, Color to, float duration) {
  if (!image) return AddOnTarget(nullptr, duration, [](float) {});
  Ref<Image> target(image);
  Color start = image->color;
  return AddOnTarget(&image->GetGameObject(), duration, [target, start, to](float t) {
    // The tween is bound to the game object, which can outlive its image component, so the image
    // needs a check of its own.
    if (target) target->color = Lerp(start, to, t);
  });
}

Tween& TweenService::FillAmountTo(Image* image, float to, float duration) {
  if (!image) return AddOnTarget(nullptr, duration, [](float) {});
  Ref<Image> target(image);
  float start = image->FillAmount();
  return AddOnTarget(&image->GetGameObject(), duration, [target, start, to](float t) {
    if (target) target->SetFillAmount(LerpFloat(start, to, t));
  });
}

void TweenService::Kill(GameObject* target) {
  if (!target) return;
  // Tweens are flagged here and not erased, so the list keeps its length when this is called from
  // a callback during Tick.
  for (auto& tween : tweens_)
    if (tween->boundToTarget_ && tween->target_ == target) tween->Kill();
}

void TweenService::KillAll() {
  for (auto& tween : tweens_) tween->Kill();
}

bool TweenService::IsTweening(const GameObject* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::unique_ptr<Tween>& t) {
    // Finished and killed tweens stay listed until Tick erases them, hence the test for activity.
    return t->IsActive() && t->boundToTarget_ && t->target_.Get() == target;
  });
}

}  // namespace hex
