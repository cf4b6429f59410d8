#pragma once
// Number texts for amounts, prices and rates, and the two boost flags of the reward timers.
#include <string>

#include "platform/component.h"

namespace hex {

class GameHelper : public Component {
  HEX_COMPONENT(GameHelper);

 public:
  static inline Ref<GameHelper> gameHelper;

  bool speedUpConstractionEnable = false;  // constructions run three times as fast
  bool resourcesMiningEnable = false;      // production steps add twice the net amounts

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // Amounts and prices scaled by a power of a thousand with a suffix: 70, 0.32k, 1.50m.
  static std::string PriceFormat(double _price);
  // Signed rates with one decimal: -2.5k, 12.3.
  static std::string PriceFormatPerSec(double _price);

  // Separators of the number formats; English (',' and '.') until set.
  static void SetNumberLocale(std::string groupSeparator, std::string decimalSeparator);
  // `value` with exactly `decimals` decimals, rounded half to even, digits grouped by thousands.
  static std::string FormatNumber(double value, int decimals);
};

}  // namespace hex
