#pragma once
// Number texts for amounts, prices and rates, and the two boost flags of the reward timers.
#include <string>

#include "platform/component.h"

namespace hex {

class GameHelper : public Component {
  HEX_COMPONENT(GameHelper);

 public:
  static inline Ref<GameHelper> gameHelper;

  bool speedUpConstractionEnable = false;  // constructions run kSpeedUpConstraction times as fast
  static constexpr float kSpeedUpConstraction = 3;
  bool resourcesMiningEnable = false;  // production steps add twice the net amounts

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // The game's rounding to a whole number: the nearest, a value halfway going to the even neighbour.
  static float Round(float value);
  // Amounts and prices scaled by a power of a thousand with a suffix: 70, 0.32k, 1.50m.
  static std::string PriceFormat(double _price);
  // Signed rates with one decimal: -2.5k, 12.3.
  static std::string PriceFormatPerSec(double _price);

  // Separators of the number formats; English (',' and '.') until set.
  static void SetNumberLocale(std::string groupSeparator, std::string decimalSeparator);
  // `value` with exactly `decimals` decimals, rounded half to even, digits grouped by thousands.
  static std::string FormatNumber(double value, int decimals);

  // The general text of a single-precision value: at most 7 significant digits (the exact value rounded
  // half to even), no grouping, no trailing zeros: 0.1, 2.5, 1234567. With e the decimal exponent after
  // that rounding, the digits are written out while -5 < e < 7, and as mantissa, "E", sign and at least
  // two exponent digits otherwise: 1.234568E+07, 1E-05.
  static std::string GeneralFormat(float value);
  // Digits grouped by thousands and exactly one decimal, rounded half to even: 1,234.6, 0.0, -1,234.2.
  static std::string FormatN1(double value);
  // Analytics parameters: the same texts with "." whatever the locale, never grouped. A float as its
  // general text; a double as its shortest text that reads back to the same double, written out unless
  // e reaches the larger of 15 and its digit count, or is below -4: 1000000000000, 0.1, 1E+15.
  static std::string AnalyticsFormat(float value);
  static std::string AnalyticsFormat(double value);
};

}  // namespace hex
