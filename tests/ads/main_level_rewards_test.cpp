// The main level's reward content: every field the reward side needs is bound, the entries start hidden,
// and the buttons reach their operations.
#include "ads/ad_manager.h"
#include "ads/chest_ads.h"
#include "core/player_data.h"
#include "main_level_fixture.h"
#include "platform/button.h"
#include "platform/rich_text.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

// Works on the level that MainLevelFixture supplies and looks the HUD and the ad manager up once
// per test. Both pointers refer to objects of that level, so they must not be used once the base
// class has torn it down.
class MainLevelRewardsTest : public MainLevelFixture {
 protected:
  void SetUp() override {
    MainLevelFixture::SetUp();
    // One frame runs before the lookups, so each test sees the level after its first step and not
    // as it was just built.
    world_.Step(0.1f);
    hud_ = world_.FindObjectOfType<UIController>(true);
    ads_ = world_.FindObjectOfType<ADManager>(true);
    ASSERT_TRUE(hud_);
    ASSERT_TRUE(ads_);
  }
  void TearDown() override {
    // The reference is static and would outlive this test, so it is cleared before the base class
    // takes the level down.
    PlayerData::playerData.Reset();
    MainLevelFixture::TearDown();
  }
  // Takes the full path from the root of the level. The object must exist and carry a Button,
  // because both are dereferenced.
  Button& ButtonAt(const char* path) {
    GameObject* object = world_.Find(path);
    EXPECT_TRUE(object) << path;
    return *object->GetComponent<Button>();
  }

  UIController* hud_ = nullptr;
  ADManager* ads_ = nullptr;
};

TEST_F(MainLevelRewardsTest, EveryObjectAndLabelOfTheRewardSideIsBoundAndTheEntriesStartHidden) {
  // The list holds addresses of the HUD's own references, so what is checked is the binding in the
  // level's content and not a copy of it.
  for (const Ref<GameObject>* entry :
       {&hud_->addMoneyBtn, &hud_->addFoodBtn, &hud_->addWoodBtn, &hud_->addStoneBtn, &hud_->speedUpPanel,
        &hud_->upgadeBtn, &hud_->resourcesMiningPanel}) {
    // An assertion that ends the test, because the next line follows the reference.
    ASSERT_TRUE(*entry);
    EXPECT_FALSE((*entry)->ActiveSelf()) << (*entry)->Path();
  }
  for (const Ref<GameObject>* object :
       {&hud_->rewardPanel, &hud_->chestRewardPanel, &hud_->buttonSpeedUp, &hud_->icon2SpeedUp,
        &hud_->textWrapSpeedUp, &hud_->timerWrapSpeedUp, &hud_->buttonResourcesMining,
        &hud_->icon2ResourcesMining, &hud_->textWrapResourcesMining, &hud_->timerWrapResourcesMining})
    EXPECT_TRUE(*object);
  for (const Ref<RichText>* label :
       {&hud_->titleRewardPanel, &hud_->descriptionRewardPanel, &hud_->countRewardPanel,
        &hud_->textTimeSpeedUp, &hud_->textTimerSpeedUp, &hud_->countChestRewardPanel,
        &hud_->textTimeResourcesMining, &hud_->textTimerResourcesMining})
    EXPECT_TRUE(*label);
  EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
  EXPECT_FALSE(hud_->chestRewardPanel->ActiveSelf());
  EXPECT_FALSE(hud_->timerWrapSpeedUp->ActiveSelf());
  // These are the lengths of the first boosts in minutes, and the two labels below must show the
  // same 3 and 1 before any boost has run.
  EXPECT_EQ(hud_->countRewardSpeedUpFinal, 3);
  EXPECT_EQ(hud_->countRewardResourcesMiningFinal, 1);
  EXPECT_EQ(hud_->textTimeSpeedUp->text, "3 min");
  EXPECT_EQ(hud_->textTimeResourcesMining->text, "1 min");
  EXPECT_EQ(ads_->uIController, hud_);
  EXPECT_LE(ads_->minTimeToChest, ads_->maxTimeToChest);
  EXPECT_GT(ads_->maxTimeToChestDelete, 0);
}

