#include "core/game_helper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/singleton.h"
#include "platform/number_chars.h"

namespace hex {

namespace {

struct NumberLocale {
  std::string group = ",";
  std::string decimal = ".";
};

NumberLocale& Locale() {
  static NumberLocale locale;
  return locale;
}

constexpr std::array<const char*, 11> kSuffixes = {"",   "k",  "m",  "b",  "t", "qa",
                                                   "qi", "sx", "sp", "oc", "no"};
constexpr int kLastScale = 10;

// The thousands exponent of `x` (log10 rounded half to even, then divided by 3 towards zero); values
// without a logarithm give 0 when negative and an out-of-range exponent otherwise.
int ThousandsExponent(double x) {
  double e = std::log10(x);
  if (std::isnan(e)) return 0;
  if (std::isinf(e)) return -1;
  double r = std::nearbyint(e);  // the default rounding mode ties to even
  return static_cast<int>(static_cast<long long>(r) / 3);
}

struct Scaled {
  int k;         // the row of the suffix table
  double value;  // x divided by 10 to the power 3k
};

// Nothing for values the texts show as "0": no number, or a thousands exponent outside the table.
std::optional<Scaled> ScaleByThousands(double x) {
  if (std::isnan(x)) return std::nullopt;
  int k = ThousandsExponent(x);
  if (k < 0 || k > kLastScale) return std::nullopt;
  return Scaled{k, x / std::pow(10.0, 3 * k)};
}

std::string GroupDigits(std::string_view digits) {
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += Locale().group;
    grouped += digits[i];
  }
  return grouped;
}

// The significant digits of a finite value and its decimal exponent: 0.0125 is "125" and -2.
struct Significand {
  bool negative = false;
  std::string digits;  // no trailing zeros; "0" for zero
  int exponent = 0;
};

// Reads the scientific text of std::to_chars ("1.250000e-02", "1e+15").
Significand ReadScientific(std::string_view text, bool negative) {
  Significand s;
  s.negative = negative;
  const size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') s.digits += c;
  std::from_chars(text.data() + e + 2, text.data() + text.size(), s.exponent);
  if (text[e + 1] == '-') s.exponent = -s.exponent;
  const size_t last = s.digits.find_last_not_of('0');
  s.digits.erase(last == std::string::npos ? 1 : last + 1);
  return s;
}

// A value that to_chars cannot write in digits, with the signs of zero dropped as in every number text.
std::optional<std::string> SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";
  return std::nullopt;
}

template <class T>
Significand Digits(T value, std::optional<int> precision) {
  char buffer[64];
  const T magnitude = std::fabs(value);
  auto result = precision ? ToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    *precision - 1)
                          : ToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  return ReadScientific(std::string_view(buffer, result.ptr - buffer), value < 0);
}

std::string ExponentText(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) digits.insert(0, "0");
  return (exponent < 0 ? "E-" : "E+") + digits;
}

// Written out while -5 < exponent < fixedDigits, in exponent form otherwise.
std::string GeneralText(const Significand& s, int fixedDigits, const std::string& decimal) {
  std::string out = s.negative ? "-" : "";
  const std::string& d = s.digits;
  if (s.exponent >= fixedDigits || s.exponent < -4) {
    out += d.substr(0, 1);
    if (d.size() > 1) out += decimal + d.substr(1);
    return out + ExponentText(s.exponent);
  }
  if (s.exponent < 0) return out + "0" + decimal + std::string(-s.exponent - 1, '0') + d;
  const size_t whole = static_cast<size_t>(s.exponent) + 1;
  if (d.size() <= whole) return out + d + std::string(whole - d.size(), '0');
  return out + d.substr(0, whole) + decimal + d.substr(whole);
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleFixedDigits = 15;

std::string FloatGeneralText(float value, const std::string& decimal) {
  if (auto special = SpecialText(value)) return *special;
  return GeneralText(Digits(value, kFloatDigits), kFloatDigits, decimal);
}

}  // namespace

void GameHelper::Fields(FieldVisitor& v) {
  v.State("speedUpConstractionEnable", speedUpConstractionEnable);
  v.State("resourcesMiningEnable", resourcesMiningEnable);
}

void GameHelper::Awake() {
  ClaimSingleton(gameHelper, this);
}

void GameHelper::OnDestroy() {
  ReleaseSingleton(gameHelper, this);
}

void GameHelper::SetNumberLocale(std::string groupSeparator, std::string decimalSeparator) {
  Locale().group = std::move(groupSeparator);
  Locale().decimal = std::move(decimalSeparator);
}

std::string GameHelper::FormatNumber(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Fixed notation of the exact binary value, ties to even: 2.5 gives 2, 0.125 gives 0.12.
  char buffer[400];
  auto result = ToChars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
  std::string_view text(buffer, result.ptr - buffer);
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string out = GroupDigits(whole);
  if (point != std::string_view::npos) out += Locale().decimal + std::string(text.substr(point + 1));
  bool allZero = text.find_first_not_of("0.") == std::string_view::npos;
  if (value < 0 && !allZero) out.insert(0, "-");
  return out;
}

float GameHelper::Round(float value) {
  return std::nearbyint(value);  // the rounding mode is never changed: halves go to even
}

std::string GameHelper::PriceFormat(double _price) {
  std::optional<Scaled> scaled = ScaleByThousands(_price);
  if (!scaled) return "0";
  return FormatNumber(scaled->value, scaled->k == 0 ? 0 : 2) + kSuffixes[scaled->k];
}

std::string GameHelper::PriceFormatPerSec(double _price) {
  std::optional<Scaled> scaled = ScaleByThousands(std::fabs(_price));
  if (!scaled) return "0";
  return (_price < 0 ? "-" : "") + FormatNumber(scaled->value, 1) + kSuffixes[scaled->k];
}

std::string GameHelper::GeneralFormat(float value) {
  return FloatGeneralText(value, Locale().decimal);
}

std::string GameHelper::FormatN1(double value) {
  return FormatNumber(value, 1);
}

std::string GameHelper::AnalyticsFormat(float value) {
  return FloatGeneralText(value, ".");
}

std::string GameHelper::AnalyticsFormat(double value) {
  if (auto special = SpecialText(value)) return *special;
  const Significand s = Digits(value, std::nullopt);
  return GeneralText(s, std::max(kDoubleFixedDigits, static_cast<int>(s.digits.size())), ".");
}

}  // namespace hex
