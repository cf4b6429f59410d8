#include "core/game_helper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/singleton.h"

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
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
  std::string_view text(buffer, result.ptr - buffer);
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string out = GroupDigits(whole);
  if (point != std::string_view::npos) out += Locale().decimal + std::string(text.substr(point + 1));
  bool allZero = text.find_first_not_of("0.") == std::string_view::npos;
  if (value < 0 && !allZero) out.insert(0, "-");
  return out;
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

}  // namespace hex
