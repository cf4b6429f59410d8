// The browser build writes floating-point numbers through printf; here it is held to std::to_chars, digit
// for digit, over hand-picked edges and many random numbers.
#include "platform/number_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace hex {
namespace {

// One way of calling to_chars. An empty format means the plain shortest form, and a precision may
// be given only together with a format.
struct Form {
  std::optional<std::chars_format> format;
  std::optional<int> precision;
};

const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = {
      {std::nullopt, std::nullopt},
      {std::chars_format::scientific, std::nullopt},
      {std::chars_format::fixed, std::nullopt},
      {std::chars_format::general, std::nullopt},
      {std::chars_format::fixed, 0},
      {std::chars_format::fixed, 3},
      {std::chars_format::scientific, 0},
      {std::chars_format::scientific, 6},
      {std::chars_format::general, 4},
  };
  return forms;
}

// Picks the overload by what the form holds. Precision is looked at first and then reads the
// format as well, so a form with a precision alone would read an empty optional.
template <class T, class Convert>
std::string Text(T value, const Form& form, Convert convert) {
  // Fixed notation needs the room: the largest double has 309 digits before the point, and the
  // smallest has 324 places after it.
  char buffer[512];
  std::to_chars_result result =
      form.precision ? convert(buffer, buffer + sizeof buffer, value, *form.format, *form.precision)
      : form.format  ? convert(buffer, buffer + sizeof buffer, value, *form.format)
                     : convert(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
  return std::string(buffer, result.ptr);
}

template <class T>
void ExpectSameAsStandard(T value) {
  for (const Form& form : Forms()) {
    // Both functions are overloaded and cannot be passed by name, so a generic lambda leaves the
    // choice to each call.
    std::string standard = Text(value, form, [](auto... a) { return std::to_chars(a...); });
    std::string printf = Text(value, form, [](auto... a) { return PrintfToChars(a...); });
    // In the message, format 0 or precision -1 means that none was given. A failure ends the check
    // of this value only, and the callers go on to the next.
    ASSERT_EQ(printf, standard) << "value " << standard << ", form "
                                << static_cast<int>(form.format.value_or(std::chars_format{}))
                                << " precision " << form.precision.value_or(-1);
  }
}

template <class T>
std::vector<T> Edges() {
  using Limits = std::numeric_limits<T>;
  // The float literals are useful for double as well: 0.1f widened to double needs 17 digits,
  // 0.10000000149011612. Negative zero must keep its sign, and 2.5 at precision 0 is an exact tie
  // that both writers must round alike.
  return {0,
          -0.0f,
          1,
          -1,
          0.1f,
          2.5f,
          1e-5f,
          123456789.0f,
          1e20f,
          3e-7,
          0.3f,
          1e15f,
          5e-5f,
          Limits::max(),
          Limits::min(),
          Limits::denorm_min(),
          Limits::lowest(),
          Limits::infinity(),
          -Limits::infinity(),
          100,
          1234.5f,
          0.125f};
}

TEST(NumberCharsTest, EdgesReadAsTheStandardWritesThem) {
  for (double value : Edges<double>()) ExpectSameAsStandard(value);
  for (float value : Edges<float>()) ExpectSameAsStandard(value);
  ExpectSameAsStandard(1.0 / 3);
  ExpectSameAsStandard(2.0 / 3 * 1e300);
}

TEST(NumberCharsTest, RandomNumbersReadAsTheStandardWritesThem) {
  // The fixed seed repeats the same numbers on every run, so a failure can be reproduced.
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> exponent(-40, 40);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 3000; ++i) {
    // Drawing the exponent evenly gives tiny and huge numbers equal weight; drawing the value
    // itself evenly would yield almost only huge ones.
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    ExpectSameAsStandard(value);
    ExpectSameAsStandard(static_cast<float>(value));
  }
}

TEST(NumberCharsTest, TooSmallABufferIsSaidSo) {
  char buffer[3];
  // 12345 needs five characters and the buffer holds three.
  EXPECT_EQ(PrintfToChars(buffer, buffer + sizeof buffer, 12345.0).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace hex
