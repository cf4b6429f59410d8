/*
 * Draws many values from generators with fixed seeds to check the bounds of the integer and float
 * ranges, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"

namespace hex {
namespace {

TEST(RandomTest, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(10, 15));
  EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13, 14}));
  EXPECT_EQ(random.Range(3, 3), 3) << "an empty range gives its start";
}

TEST(RandomTest, FloatsStayInTheClosedRangeAndTheSameSeedRepeats) {
  Random a(42), b(42);
  for (int i = 0; i < 2000; ++i) {
    float v = a.Range(50.0f, 65.0f);
    ASSERT_GE(v, 50.0f);
    ASSERT_LE(v, 65.0f);
    // Each pass draws once from both generators; an extra draw from either would put them out of
    // step.
    ASSERT_EQ(v, b.Range(50.0f, 65.0f));
  }
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace hex