TEST_F(MainLevelRewardsTest, TheButtonsReachTheirOffers) {
  struct Case {
    const char* path;
    const char* title;
  };
  // Each click goes through the button's own binding, so a button tied to the wrong offer shows up
  // as a wrong title. The panel is closed after each case, so that the next case proves that its
  // own button opened it.
  for (const Case& c : {Case{"Rewards/Free Money", "FREE MONEY"}, Case{"Rewards/Free Food", "FREE FOOD"},
                        Case{"Rewards/Free Wood", "FREE WOOD"}, Case{"Rewards/Free Stone", "FREE STONE"},
                        Case{"Rewards/Speed Up/Button", "TIME CONSTRACTION"},
                        Case{"Rewards/Resources Mining/Button", "RESOURCES MINING"}}) {
    SCOPED_TRACE(c.path);
    ButtonAt(c.path).Click();
    EXPECT_TRUE(hud_->rewardPanel->ActiveSelf());
    EXPECT_EQ(hud_->titleRewardPanel->text, c.title);
    ButtonAt("Rewards/Reward Panel/Card/Close").Click();
    EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
  }
}

// Pressed before the next video has loaded, the watch button keeps the panel and says it is loading; once
// the video is there it reads "Watch video" again and a press asks for it and closes the panel.
TEST_F(MainLevelRewardsTest, TheWatchButtonWaitsForTheVideoToLoad) {
  ButtonAt("Rewards/Free Money").Click();
  // The first half of the test only means something while no video is loaded.
  ASSERT_FALSE(ads_->IsRewardedReady());
  Button& watch = ButtonAt("Rewards/Reward Panel/Card/Watch");
  RichText& label = *world_.Find("Rewards/Reward Panel/Card/Watch/Label")->GetComponent<RichText>();
  EXPECT_FALSE(watch.interactable);
  EXPECT_EQ(label.text, hud_->loadingText);
  watch.Click();
  EXPECT_TRUE(hud_->rewardPanel->ActiveSelf()) << "nothing to show yet: the panel stays";

  // Waits at most 200 steps of 0.05 s, ten simulated seconds, and stops early once a video is
  // ready.
  for (int i = 0; i < 200 && !ads_->IsRewardedReady(); ++i) world_.Step(0.05f);
  ASSERT_TRUE(ads_->IsRewardedReady());
  // One more frame lets the open panel take over the ready state before its button and label are
  // read.
  world_.Step(0.05f);
  EXPECT_TRUE(watch.interactable);
  EXPECT_EQ(label.text, "Watch video");
  watch.Click();
  EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
}

TEST_F(MainLevelRewardsTest, TheChestTemplateOpensItsPanelAndTheVideoButtonAsksForTheUpgrade) {
  ASSERT_TRUE(ads_->templateChestADS);
  // With no waiting time left, the single one-second step below is enough for the chest to appear.
  ads_->randomTimeToChest = 0;
  world_.Step(1.0f);
  ASSERT_TRUE(ads_->chestADSInst) << "a plain visible tile next to the capital takes it";
  GameObject& chest = *ads_->chestADSInst;
  ASSERT_TRUE(chest.GetComponent<ChestADS>());
  chest.FindChild("Canvas/Badge")->GetComponent<Button>()->Click();
  EXPECT_TRUE(hud_->chestRewardPanel->ActiveSelf());
  ButtonAt("Rewards/Chest Panel/Card/No Thanks").Click();
  EXPECT_FALSE(hud_->chestRewardPanel->ActiveSelf());
  EXPECT_FALSE(ads_->chestADSInst);

  WorldUIController* panels = world_.FindObjectOfType<WorldUIController>(true);
  ASSERT_TRUE(panels && panels->buttonIsBuildingUpgradeADS);
  // The binding is checked as data, without a click: exactly one operation, aimed at the HUD and
  // named as the HUD's method.
  const std::vector<OperationBinding>& click = panels->buttonIsBuildingUpgradeADS->onClick;
  ASSERT_EQ(click.size(), 1u);
  EXPECT_EQ(click[0].target.Get(), hud_);
  EXPECT_EQ(click[0].operation, "ButtonRewardUpgrade");
}

}  // namespace
}  // namespace hex
