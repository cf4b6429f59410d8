/*
 * Pins down the texts that GameHelper makes from numbers: shortened prices and rates, fixed
 * decimals, a general form, and the form sent to analytics. Most tests are tables of a value and
 * its expected text, run in a loop with EXPECT so that one wrong row does not hide the others. The
 * separators are static state shared by the formats that follow the locale, so the fixture puts
 * them back after each test.
 */
#include "core/game_helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hex {
namespace {

// The value is a double; rows for functions that take a float use FloatCase below, because the
// type decides how many digits appear.
struct FormatCase {
  double value;
  const char* text;
};

class NumberTextTest : public ::testing::Test {
 protected:
  // The thousands separator comes first, the decimal one second. TearDown also runs after a failed
  // test, so a changed locale does not leak into the next.
  void TearDown() override { GameHelper::SetNumberLocale(",", "."); }
};

TEST_F(NumberTextTest, PriceFormatScalesByThousandsFromHalfAnOrderBelow) {
  // The suffix goes by the rounded base-10 logarithm: 316 gives 2.4997, so 2 and no suffix, while
  // 317 gives 2.501, so 3 and "0.32k". At the top, 3e32 rounds to 32 and still has a suffix; 4e32
  // rounds to 33 and gives "0". Without a suffix the value becomes a whole number, halves to even,
  // so 2.5 is "2" and 3.5 is "4". Negative values are written out in full.
  const FormatCase cases[] = {
      {70, "70"},          {316, "316"},
      {317, "0.32k"},      {999, "1.00k"},
      {1500000, "1.50m"},  {2.5, "2"},
      {3.5, "4"},          {0, "0"},
      {0.4, "0"},          {1e33, "0"},
      {1e12, "1.00t"},     {123456789, "123.46m"},
      {3e32, "300.00no"},  {4e32, "0"},
      {0.0003, "0"},       {0.001, "0"},
      {-1234.5, "-1,234"}, {-1e15, "-1,000,000,000,000,000"},
      {-0.4, "0"},         {INFINITY, "0"},
      {NAN, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelper::PriceFormat(c.value), c.text) << c.value;
}

TEST_F(NumberTextTest, HalfwayExponentRoundsToEvenExponent) {
  // pow may miss the exact tie, so the loops walk through neighbouring doubles until log10 gives
  // exactly 2.5. Rounding that up to 3 would print "0.32k".
  double x = std::pow(10.0, 2.5);
  while (std::log10(x) < 2.5) x = std::nextafter(x, INFINITY);
  while (std::log10(x) > 2.5) x = std::nextafter(x, 0.0);
  ASSERT_EQ(std::log10(x), 2.5);
  EXPECT_EQ(GameHelper::PriceFormat(x), "316");  // exponent 2, no suffix

  double y = std::pow(10.0, 3.5);
  // Whether a double hits this tie depends on the maths library, so the check runs only if it
  // does.
  if (std::log10(y) == 3.5) {
    EXPECT_EQ(GameHelper::PriceFormat(y), "3.16k");  // exponent 4
  }
}

TEST_F(NumberTextTest, PriceFormatPerSecKeepsTheSignAndOneDecimal) {
  // Unlike PriceFormat, negative rates are shortened too: -2500 becomes "-2.5k". Values without a
  // suffix keep one decimal, except zero, which is plain "0".
  const FormatCase cases[] = {
      {-2500, "-2.5k"}, {12.34, "12.3"}, {0, "0"},    {2500, "2.5k"},    {-12.34, "-12.3"},
      {0.25, "0.2"},    {-1e33, "0"},    {1e33, "0"}, {-7.5e9, "-7.5b"}, {316, "316.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelper::PriceFormatPerSec(c.value), c.text) << c.value;
}

TEST_F(NumberTextTest, OtherSeparatorsCanBeSet) {
  GameHelper::SetNumberLocale(".", ",");
  EXPECT_EQ(GameHelper::PriceFormat(1500000), "1,50m");
  EXPECT_EQ(GameHelper::PriceFormat(-1234567), "-1.234.567");
  EXPECT_EQ(GameHelper::PriceFormatPerSec(-2500), "-2,5k");
}

TEST_F(NumberTextTest, FormatNumberRoundsTheExactValueHalfToEven) {
  // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: down to
  // 0.12, up to 0.38.
  EXPECT_EQ(GameHelper::FormatNumber(0.125, 2), "0.12");
  EXPECT_EQ(GameHelper::FormatNumber(0.375, 2), "0.38");
  EXPECT_EQ(GameHelper::FormatNumber(1.005, 2), "1.00");  // just below the half in binary
  EXPECT_EQ(GameHelper::FormatNumber(1234567.25, 1), "1,234,567.2");
}

struct FloatCase {
  float value;
  const char* text;
};

TEST_F(NumberTextTest, GeneralFormatKeepsSevenSignificantDigitsWithoutTrailingZeros) {
  // Eight digits before the point switch to the exponent form, as does anything below 0.0001 after
  // rounding. 1234567 is therefore written out, and 10000000 becomes "1E+07".
  const FloatCase cases[] = {
      {0.1f, "0.1"},  // the float is 0.100000001..., seven digits hide the rest
      {0.3f, "0.3"},
      {-2.5f, "-2.5"},
      {100, "100"},
      {0, "0"},
      {-0.0f, "0"},
      {1234567, "1234567"},
      {123456.7f, "123456.7"},
      {9999999, "9999999"},
      {12345678, "1.234568E+07"},
      {10000000, "1E+07"},
      {10000005, "1E+07"},  // an exact half: to the even digit
      {10000025, "1.000002E+07"},
      {10000035, "1.000004E+07"},
      {-16777216, "-1.677722E+07"},
      {1e20f, "1E+20"},
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {1e-5f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {9.9999997e-5f, "0.0001"},  // the exponent is the one after rounding
      {999999.94f, "999999.9"},
      {999999.97f, "1000000"},
      {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"},
      {NAN, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelper::GeneralFormat(c.value), c.text) << c.value;
}

// -1234.25 and 0.25 are exact halves (to the even digit); the double 0.35 lies just below its half, the
// double 0.05 and the float 2.45 just above theirs.
TEST_F(NumberTextTest, FormatN1GroupsAndRoundsToOneDecimalHalfToEven) {
  // Two edges: -0.04 rounds to zero and drops its sign, and 999.96 carries over into a new group
  // as "1,000.0".
  const FormatCase cases[] = {
      {1234.56, "1,234.6"}, {0, "0.0"},          {-1234.25, "-1,234.2"}, {-1234.75, "-1,234.8"},
      {0.25, "0.2"},        {0.35, "0.3"},       {0.05, "0.1"},          {2.45f, "2.5"},
      {-0.04, "0.0"},       {999.96, "1,000.0"}, {1e6, "1,000,000.0"},   {12.3, "12.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelper::FormatN1(c.value), c.text) << c.value;
}

TEST_F(NumberTextTest, GeneralAndN1FollowTheLocaleButAnalyticsDoNot) {
  GameHelper::SetNumberLocale(".", ",");
  EXPECT_EQ(GameHelper::GeneralFormat(2.5f), "2,5");
  EXPECT_EQ(GameHelper::GeneralFormat(1234567), "1234567");
  EXPECT_EQ(GameHelper::GeneralFormat(12345678), "1,234568E+07");
  EXPECT_EQ(GameHelper::FormatN1(1234.56), "1.234,6");
  // The same number must be sent as the same text whatever separators the player sees.
  EXPECT_EQ(GameHelper::AnalyticsFormat(1234.5f), "1234.5");
  EXPECT_EQ(GameHelper::AnalyticsFormat(1234567.25), "1234567.25");
}

TEST_F(NumberTextTest, AnalyticsFormatOfAFloatIsItsGeneralText) {
  const FloatCase cases[] = {
      {3, "3"}, {1234.5f, "1234.5"}, {0.1f, "0.1"}, {12345678, "1.234568E+07"}, {1e-5f, "1E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelper::AnalyticsFormat(c.value), c.text) << c.value;
}

TEST_F(NumberTextTest, AnalyticsFormatOfADoubleIsItsShortestExactText) {
  // The text has as many digits as are needed to read back the same double: 0.1 needs one, 0.1 +
  // 0.2 needs seventeen.
  const FormatCase cases[] = {
      {70, "70"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e12, "1000000000000"},
      {1234567.891, "1234567.891"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {12345678901234567.0, "12345678901234568"},  // 17 digits: written out up to that many
      {123456789012345680.0, "1.2345678901234568E+17"},
      {0.0001, "0.0001"},
      {1e-5, "1E-05"},
      {0, "0"},
      {INFINITY, "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelper::AnalyticsFormat(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace hex
