/*
 * Turns a float or double into text with snprintf and copies it into the caller's range. Without a
 * precision, digits are added in scientific form until the text reads back as the same value, and
 * the fixed form is usually rearranged from those digits. With a precision, printf's own rounding
 * decides. NaN and infinities are answered before either path, since the digit code expects a
 * mantissa and an exponent.
 */
#include "platform/number_chars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace hex {
namespace {

// Parsing in the value's own type matters: "0.1" read as a float equals 0.1f, but read as a double
// it does not.
template <class T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

std::string Printed(const char* format, int precision, double value) {
  char buffer[512];
  int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// "%.Ne" with the fewest digits that read back as `value`.
template <class T>
std::string ShortestScientific(T value) {
  // Nine significant digits identify any float and 17 any double. Precision counts only those
  // after the point, so the loop ends at 8 or 16.
  constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  std::string text;
  for (int precision = 0; precision < kMostDigits; ++precision) {
    text = Printed("%.*e", precision, value);
    if (ReadBack<T>(text.c_str()) == value) break;
  }
  return text;
}

int ExponentOf(const std::string& scientific) {
  return std::atoi(scientific.c_str() + scientific.find('e') + 1);
}

// The same digits written without an exponent. A whole number that needs more digits than these is
// written exactly instead, as to_chars does, rather than padded with zeros it does not have.
std::string FixedFromScientific(const std::string& scientific, double value) {
  bool negative = scientific[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; scientific[i] != 'e'; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  int exponent = ExponentOf(scientific);
  std::string out = negative ? "-" : "";
  // 1.5e-05 has digits 15 and exponent -5: four zeros follow the point, giving 0.000015.
  if (exponent < 0) return out + "0." + std::string(-exponent - 1, '0') + digits;
  size_t whole = static_cast<size_t>(exponent) + 1;
  // 1e+23 has one digit for 24 places, so printf writes the stored value in full.
  if (digits.size() < whole) return Printed("%.*f", 0, value);
  if (digits.size() == whole) return out + digits;
  // 1.25e+01 has digits 125 and two whole places, giving 12.5.
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// An empty result means an ordinary number. The sign of a NaN needs signbit, because comparing it
// with zero is false either way.
std::string SpecialText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return "";
}

// Without a format the shorter of the two forms (the fixed one on a tie); the general format chooses as
// printf's %g does at its default precision of six.
template <class T>
std::string ShortestText(T value, std::optional<std::chars_format> format) {
  if (std::string special = SpecialText(value); !special.empty()) return special;
  std::string scientific = ShortestScientific(value);
  if (format == std::chars_format::scientific) return scientific;
  std::string fixed = FixedFromScientific(scientific, value);
  if (format == std::chars_format::fixed) return fixed;
  if (format == std::chars_format::general) {
    int exponent = ExponentOf(scientific);
    // 100000 has exponent 5 and stays fixed; 1000000 has exponent 6 and becomes 1e+06.
    return exponent < -4 || exponent >= 6 ? scientific : fixed;
  }
  // 10000 ties with 1e+04 at five characters and stays fixed; 100000 loses to 1e+05.
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string PreciseText(double value, std::chars_format format, int precision) {
  if (std::string special = SpecialText(value); !special.empty()) return special;
  if (format == std::chars_format::fixed) return Printed("%.*f", precision, value);
  if (format == std::chars_format::scientific) return Printed("%.*e", precision, value);
  return Printed("%.*g", precision, value);
}

// Text that does not fit leaves the range untouched. No terminating zero is written, so callers
// must use the returned pointer as the end.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result PrintfToChars(char* first, char* last, double value) {
  return Put(first, last, ShortestText(value, std::nullopt));
}
std::to_chars_result PrintfToChars(char* first, char* last, float value) {
  // T stays float here, so the search stops at the digits a float needs.
  return Put(first, last, ShortestText(value, std::nullopt));
}
std::to_chars_result PrintfToChars(char* first, char* last, double value, std::chars_format format) {
  return Put(first, last, ShortestText(value, format));
}
std::to_chars_result PrintfToChars(char* first, char* last, float value, std::chars_format format) {
  return Put(first, last, ShortestText(value, format));
}
std::to_chars_result PrintfToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
  return Put(first, last, PreciseText(value, format, precision));
}
std::to_chars_result PrintfToChars(char* first, char* last, float value, std::chars_format format,
                                   int precision) {
  // Widening a float to double is exact, so the printed digits are the float's own.
  return Put(first, last, PreciseText(value, format, precision));
}

}  // namespace hex
