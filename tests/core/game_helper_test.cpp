#include "core/game_helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hex {
namespace {

struct FormatCase {
  double value;
  const char* text;
};

class NumberTextTest : public ::testing::Test {
 protected:
  void TearDown() override { GameHelper::SetNumberLocale(",", "."); }
};

TEST_F(NumberTextTest, PriceFormatScalesByThousandsFromHalfAnOrderBelow) {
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
  double x = std::pow(10.0, 2.5);
  while (std::log10(x) < 2.5) x = std::nextafter(x, INFINITY);
  while (std::log10(x) > 2.5) x = std::nextafter(x, 0.0);
  ASSERT_EQ(std::log10(x), 2.5);
  EXPECT_EQ(GameHelper::PriceFormat(x), "316");  // exponent 2, no suffix

  double y = std::pow(10.0, 3.5);
  if (std::log10(y) == 3.5) {
    EXPECT_EQ(GameHelper::PriceFormat(y), "3.16k");  // exponent 4
  }
}

TEST_F(NumberTextTest, PriceFormatPerSecKeepsTheSignAndOneDecimal) {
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
  EXPECT_EQ(GameHelper::FormatNumber(0.125, 2), "0.12");
  EXPECT_EQ(GameHelper::FormatNumber(0.375, 2), "0.38");
  EXPECT_EQ(GameHelper::FormatNumber(1.005, 2), "1.00");  // just below the half in binary
  EXPECT_EQ(GameHelper::FormatNumber(1234567.25, 1), "1,234,567.2");
}

}  // namespace
}  // namespace hex
