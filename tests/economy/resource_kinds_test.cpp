// Each stock kind goes through the debug command, the ledger and the HUD into its own stock and its own
// label, under its own icon; a kind mixed up with another in any of them shows in the wrong label.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy_fixture.h"
#include "platform/icon_set.h"
#include "platform/rich_text.h"
#include "ui/stocks_display.h"

namespace hex::test {
namespace {

using TR = TypeResource;

constexpr TR kStockTypes[] = {TR::Money, TR::Food, TR::Wood, TR::Stone};

class ResourceKindsTest : public EconomyTest {
 protected:
  void ConfigureEconomy() override {
    GameObject* hud = world_->CreateObject("Hud");
    display_ = hud->AddComponent<StocksDisplay>();
    for (auto [type, label] :
         {std::pair{TR::Money, &StocksDisplay::textMoney}, std::pair{TR::Food, &StocksDisplay::textFood},
          std::pair{TR::Wood, &StocksDisplay::textWood}, std::pair{TR::Stone, &StocksDisplay::textStone}}) {
      RichText* text = world_->CreateObject(TypeResourceName(type), hud)->AddComponent<RichText>();
      display_->*label = text;
      labels_[type] = text;
    }
  }

  // The label text of every kind after a frame of the HUD.
  std::map<TR, std::string> Hud() {
    world_->Step(kFrame);
    std::map<TR, std::string> texts;
    for (auto [type, label] : labels_) texts[type] = label->text;
    return texts;
  }
  static std::string Label(TR type, const std::string& amount) {
    return std::string("<sprite name=") + TypeResourceName(type) + "> " + amount;
  }
  // The expected HUD when only `filled` holds `amount` and every other stock is empty.
  static std::map<TR, std::string> HudWithOnly(TR filled, const std::string& amount) {
    std::map<TR, std::string> texts;
    for (TR type : kStockTypes) texts[type] = Label(type, type == filled ? amount : "0");
    return texts;
  }
  static std::map<TR, std::string> EmptyHud() { return HudWithOnly(TR::Default, ""); }
  void EmptyStocks() { player_->money = player_->food = player_->wood = player_->stone = 0; }

  StocksDisplay* display_ = nullptr;
  std::map<TR, RichText*> labels_;
};

TEST_F(ResourceKindsTest, TheDebugAmountOfAKindShowsOnlyInItsOwnLabel) {
  for (TR type : kStockTypes) {
    EmptyStocks();
    player_->DebugAddResource(TypeResourceName(type));
    EXPECT_EQ(Hud(), HudWithOnly(type, "1.00t")) << TypeResourceName(type);
  }
}

TEST_F(ResourceKindsTest, KindsWithoutAStockChangeNothingThroughTheDebugCommand) {
  EmptyStocks();
  for (TR type : {TR::People, TR::NumberEra, TR::Default}) player_->DebugAddResource(TypeResourceName(type));
  EXPECT_EQ(Hud(), EmptyHud());
}

TEST_F(ResourceKindsTest, EachLabelsIconIsInTheIconSet) {
  for (auto [type, text] : Hud()) {
    const std::vector<TextRun> runs = ParseRichText(text);
    ASSERT_FALSE(runs.empty()) << text;
    EXPECT_EQ(runs.front().kind, TextRunKind::Icon) << text;
    EXPECT_TRUE(IconSet::Default().Contains(runs.front().icon)) << text;
  }
}

// Distinct amounts per kind, so a production or a consumption booked to the wrong total shows.
TEST_F(ResourceKindsTest, ProductionAndConsumptionOfEachKindReachOnlyItsOwnStock) {
  EmptyStocks();
  Place({.name = "Mill",
         .extraction = {{TR::Money, 10}, {TR::Food, 200}, {TR::Wood, 3000}, {TR::Stone, 50000}},
         .consumption = {{TR::Money, 4}, {TR::Food, 30}, {TR::Wood, 1500}, {TR::Stone, 20000}}});
  ledger_->ProductionStep();
  EXPECT_EQ(Hud(), (std::map<TR, std::string>{{TR::Money, Label(TR::Money, "6")},
                                              {TR::Food, Label(TR::Food, "170")},
                                              {TR::Wood, Label(TR::Wood, "1.50k")},
                                              {TR::Stone, Label(TR::Stone, "30.00k")}}));
}

}  // namespace
}  // namespace hex::test
