// The salute over the capital: its shells rise one after another, burst into sparks that fly out and fade,
// and are gone from sight well within the three seconds the completion gives it.
#include "miracle/salute.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace hex {
namespace {

// Holds one salute instantiated from its content template in a world of its own. The checks in
// SetUp are fatal, so a template without its component or with fewer than two shells stops a test
// before its body dereferences them.
class SaluteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    SceneLoader loader(world_, SceneLoader::DefaultContentDir());
    GameObject* pattern = loader.LoadTemplate("templates/effects/salute");
    salute_ = world_.Instantiate(*pattern, {3, 0, 4}, Quat::Identity());
    // One frame runs before any check, so the shells have already been moved once when a test
    // first reads them.
    world_.Step(kFrame);
    ASSERT_NE(salute_->GetComponent<Salute>(), nullptr);
    ASSERT_GE(salute_->ChildCount(), 2u);
  }
  void TearDown() override { Log::SetQuiet(false); }

  void Run(float seconds) {
    // Steps whole frames until the time is reached, so a run lasts up to about a frame longer than
    // asked.
    for (float t = 0; t < seconds; t += kFrame) world_.Step(kFrame);
  }
  GameObject& Shell(size_t i) { return *salute_->Child(i); }
  static float Alpha(GameObject& object) { return object.GetComponent<MeshRenderer>()->color.a; }

  static constexpr float kFrame = 1.0f / 60;
  World world_;
  GameObject* salute_ = nullptr;
};

TEST_F(SaluteTest, ShellsRiseInTurnThenBurstIntoFadingSparks) {
  const Salute& salute = *salute_->GetComponent<Salute>();
  EXPECT_LT(salute.LastSeconds(), 3.0f) << "the completion destroys the salute after 3 s";
  // The bound is 0.2 rather than 0 because SetUp has already stepped one frame.
  EXPECT_LT(Shell(0).GetTransform().LocalPosition().y, 0.2f) << "shells start on the ground";
  for (size_t k = 0; k < Shell(0).ChildCount(); ++k) EXPECT_FALSE(Shell(0).Child(k)->ActiveSelf());

  Run(salute.riseSeconds * 0.5f);
  const float firstHeight = Shell(0).GetTransform().LocalPosition().y;
  EXPECT_GT(firstHeight, 0.5f) << "the first shell is on its way up";
  EXPECT_LT(Shell(1).GetTransform().LocalPosition().y, firstHeight) << "the second one follows later";

  // With the half rise already run, this brings the first shell to 40% of its burst, give or take
  // the frames the runs round up.
  Run(salute.riseSeconds * 0.5f + salute.burstSeconds * 0.4f);
  GameObject& spark = *Shell(0).Child(0);
  EXPECT_TRUE(spark.ActiveSelf()) << "burst";
  EXPECT_GT(spark.GetTransform().LocalPosition().Length(), 0.5f) << "the sparks fly out";
  EXPECT_GT(spark.GetTransform().LocalScale().x, salute.sparkStartScale);
  EXPECT_GT(Alpha(spark), 0.5f) << "still bright in the middle of the burst";
  EXPECT_EQ(Alpha(Shell(0)), 0) << "the shell itself has burst";

  // Time has already passed since the start, so a further LastSeconds() ends beyond the last
  // burst, and the sparks of every shell must have faded.
  Run(salute.LastSeconds());
  for (size_t i = 0; i < salute_->ChildCount(); ++i)
    for (size_t k = 0; k < Shell(i).ChildCount(); ++k) EXPECT_LT(Alpha(*Shell(i).Child(k)), 0.01f);
}

}  // namespace
}  // namespace hex
