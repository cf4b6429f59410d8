// The winter dressing's colours: snow on what faces up, the tint on the rest.
#include <gtest/gtest.h>

#include "platform/world_look.h"

namespace hex {
namespace {

TEST(WorldLookTest, SnowCoversUpwardFacesAndTheTintTheRest) {
  WorldLook look;
  look.tint = {0.5f, 1, 1};
  look.snow = 1;
  look.snowColor = {1, 1, 1};
  look.snowLeastUp = 0.2f;
  const Color red{1, 0, 0, 0.5f};
  struct Case {
    float up;
    float r, g;
  };
  const Case cases[] = {{1, 1, 1}, {0, 0.5f, 0}, {-1, 0.5f, 0}, {0.2f, 0.5f, 0}};
  for (const Case& c : cases) {
    Color shown = look.Apply(red, c.up);
    EXPECT_NEAR(shown.r, c.r, 1e-5) << c.up;
    EXPECT_NEAR(shown.g, c.g, 1e-5) << c.up;
    EXPECT_FLOAT_EQ(shown.a, 0.5f);
  }
  // A pitched roof carries more than half its cover.
  EXPECT_GT(look.Apply(red, 0.6f).g, 0.5f);
}

}  // namespace
}  // namespace hex
