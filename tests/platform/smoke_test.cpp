/*
 * Steps a new, empty World once and checks that it counted one frame.
 */
#include <gtest/gtest.h>

#include "platform/world.h"

TEST(WorldSmoke, StepsAFrame) {
  hex::World world;
  world.Step(0.5f);
  EXPECT_EQ(world.GetTime().frameCount, 1u);
}
