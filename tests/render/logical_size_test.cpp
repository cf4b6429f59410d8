// The logical screen follows the window's shape, so the world fills it, and keeps the interface readable.
#include <gtest/gtest.h>

#include "render/screen.h"

namespace hex {
namespace {

TEST(LogicalSizeTest, TheWindowsShapeAtOneLogicalPixelAPointUnlessTooSmall) {
  struct Case {
    Vec2 window, logical;
  };
  const Case cases[] = {
      {{540, 960}, {540, 960}},   {{1080, 1920}, {1080, 1920}}, {{1920, 1080}, {1920, 1080}},
      {{1280, 720}, {1280, 720}}, {{360, 640}, {540, 960}},     {{800, 600}, {960, 720}},
      {{1024, 500}, {1475, 720}}, {{0, 0}, {540, 960}},
  };
  for (const Case& c : cases) {
    const Vec2 logical = LogicalSizeFor(c.window);
    EXPECT_EQ(logical.x, c.logical.x) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(logical.y, c.logical.y) << c.window.x << "x" << c.window.y;
  }
}

}  // namespace
}  // namespace hex
