/*
 * Checks that a released key is reported by KeyUp in any letter case, for that name only, and only
 * until EndFrame.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

namespace hex {
namespace {

TEST(InputTest, KeysReleasedThisFrameMatchWhateverTheCase) {
  Input input;
  input.ReleaseKey("E");  // as the window names it
  input.ReleaseKey("space");
  EXPECT_TRUE(input.KeyUp("e"));
  EXPECT_TRUE(input.KeyUp("E"));
  EXPECT_TRUE(input.KeyUp("Space"));
  EXPECT_FALSE(input.KeyUp("q"));
  input.EndFrame();
  EXPECT_FALSE(input.KeyUp("e"));
}

}  // namespace
}  // namespace hex
