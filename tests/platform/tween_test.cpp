/*
 * Starts tweens, moves time by hand and compares the results with numbers worked out from the
 * ease, duration, delay and loops. The fixture shares one world, its tween service and a target
 * object; a test creates a tween, runs frames through World::Step or RunFor, then reads the
 * transform, the image or a captured variable. Many frame lengths are binary fractions such as
 * 0.125, whose sums are exact, so the end of a tween falls on the expected frame. Values along the
 * way are compared with a tolerance, while the resting value is often compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Steps whole frames of `dt` until `seconds` have passed, calling `each` after every frame.
  template <class F>
  void RunFor(float seconds, float dt, F&& each) {
    // Rounds because the division may fall just below a whole number, and a plain cast would then
    // lose the last frame. 0.75 s in frames of 1/60 s gives 45.
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) {
      world.Step(dt);
      each();
    }
  }
  void RunFor(float seconds, float dt) {
    RunFor(seconds, dt, [] {});
  }

  World world;
  TweenService& tweens = world.GetTweens();
  // Declared after the world that creates it. Many expected numbers rely on its starting at
  // position zero with a local scale of 1.
  GameObject* box = world.CreateObject("Box");
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// --- Values at chosen times ------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  float fractions[4];  // value fraction after each quarter of the duration
};

TEST_F(TweenTest, MoveFollowsItsEaseAndStopsAtTheTarget) {
  const EaseCase cases[] = {
      {Ease::Linear, {0.25f, 0.5f, 0.75f, 1}},
      {kDefaultEase, {0.4375f, 0.75f, 0.9375f, 1}},  // quadratic ease-out
  };
  const Vec3 start(1, 2, 3), end(9, -2, 19);
  for (const EaseCase& c : cases) {
    box->GetTransform().SetPosition(start);
    Tween& tween = tweens.MoveTo(box, end, 1.0f);
    // The default case leaves the ease alone, so it also checks which ease a tween has when none
    // is set.
    if (c.ease != kDefaultEase) tween.SetEase(c.ease);
    for (float fraction : c.fractions) {
      world.Step(0.25f);
      // With the linear ease the first quarter leads to (3, 1, 7): x goes a quarter of the way
      // from 1 to 9, y from 2 to -2 and z from 3 to 19.
      ExpectNear(box->GetTransform().Position(), Lerp(start, end, fraction));
    }
    // Runs on past the end, where the box has to stay exactly at the target.
    RunFor(0.5f, 0.25f);
    EXPECT_EQ(box->GetTransform().Position(), end);
    EXPECT_FALSE(tweens.IsTweening(box));
  }
}

TEST_F(TweenTest, OneAxisMoveSetsTheWorldAxisAndLeavesTheOthersFree) {
  GameObject* parent = world.CreateObject("Parent");
  parent->GetTransform().SetPosition({0, 10, 0});
  box->SetParent(parent, false);
  box->GetTransform().SetLocalPosition({1, 2, 3});  // world y 12

  tweens.MoveYTo(box, 8, 0.5f);  // default ease
  world.Step(0.25f);
  // Half the time with the default ease is three quarters of the way: 12 - 4 * 0.75 = 9.
  EXPECT_NEAR(box->GetTransform().Position().y, 12 + (8 - 12) * 0.75f, 1e-5f);

  // Moves x and z by hand while the tween runs. The next frame has to keep the 5 and the 7, which
  // it would not if the tween wrote a whole position. The final world y of 8 below a parent at 10
  // is a local y of -2.
  box->GetTransform().SetLocalPosition({5, box->GetTransform().LocalPosition().y, 7});
  world.Step(0.25f);
  ExpectNear(box->GetTransform().Position(), {5, 8, 7});
  EXPECT_FLOAT_EQ(box->GetTransform().LocalPosition().y, -2);
}

TEST_F(TweenTest, ScaleToReachesTheLocalScale) {
  box->GetTransform().SetLocalScale({2, 2, 2});
  tweens.ScaleTo(box, 0.5f, 0.5f).SetEase(Ease::Linear);
  world.Step(0.125f);
  // A quarter of the way from 2 to 0.5 is 2 - 1.5 * 0.25 = 1.625.
  ExpectNear(box->GetTransform().LocalScale(), {1.625f, 1.625f, 1.625f});
  RunFor(0.375f, 0.125f);
  EXPECT_EQ(box->GetTransform().LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenIsCreated) {
  float value = 0;
  tweens
      .FloatTo(
          box, [&] { return value; }, [&](float v) { value = v; }, 4, 1.0f)
      .SetEase(Ease::Linear);
  value = 100;  // changed after creation: the tween still runs from 0
  world.Step(0.5f);
  // Half way from 0 to 4. A start read in the first frame would have been 100 and given 52.
  EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenTest, ColorToBlendsEveryChannel) {
  Color color(0, 1, 0.5f, 1);
  tweens
      .ColorTo(
          box, [&] { return color; }, [&](Color c) { color = c; }, Color(1, 0, 0.5f, 0), 0.75f)
      .SetEase(Ease::Linear);
  // A third of the duration: red rises to 1/3, green and alpha fall to 2/3, and blue stays because
  // both ends are equal.
  world.Step(0.25f);
  EXPECT_NEAR(color.r, 1.0f / 3, 1e-5f);
  EXPECT_NEAR(color.g, 2.0f / 3, 1e-5f);
  EXPECT_FLOAT_EQ(color.b, 0.5f);
  EXPECT_NEAR(color.a, 2.0f / 3, 1e-5f);
  RunFor(0.5f, 0.25f);
  EXPECT_EQ(color, Color(1, 0, 0.5f, 0));
}

TEST_F(TweenTest, ImageColourAndFillRunFromTheirValuesNowAndStopWithTheImage) {
  auto* image = box->AddComponent<Image>();
  image->color = Color(0, 0, 0, 1);
  image->SetFillAmount(0.2f);
  tweens.ColorTo(image, Color(1, 1, 1, 1), 1.0f).SetEase(Ease::Linear);
  tweens.FillAmountTo(image, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);
  // Half way from 0.2 to 1 is 0.6.
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.6f);
  // The tweens were started on the image, yet asking for its object finds them.
  EXPECT_TRUE(tweens.IsTweening(box));

  world.Destroy(image);
  RunFor(1.0f, 0.25f);  // must not touch the destroyed image
  // A null image still gives a tween to call methods on, but an inactive one.
  EXPECT_EQ(tweens.FillAmountTo(nullptr, 1, 1).IsActive(), false);
}

TEST_F(TweenTest, EndlessYoyoOfATinyDurationKeepsRunning) {
  // One frame of 0.5 s spans about 5e29 runs, far more than an integer can count or a loop could
  // walk through. The tween has to get through such a frame and stay alive.
  tweens.MoveXTo(box, 1, 1e-30f).SetLoops(-1, LoopType::Yoyo);
  RunFor(1.0f, 0.5f);
  EXPECT_TRUE(tweens.IsTweening(box));
}

TEST_F(TweenTest, ValueTweenReportsEveryFrame) {
  std::vector<float> seen;
  tweens.ValueTo(nullptr, 10, 30, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  RunFor(1.5f, 0.25f);
  // Six frames run but four values arrive: the start value 10 is not reported, and nothing follows
  // the end. Unlike MoveTo, a value tween works without a target, since its callback receives the
  // value.
  EXPECT_EQ(seen, (std::vector<float>{15, 20, 25, 30}));
  EXPECT_EQ(tweens.Count(), 0u);
}

// --- Punch and shake -------------------------------------------------------------------------------------

TEST_F(TweenTest, PunchScaleSwingsWithinThePunchAndReturnsExactly) {
  // Elasticity limits the swing to the other side of the start. With 0.5 the scale may fall 0.125
  // below it; with 0 it may not go below it at all, apart from rounding.
  const float elasticities[] = {0.5f, 0.0f};
  const Vec3 start(2, 1, 1.5f);
  const float punch = 0.25f;
  for (float elasticity : elasticities) {
    box->GetTransform().SetLocalScale(start);
    tweens.PunchScale(box, {punch, punch, punch}, 0.75f, 10, elasticity);
    float highest = 0, lowest = 0;
    RunFor(0.75f, 1.0f / 60, [&] {
      Vec3 offset = box->GetTransform().LocalScale() - start;
      // The punch is equal on each axis, so the offsets have to match even though the starting
      // scales differ.
      EXPECT_NEAR(offset.x, offset.y, 1e-5f);
      highest = std::max(highest, offset.x);
      lowest = std::min(lowest, offset.x);
    });
    // Exact equality: repeated punches must not let the scale drift.
    EXPECT_EQ(box->GetTransform().LocalScale(), start) << "elasticity " << elasticity;
    EXPECT_FALSE(tweens.IsTweening(box));
    // Makes sure that the scale really moved; a tween that did nothing would pass the upper limit.
    EXPECT_GT(highest, 0.2f);
    EXPECT_LE(highest, punch);
    EXPECT_GE(lowest, -punch * elasticity - 1e-6f);
    if (elasticity > 0) {
      EXPECT_LT(lowest, -0.05f);
    }
  }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthFadesAndEndsAtTheStart) {
  const Vec3 start(100, 50, 3);
  const float strength = 5;
  box->GetTransform().SetLocalPosition(start);
  tweens.ShakePosition(box, 1.0f, strength, 10, 90, false, true);
  float farthest = 0, farthestLate = 0;
  double time = 0;
  RunFor(1.0f, 1.0f / 64, [&] {
    // 1/64 is exact in binary, so this sum has no rounding error. The late part begins with frame
    // 58, at about 0.906 s.
    time += 1.0 / 64;
    Vec3 position = box->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(position.z, start.z);
    float distance = Distance(position, start);
    EXPECT_LE(distance, strength + 1e-4f);
    farthest = std::max(farthest, distance);
    if (time > 0.9) farthestLate = std::max(farthestLate, distance);
  });
  EXPECT_EQ(box->GetTransform().LocalPosition(), start);
  EXPECT_GT(farthest, strength * 0.8f);
  EXPECT_LE(farthestLate, strength * 0.2f + 1e-4f);  // faded to a fifth in the last tenth
}

TEST_F(TweenTest, ShakeOfAbsurdlyManyJumpsStillEndsAtTheStart) {
  box->GetTransform().SetLocalPosition({2, 3, 0});
  // With the largest int as the number of jumps, storing or walking through each jump would be
  // hopeless, and adding one to the count would overflow.
  tweens.ShakePosition(box, 0.5f, 1, std::numeric_limits<int>::max());
  RunFor(1.0f, 0.25f);
  ExpectNear(box->GetTransform().LocalPosition(), {2, 3, 0});
}

TEST_F(TweenTest, SnappedShakeUsesWholeNumbers) {
  box->GetTransform().SetLocalPosition({10, 20, 0});
  tweens.ShakePosition(box, 0.5f, 3, 10, 90, true, false);
  RunFor(0.5f, 1.0f / 60, [&] {
    Vec3 p = box->GetTransform().LocalPosition();
    // The start has whole coordinates, so every snapped position has to be whole too.
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  });
  EXPECT_EQ(box->GetTransform().LocalPosition(), Vec3(10, 20, 0));
}

TEST_F(TweenTest, ShakeFollowsTheWorldsSeed) {
  // Builds a separate world for each seed and records x over 20 frames of 0.025 s, the whole half
  // second of the shake. Equal seeds have to repeat the path exactly, so the shake must draw its
  // numbers from the world's generator.
  auto path = [](uint64_t seed) {
    World w;
    w.GetRandom().Seed(seed);
    GameObject* o = w.CreateObject("Panel");
    w.GetTweens().ShakePosition(o, 0.5f, 5);
    std::vector<float> xs;
    for (int i = 0; i < 20; ++i) {
      w.Step(0.025f);
      xs.push_back(o->GetTransform().LocalPosition().x);
    }
    return xs;
  };
  EXPECT_EQ(path(7), path(7));
  EXPECT_NE(path(7), path(8));
}

// --- Loops -----------------------------------------------------------------------------------------------

TEST_F(TweenTest, EndlessYoyoRunsBackAndForthAndNeverCompletes) {
  int completions = 0;
  tweens.ScaleTo(box, 0.7f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  // A triangle wave between 1 (start) and 0.7 with a period of two runs.
  double time = 0;
  RunFor(5.0f, 0.125f, [&] {
    time += 0.125;
    double phase = std::fmod(time / 0.5, 2.0);
    // At 0.75 s the phase is 1.5, half way back, so the expected scale is 1 - 0.3 * 0.5 = 0.85.
    float expected = 1 - 0.3f * static_cast<float>(1 - std::abs(phase - 1));
    EXPECT_NEAR(box->GetTransform().LocalScale().x, expected, 1e-5f) << "at " << time;
  });
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tweens.IsTweening(box));
}

TEST_F(TweenTest, YoyoRunsTheEaseBackwardsOnTheWayBack) {
  tweens.ScaleTo(box, 0.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  RunFor(1.5f, 0.5f);  // half way back: the mirror of the forward half way point
  // The ease gives 0.75 at half time, so the scale is 0.25 there in both directions. An ease that
  // started afresh on the way back would give 0.75 here.
  EXPECT_NEAR(box->GetTransform().LocalScale().x, 1 - 0.75f, 1e-5f);
}

TEST_F(TweenTest, FiniteYoyoComesBackAndCompletesOnce) {
  box->GetTransform().SetPosition({0, 1, 0});
  int completions = 0;
  // The number of loops counts single runs, so 2 means once there and once back. Completion
  // belongs to the end of the second run, not to reaching -3.
  tweens.MoveYTo(box, -3, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, -3);
  EXPECT_EQ(completions, 0);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 1);
  EXPECT_EQ(completions, 1);
  RunFor(1.0f, 0.25f);
  EXPECT_EQ(completions, 1);
}

// --- Completion ------------------------------------------------------------------------------------------

struct CompletionCase {
  float duration, delay;
  int loops;
  int frameOfCompletion;  // frames of 0.1 s
};

TEST_F(TweenTest, CompletionIsCalledOnceOnTheFrameTheEndIsReached) {
  // The expected frame is the delay plus duration times loops, in steps of 0.1 s: 0.5 + 0.3 gives
  // frame 8, and three runs of 0.2 give frame 6. A duration of zero still needs one frame to
  // finish.
  const CompletionCase cases[] = {
      {0.5f, 0, 1, 5}, {0.5f, 0.3f, 1, 8}, {0.2f, 0, 3, 6},
      {0, 0, 1, 1},    {NAN, NAN, 1, 1},  // unreadable times finish at once instead of never
  };
  for (const CompletionCase& c : cases) {
    int completions = 0, completedOnFrame = 0;
    tweens.MoveXTo(box, 5, c.duration).SetDelay(c.delay).SetLoops(c.loops).OnComplete([&] { ++completions; });
    for (int frame = 1; frame <= 12; ++frame) {
      world.Step(0.1f);
      if (completions == 1 && completedOnFrame == 0) completedOnFrame = frame;
    }
    EXPECT_EQ(completions, 1) << "duration " << c.duration << " delay " << c.delay;
    EXPECT_EQ(completedOnFrame, c.frameOfCompletion) << "duration " << c.duration << " delay " << c.delay;
    // Back to the origin, so the next case has a distance to travel again.
    box->GetTransform().SetPosition({});
  }
}

TEST_F(TweenTest, DelayHoldsTheStartValue) {
  tweens.MoveXTo(box, 8, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
  world.Step(0.125f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 0);
  world.Step(0.125f);
  // The delay uses up two frames; the third is a quarter of the duration, and a quarter of 8 is 2.
  EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 2);
}

// --- Stopping --------------------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsEveryTweenOfTheTargetAndKeepsItsValues) {
  GameObject* other = world.CreateObject("Other");
  int completions = 0;
  tweens.MoveTo(box, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  tweens.ScaleTo(box, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  tweens.ScaleTo(other, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  world.Step(0.25f);
  tweens.Kill(box);
  EXPECT_FALSE(tweens.IsTweening(box));
  RunFor(1.0f, 0.25f);
  // Frozen at a quarter of the way: x at 1 of 4, and the scale at 1 + 2 * 0.25 = 1.5.
  ExpectNear(box->GetTransform().Position(), {1, 0, 0});
  ExpectNear(box->GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f});
  EXPECT_EQ(completions, 1);  // only the other object's tween
  EXPECT_EQ(other->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, AHandleKillsOnlyItsTweenAndReadsAsNoneOnceDropped) {
  Ref<Tween> move = &tweens.MoveXTo(box, 4, 1.0f).SetEase(Ease::Linear);
  tweens.ScaleTo(box, 2.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(0.5f);
  move->Kill();
  // Right after Kill the handle still leads to the tween, which now reads as inactive. The service
  // drops it during the next step, and the Ref then reads as null.
  EXPECT_FALSE(move->IsActive());
  world.Step(0.25f);
  EXPECT_FALSE(move);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 2);
  // The scale tween of the same box ran on to three quarters of its way, from 1 towards 2.
  EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, 1.75f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  int secondCompletions = 0;
  tweens.MoveXTo(box, 2, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    // Kills the box's tweens from inside the completion of one of them, then adds a new one, all
    // while the service is working through its tweens.
    tweens.Kill(box);
    tweens.MoveXTo(box, 6, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++secondCompletions; });
  });
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 2);  // the new tween waits for the next frame
  EXPECT_TRUE(tweens.IsTweening(box));
  world.Step(0.25f);
  // The new tween starts from 2, so half way to 6 is 4.
  EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 4);
  world.Step(0.25f);
  EXPECT_EQ(secondCompletions, 1);
}

TEST_F(TweenTest, KillingItselfFromAnUpdateSkipsTheCompletion) {
  bool completed = false;
  // The callback needs the address of the tween that is only being created, so it captures this
  // variable and reads it when the first frame runs, after the assignment.
  Tween* self = nullptr;
  self = &tweens.ValueTo(box, 0, 1, 0.5f, [&](float) { self->Kill(); }).OnComplete([&] { completed = true; });
  // One step goes past the end, so the last update and the completion fall into the same frame,
  // and Kill in the update has to hold the completion back.
  world.Step(1.0f);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
  int calls = 0;
  tweens.MoveTo(box, {10, 0, 0}, 0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  tweens.ValueTo(box, 0, 1, 0.5f, [&](float) { ++calls; });
  world.Step(0.25f);
  // The first frame called back rightly; from here on a single call is an error.
  calls = 0;
  world.Destroy(box);
  world.Step(0.5f);  // would have completed in this frame
  RunFor(1.0f, 0.25f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, NullTargetGivesAnInertTween) {
  // The setters can be chained on the inert tween as on a real one, so callers need no null check.
  Tween& tween = tweens.MoveTo(nullptr, {1, 1, 1}, 0.5f).OnComplete([] { FAIL(); });
  EXPECT_FALSE(tween.IsActive());
  RunFor(1.0f, 0.25f);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ManyTweensFinishingAtDifferentTimesAreDropped) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 2000; ++i) {
    objects.push_back(world.CreateObject("Dot"));
    // Durations run from 0.01 to 1 s, with 20 objects for each. After 0.5 s the 50 shortest
    // durations are done, which leaves 50 * 20 = 1000 tweens. Object 49 has exactly 0.5 s and is
    // finished; object 50 has 0.51 s and still runs.
    tweens.MoveXTo(objects.back(), 1, 0.01f * static_cast<float>(i % 100 + 1));
  }
  world.Step(0.5f);
  EXPECT_EQ(tweens.Count(), 1000u);
  EXPECT_FLOAT_EQ(objects[49]->GetTransform().Position().x, 1);
  EXPECT_FALSE(tweens.IsTweening(objects[49]));
  EXPECT_TRUE(tweens.IsTweening(objects[50]));
  world.Step(0.5f);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace hex
