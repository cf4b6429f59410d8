/*
 * Runs the HUD: stock counters, build and research menus, reward offers and timed boosts. Start
 * makes the cards from their records and subscribes to the economy's events. Opening a menu raises
 * a flag that lets CheckNeedResource recheck and lock the cards, until CloseAllMenu clears it. A
 * reward takes three steps: an Open method works out the amount and sets a flag, the watch button
 * requests the video for that flag, and a Collect method pays the stored amount. Boost countdowns
 * run in FixedUpdate and share their on/off flags with GameHelper.
 */
#include "ui/ui_controller.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "core/building_kinds.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "core/study_data.h"
#include "core/tile_resource.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "map/tile_links.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/camera.h"  // DragCamera declares its fields inline and needs Camera complete
#include "platform/camera_gestures.h"
#include "platform/rich_text.h"
#include "platform/scroll_view.h"
#include "platform/tween_service.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/ui_text.h"
#include "ui/world_ui_controller.h"

namespace hex {

namespace {

// The lambda runs when this file's statics are initialised and gives TileLinks its hook into the
// HUD. The bool only provides something to initialise and is not read, hence maybe_unused.
[[maybe_unused]] const bool kTilesReachTheHud = [] {
  TileLinks::showRVBlock = [](UIController& ui) {
    if (ui.aDManager) ui.aDManager->ShowRVBlock();
  };
  return true;
}();

constexpr float kMiracleSetupSeconds = 0.1f;
constexpr float kLoadingSeconds = 1.0f;

// The tutorial holds the cards' locks in its early stages: the no-resource cards follow the era only from
// stage 8 on, the research cards from stage 6 on.
constexpr int kBuildingEraLocksFromStage = 8;
constexpr int kResearchEraLocksFromStage = 6;
// Stages 4 to 6 teach building a house, stage 5 the first research, stage 8 one more.
constexpr int kHouseFirstStage = 4;
// The House stays buyable through the Miracle's stage, whose people come from Houses.
constexpr int kHouseLastStage = 7;
constexpr int kFirstResearchStage = 5;
constexpr int kFirstResearch = PlayerData::kFirstResearchTutorial;
constexpr int kSecondResearchStage = 8;
constexpr int kSecondResearch = PlayerData::kSecondResearchTutorial;

// One terrain group of the build menu.
struct BuildingGroup {
  TileResource terrain;
  // These are references into the UIController: pushing onto `cards` fills the controller's own
  // vector, and a group must not outlive the controller it was made from.
  Ref<GameObject>& panel;
  Ref<GameObject>& wrap;
  std::vector<Ref<BuildingData>>& records;
  std::vector<Ref<BuildingBuyUIController>>& cards;
};

// The six groups in the order of the menu: no resource, wood, stone, lake, animals, oil.
std::array<BuildingGroup, 6> BuildingGroups(UIController& ui) {
  // Card creation, set-up, lock checks, opening and closing all loop over these rows, so a terrain
  // without a row would get no cards and no panel.
  return {{
      {TileResource::Default, ui.notResorceBuildings, ui.wrapNotResorceBuildings, ui.buildingDatasNRB,
       ui.buildingBuyUIControllersNRB},
      {TileResource::Wood, ui.woodResorceBuildings, ui.wrapWoodResorceBuildings, ui.buildingDatasWRB,
       ui.buildingBuyUIControllersWRB},
      {TileResource::Stone, ui.stoneResorceBuildings, ui.wrapStoneResorceBuildings, ui.buildingDatasSRB,
       ui.buildingBuyUIControllersSRB},
      {TileResource::Lake, ui.lakeResorceBuildings, ui.wrapLakeResorceBuildings, ui.buildingDatasLRB,
       ui.buildingBuyUIControllersLRB},
      {TileResource::Animals, ui.animalsResorceBuildings, ui.wrapAnimalsResorceBuildings, ui.buildingDatasARB,
       ui.buildingBuyUIControllersARB},
      {TileResource::Oil, ui.oilResorceBuildings, ui.wrapOilResorceBuildings, ui.buildingDatasORB,
       ui.buildingBuyUIControllersORB},
  }};
}

// Cards are named after their records ("House Card", "Sharper saws Card"), so scripts and tests find one.
std::string CardName(const BuildingData& record) {
  return record.nameBuilding + " Card";
}
std::string CardName(const StudyData& record) {
  return record.nameStudy + " Card";
}

// Every opening of a group starts at the top of its list, where the first card is, unless the list is held
// still (the tutorial keeps the card it teaches in view).
void ScrollToFirstCard(const Ref<GameObject>& panel) {
  ScrollView* list = panel ? panel->GetComponentInChildren<ScrollView>(true) : nullptr;
  if (list && list->scrollingEnabled) list->ScrollToStart();
}

std::string RateText(double rate) {
  return "(" + GameHelper::PriceFormatPerSec(rate) + "/s)";
}

// A copy of the card template placed where `wrap` is, under it, at its own scale.
template <class Card>
Card* CreateCard(World& world, GameObject& cardTemplate, GameObject& wrap) {
  const Transform& at = wrap.GetTransform();
  GameObject* card = world.Instantiate(cardTemplate, at.Position(), at.Rotation());
  card->SetParent(&wrap, true);
  // Set after the parenting, so that whatever the parenting made of the local scale is
  // overwritten.
  card->GetTransform().SetLocalScale(Vec3::One());
  return card->GetComponent<Card>();
}

// What decides the cards' locks this frame.
struct LockRules {
  bool finished = false;
  int stage = 0;
  float era = 0;
};

// Taken once per check, so that every card in that pass is judged by the same stage and era.
LockRules CurrentLockRules(const PlayerData& player) {
  LockRules rules;
  rules.finished = player.compliteAllTutorial;
  rules.era = player.numberEra;
  rules.stage = player.TutorialStage();
  return rules;
}

// A card of a later era than the player's is locked.
template <class Card>
void LockByEra(Card& card, float recordEra, float era) {
  // A card of the player's own era is open: with the player in era 2, records of era 1 and 2 are
  // enabled and one of era 3 is locked.
  card.EnableButtonBuilding(!(recordEra > era));
}

// The order matters, as each later rule overrides the earlier ones. With the tutorial unfinished
// at stage 5, the era rule is skipped (5 is below 8), the House is enabled, and the other cards
// keep the lock state they already had. From stage 8 the era alone decides, for the House as well.
void CheckNoResourceCard(BuildingBuyUIController& card, const LockRules& rules) {
  card.CheckBuy();
  const BuildingData* record = card.buildingData.Get();
  if (!record) return;
  if (rules.finished || rules.stage >= kBuildingEraLocksFromStage)
    LockByEra(card, record->numberEraBuilding, rules.era);
  if (rules.stage >= kHouseFirstStage && rules.stage <= kHouseLastStage &&
      record->nameBuilding == kinds::kHouse)
    card.EnableButtonBuilding(true);
  // Held by the tutorial means locked although the era is reached. With the player in era 2, a
  // locked record of era 1 gives true; one of era 3 gives false, because its era explains the
  // lock.
  card.ShowLockedByTutorial(!card.enableButtonBuilding && !(record->numberEraBuilding > rules.era));
}

// Terrain cards have no tutorial rule; the era locks them at every stage.
void CheckResourceCard(BuildingBuyUIController& card, const LockRules& rules) {
  card.CheckBuy();
  if (const BuildingData* record = card.buildingData.Get())
    LockByEra(card, record->numberEraBuilding, rules.era);
}

// As with the no-resource cards, later rules win over earlier ones. Before stage 6 the era rule is
// skipped, so a card keeps its lock unless the first research is being taught and this is the card
// for it.
void CheckStudyCard(StudyBuyUIController& card, const LockRules& rules) {
  card.CheckBuy();
  const StudyData* record = card.studyData.Get();
  if (record && (rules.finished || rules.stage >= kResearchEraLocksFromStage))
    LockByEra(card, record->numberEraStudy, rules.era);
  if (rules.stage == kFirstResearchStage && card.numberStudy == kFirstResearch)
    card.EnableButtonBuilding(true);
  // Unlike the rule above, this one also locks: at this stage a study the era rule has just opened
  // is closed again unless it is the one being taught.
  if (rules.stage == kSecondResearchStage) card.EnableButtonBuilding(card.numberStudy == kSecondResearch);
  if (record) card.ShowLockedByTutorial(!card.enableButtonBuilding && !(record->numberEraStudy > rules.era));
}

// The shake that draws the eye to an idle boost's panel.
constexpr float kShakeSeconds = 1;
constexpr float kShakeStrength = 5;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

constexpr float kSecondsPerMinute = 60;
// Each speed-up lasts a minute longer than the last; each mining boost half a minute.
constexpr float kSpeedUpStepSeconds = 60;
// The same step in two units, 30 seconds and 0.5 minutes: the timer counts in seconds and the
// offer's text in minutes. Change both together, or the text will no longer match the boost's
// length.
constexpr float kMiningStepSeconds = 30;
constexpr double kMiningStepMinutes = 0.5;
// The first speed-up lasts 3 minutes: the label after the n-th names n + 3.
constexpr int kSpeedUpFirstMinutes = 3;
// The chest pays a third of each single-resource reward, all four resources together.
constexpr double kChestShare = 3;

// One offer of the reward panel. A resource offer pays a share of the ledger's rate of that stock; a boost
// offer names its length in minutes.
struct RewardOffer {
  std::string_view typeResource;
  const char* title;
  const char* description;
  bool UIController::*flag;
  TypeResource resource;          // Default for a boost
  double UIController::*minutes;  // a boost's length; null for a resource
};

// The first string is the key OpenRewardPanel compares exactly, so its spelling must agree with
// what callers pass; the next two are shown to the player. A row with a minutes field is treated
// as a boost, and one without as a resource.
constexpr RewardOffer kRewardOffers[] = {
    {"SpeedUp Constraction", "TIME CONSTRACTION", "Reduce construction time by 3 times by",
     &UIController::rewardPanelSpeedUpConstractionOpen, TypeResource::Default,
     &UIController::countRewardSpeedUpFinal},
    {"Money", "FREE MONEY", "You can get more money by watching ads", &UIController::rewardPanelMoneyOpen,
     TypeResource::Money, nullptr},
    {"Food", "FREE FOOD", "You can get more food by watching ads", &UIController::rewardPanelFoodOpen,
     TypeResource::Food, nullptr},
    {"Wood", "FREE WOOD", "You can get more wood by watching ads", &UIController::rewardPanelWoodOpen,
     TypeResource::Wood, nullptr},
    {"Stone", "FREE STONE", "You can get more stone by watching ads", &UIController::rewardPanelStoneOpen,
     TypeResource::Stone, nullptr},
    {"Resources Mining", "RESOURCES MINING", "Increase the resources mining by 2 times by",
     &UIController::rewardPanelResourcesMiningOpen, TypeResource::Default,
     &UIController::countRewardResourcesMiningFinal},
};

// The watch button asks for the video of each open offer, in this order.
struct WatchRequest {
  bool UIController::*flag;
  void (ADManager::*request)();
};

// The upgrade flag has no row here, because ButtonRewardUpgrade asks for its video directly.
constexpr WatchRequest kWatchRequests[] = {
    {&UIController::rewardPanelSpeedUpConstractionOpen, &ADManager::SpeedUpConstractionRV},
    {&UIController::rewardPanelMoneyOpen, &ADManager::GetMoneyRV},
    {&UIController::rewardPanelFoodOpen, &ADManager::GetFoodRV},
    {&UIController::rewardPanelWoodOpen, &ADManager::GetWoodRV},
    {&UIController::rewardPanelStoneOpen, &ADManager::GetStoneRV},
    {&UIController::rewardPanelChestOpen, &ADManager::ChestRV},
    {&UIController::rewardPanelResourcesMiningOpen, &ADManager::ResourcesMiningRV},
};

// CloseRewardPanels clears exactly these flags. An offer's flag left off this list would stay set
// after closing, and the next press of the watch button would ask for that video too.
constexpr bool UIController::*kRewardPanelFlags[] = {
    &UIController::rewardPanelSpeedUpConstractionOpen,
    &UIController::rewardPanelMoneyOpen,
    &UIController::rewardPanelFoodOpen,
    &UIController::rewardPanelWoodOpen,
    &UIController::rewardPanelStoneOpen,
    &UIController::rewardPanelUpgradeOpen,
    &UIController::rewardPanelChestOpen,
    &UIController::rewardPanelResourcesMiningOpen,
};

// The chest's amounts of one resource.
struct ChestShare {
  TypeResource resource;
  // `computed` is the share of the rate alone. `paid` is the same amount raised to the minimum
  // where it falls short; the label shows it and CollectRewardChest adds it to the stock.
  double UIController::*computed;
  double UIController::*paid;
};

constexpr ChestShare kChestShares[] = {
    {TypeResource::Money, &UIController::countRewardMoneyForChest,
     &UIController::countRewardFinalMoneyForChest},
    {TypeResource::Food, &UIController::countRewardFoodForChest, &UIController::countRewardFinalFoodForChest},
    {TypeResource::Wood, &UIController::countRewardWoodForChest, &UIController::countRewardFinalWoodForChest},
    {TypeResource::Stone, &UIController::countRewardStoneForChest,
     &UIController::countRewardFinalStoneForChest},
};

// Numbers the player reads as typed: 3, 1.5.
std::string PlainNumber(double value) {
  return GameHelper::GeneralFormat(static_cast<float>(value));
}

}  // namespace

void UIController::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("worldUIController", worldUIController);
  v("resourcesController", resourcesController);
  v("miracleBuyUIController", miracleBuyUIController);
  v("aDManager", aDManager);
  v("pricesController", pricesController);
  v("dragCamera", dragCamera);
  v.State("tileController", tileController);

  v("textAmountMoney", textAmountMoney);
  v("textAmountFood", textAmountFood);
  v("textAmountWood", textAmountWood);
  v("textAmountStone", textAmountStone);
  v("textPerSecMoney", textPerSecMoney);
  v("textPerSecFood", textPerSecFood);
  v("textPerSecWood", textPerSecWood);
  v("textPerSecStone", textPerSecStone);
  v("loadingWrap", loadingWrap);

  v("templateBuildingBuy", templateBuildingBuy);
  v("menuNewBuilding", menuNewBuilding);
  v("notResorceBuildings", notResorceBuildings);
  v("wrapNotResorceBuildings", wrapNotResorceBuildings);
  v("buildingDatasNRB", buildingDatasNRB);
  v.State("buildingBuyUIControllersNRB", buildingBuyUIControllersNRB);
  v("woodResorceBuildings", woodResorceBuildings);
  v("wrapWoodResorceBuildings", wrapWoodResorceBuildings);
  v("buildingDatasWRB", buildingDatasWRB);
  v.State("buildingBuyUIControllersWRB", buildingBuyUIControllersWRB);
  v("stoneResorceBuildings", stoneResorceBuildings);
  v("wrapStoneResorceBuildings", wrapStoneResorceBuildings);
  v("buildingDatasSRB", buildingDatasSRB);
  v.State("buildingBuyUIControllersSRB", buildingBuyUIControllersSRB);
  v("lakeResorceBuildings", lakeResorceBuildings);
  v("wrapLakeResorceBuildings", wrapLakeResorceBuildings);
  v("buildingDatasLRB", buildingDatasLRB);
  v.State("buildingBuyUIControllersLRB", buildingBuyUIControllersLRB);
  v("animalsResorceBuildings", animalsResorceBuildings);
  v("wrapAnimalsResorceBuildings", wrapAnimalsResorceBuildings);
  v("buildingDatasARB", buildingDatasARB);
  v.State("buildingBuyUIControllersARB", buildingBuyUIControllersARB);
  v("oilResorceBuildings", oilResorceBuildings);
  v("wrapOilResorceBuildings", wrapOilResorceBuildings);
  v("buildingDatasORB", buildingDatasORB);
  v.State("buildingBuyUIControllersORB", buildingBuyUIControllersORB);

  v("templateStudyBuy", templateStudyBuy);
  v("menuStudy", menuStudy);
  v("wrapStudy", wrapStudy);
  v.State("studyBuyUIControllers", studyBuyUIControllers);

  v.State("allUiClosed", allUiClosed);
  v.State("newBuildingShow", newBuildingShow);
  v.State("studyShow", studyShow);
  v.State("setupMiracle", setupMiracle);

  v("addMoneyBtn", addMoneyBtn);
  v("addFoodBtn", addFoodBtn);
  v("addWoodBtn", addWoodBtn);
  v("addStoneBtn", addStoneBtn);
  v("speedUpPanel", speedUpPanel);
  v("upgadeBtn", upgadeBtn);
  v("rewardPanel", rewardPanel);
  v("titleRewardPanel", titleRewardPanel);
  v("descriptionRewardPanel", descriptionRewardPanel);
  v("countRewardPanel", countRewardPanel);
  v.State("countReward", countReward);
  v.State("countRewardFinal", countRewardFinal);
  v("countRewardSpeedUpFinal", countRewardSpeedUpFinal);
  v("buttonSpeedUp", buttonSpeedUp);
  v("icon2SpeedUp", icon2SpeedUp);
  v("textWrapSpeedUp", textWrapSpeedUp);
  v("textTimeSpeedUp", textTimeSpeedUp);
  v("timerWrapSpeedUp", timerWrapSpeedUp);
  v("textTimerSpeedUp", textTimerSpeedUp);
  v("countRewardCoefficient", countRewardCoefficient);
  v("minCountRewardMoney", minCountRewardMoney);
  v("minCountRewardResource", minCountRewardResource);
  v("chestRewardPanel", chestRewardPanel);
  v("countChestRewardPanel", countChestRewardPanel);
  v("resourcesMiningPanel", resourcesMiningPanel);
  v("countRewardResourcesMiningFinal", countRewardResourcesMiningFinal);
  v("buttonResourcesMining", buttonResourcesMining);
  v("icon2ResourcesMining", icon2ResourcesMining);
  v("textWrapResourcesMining", textWrapResourcesMining);
  v("textTimeResourcesMining", textTimeResourcesMining);
  v("timerWrapResourcesMining", timerWrapResourcesMining);
  v("textTimerResourcesMining", textTimerResourcesMining);
  v.State("rewardPanelSpeedUpConstractionOpen", rewardPanelSpeedUpConstractionOpen);
  v.State("rewardPanelMoneyOpen", rewardPanelMoneyOpen);
  v.State("rewardPanelFoodOpen", rewardPanelFoodOpen);
  v.State("rewardPanelWoodOpen", rewardPanelWoodOpen);
  v.State("rewardPanelStoneOpen", rewardPanelStoneOpen);
  v.State("rewardPanelUpgradeOpen", rewardPanelUpgradeOpen);
  v.State("rewardPanelChestOpen", rewardPanelChestOpen);
  v.State("rewardPanelResourcesMiningOpen", rewardPanelResourcesMiningOpen);
  v.State("countSeeRVSpeedUpConstraction", countSeeRVSpeedUpConstraction);
  v.State("speedUpTimerDefault", speedUpTimerDefault);
  v.State("speedUpTimer", speedUpTimer);
  v.State("speedUpVibrationTimer", speedUpVibrationTimer);
  v.State("resourcesMiningTimerDefault", resourcesMiningTimerDefault);
  v.State("resourcesMiningTimer", resourcesMiningTimer);
  v.State("resourcesMiningVibrationTimer", resourcesMiningVibrationTimer);
  v.State("countRewardMoneyForChest", countRewardMoneyForChest);
  v.State("countRewardFinalMoneyForChest", countRewardFinalMoneyForChest);
  v.State("countRewardFoodForChest", countRewardFoodForChest);
  v.State("countRewardFinalFoodForChest", countRewardFinalFoodForChest);
  v.State("countRewardWoodForChest", countRewardWoodForChest);
  v.State("countRewardFinalWoodForChest", countRewardFinalWoodForChest);
  v.State("countRewardStoneForChest", countRewardStoneForChest);
  v.State("countRewardFinalStoneForChest", countRewardFinalStoneForChest);

  v("watchButtons", watchButtons);
  v("watchLabels", watchLabels);
  v("watchText", watchText);
  v("loadingText", loadingText);

  v.Operation("MenuStudyShow", [this] { MenuStudyShow(); });
  v.Operation("CloseAllMenu", [this] { CloseAllMenu(); });
  v.Operation("OpenRewardPanel", [this](const std::string& typeResource) { OpenRewardPanel(typeResource); });
  v.Operation("OpenChestRewardPanel", [this] { OpenChestRewardPanel(); });
  v.Operation("OpenRewardPanelButton", [this] { OpenRewardPanelButton(); });
  v.Operation("ButtonRewardUpgrade", [this] { ButtonRewardUpgrade(); });
  v.Operation("NoThanksChestButton", [this] { NoThanksChestButton(); });
}

void UIController::Start() {
  allUiClosed = true;
  // The Miracle is set up a moment later by a coroutine. Until that sets setupMiracle,
  // CheckNeedResource leaves the Miracle's card alone.
  StartCoroutine(SetupMiracleSettingsCor());
  SetupBuildingsCards();
  SetupStudyCards();
  auto refresh = [this] { RefreshTextUI(); };
  WorldUIController::RefreshTextUI.Subscribe(this, refresh);
  ResourcesController::RefreshTextUI.Subscribe(this, refresh);
  ResourcesController::CheckNeedResource.Subscribe(this, [this] { CheckNeedResource(); });
  // Fills the counters at once instead of leaving them until the first event arrives.
  RefreshTextUI();
  StartCoroutine(LoadingCor());
  // The handler holds a Ref rather than a bare pointer, so a call that comes after this controller
  // is gone returns false instead of reaching into it.
  GetWorld().GetUi().closeOnBack = [self = Ref<UIController>(this)] { return self && self->CloseOnBack(); };
}

void UIController::SetupBuildingsCards() {
  if (!templateBuildingBuy) return;
  for (BuildingGroup& group : BuildingGroups(*this)) {
    if (!group.wrap) continue;
    for (const Ref<BuildingData>& record : group.records) {
      auto* card = CreateCard<BuildingBuyUIController>(GetWorld(), *templateBuildingBuy, *group.wrap);
      if (!card) continue;
      // The card gets its record and controller here but is not set up yet; MenuNewBuildingShow
      // does that through SetupBuildingsSettings each time the menu opens.
      card->buildingData = record;
      card->uIController = this;
      card->GetGameObject().SetName(CardName(*record));
      group.cards.push_back(card);
    }
  }
  // Raised once, after the last group, so that listeners find every list complete. Without a card
  // template the method has already returned and nothing is raised.
  BuildingCardsCreated.Raise();
}

void UIController::SetupStudyCards() {
  PlayerData* player = PlayerData::playerData.Get();
  // The study records come from the player's data, while the building records are fields of this
  // component. If the player, the template or the wrap is missing, no research card is made.
  if (!player || !templateStudyBuy || !wrapStudy) return;
  for (const Ref<StudyData>& record : player->studyDatas) {
    auto* card = CreateCard<StudyBuyUIController>(GetWorld(), *templateStudyBuy, *wrapStudy);
    if (!card) continue;
    card->studyData = record;
    card->uIController = this;
    card->GetGameObject().SetName(CardName(*record));
    studyBuyUIControllers.push_back(card);
  }
  // A second loop, so that all the research cards exist before the first is set up. They are set
  // up here once, not on each opening as the building cards are.
  for (const Ref<StudyBuyUIController>& card : studyBuyUIControllers)
    if (card) card->StartSetup();
}

// Runs for all six groups on each opening of the build menu, so a card's StartSetup must bear
// being called again.
void UIController::SetupBuildingsSettings() {
  for (BuildingGroup& group : BuildingGroups(*this))
    for (const Ref<BuildingBuyUIController>& card : group.cards)
      if (card) card->StartSetup();
}

// True from the moment the Miracle is ready until its construction begins, and false when there is
// no Miracle controller.
bool UIController::MiracleWaitsForPlainTile() const {
  const MiracleBuyUIController* miracle = miracleBuyUIController.Get();
  return miracle && miracle->readyMiracle && !miracle->constractionMiracle;
}

void UIController::ClosePopupMiracle() {
  if (MiracleBuyUIController* miracle = miracleBuyUIController.Get()) miracle->ClosePopupMiracle();
}

void UIController::SetupMiracleSettings() {
  if (miracleBuyUIController) miracleBuyUIController->StartSetup();
}

// The two halves stand apart: the amounts need a player and the rates a resourcesController. If
// either is missing, its labels keep their old text.
void UIController::RefreshTextUI() {
  if (const PlayerData* player = PlayerData::playerData.Get()) {
    SetText(textAmountMoney, GameHelper::PriceFormat(player->money));
    SetText(textAmountFood, GameHelper::PriceFormat(player->food));
    SetText(textAmountWood, GameHelper::PriceFormat(player->wood));
    SetText(textAmountStone, GameHelper::PriceFormat(player->stone));
  }
  if (!resourcesController) return;
  // The ledger adds twice its rates while the mining boost runs, so the counters say so.
  const double factor = GameHelper::gameHelper && GameHelper::gameHelper->resourcesMiningEnable ? 2 : 1;
  SetText(textPerSecMoney, RateText(resourcesController->minedMoneyFinal * factor));
  SetText(textPerSecFood, RateText(resourcesController->minedFoodFinal * factor));
  SetText(textPerSecWood, RateText(resourcesController->minedWoodFinal * factor));
  SetText(textPerSecStone, RateText(resourcesController->minedStoneFinal * factor));
}

// Every group's cards are checked while the build menu is open, not only the group on show.
void UIController::CheckNeedResource() {
  // The Miracle is checked on every event, even with both menus closed, so this must stay above
  // the early return.
  if (setupMiracle && miracleBuyUIController) miracleBuyUIController->CheckBuy();
  if (!newBuildingShow && !studyShow) return;
  const PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  const LockRules rules = CurrentLockRules(*player);
  if (newBuildingShow) {
    for (const Ref<BuildingBuyUIController>& card : buildingBuyUIControllersNRB)
      if (card) CheckNoResourceCard(*card, rules);
    for (BuildingGroup& group : BuildingGroups(*this)) {
      // These cards were handled above under the tutorial's rules. Passing them through
      // CheckResourceCard as well would overwrite those locks with the plain era rule.
      if (group.terrain == TileResource::Default) continue;
      for (const Ref<BuildingBuyUIController>& card : group.cards)
        if (card) CheckResourceCard(*card, rules);
    }
  }
  if (studyShow)
    for (const Ref<StudyBuyUIController>& card : studyBuyUIControllers)
      if (card) CheckStudyCard(*card, rules);
}

// The menu and its terrain group show only for an open tile without a building; the rest happens in any
// case and lasts until everything is closed.
void UIController::MenuNewBuildingShow() {
  // The cards are set up before their group is shown, so they do not appear with the contents of
  // an earlier opening.
  SetupBuildingsSettings();
  allUiClosed = false;
  newBuildingShow = true;
  // tileController is read here but not set, so the caller has to point it at the tapped tile
  // first. The tile's terrain then selects the one matching group.
  if (tileController && tileController->isOpenTile && !tileController->isBuilding) {
    SetShown(menuNewBuilding, true);
    for (BuildingGroup& group : BuildingGroups(*this))
      if (group.terrain == tileController->tileResource) {
        SetShown(group.panel, true);
        ScrollToFirstCard(group.panel);
      }
  }
  if (aDManager) aDManager->ShowBanner();
  // The map stays still while a menu is up. CloseAllMenu is what enables dragging again, so every
  // way out of a menu has to go through it.
  if (dragCamera) dragCamera->SetEnabled(false);
}

void UIController::MenuStudyShow() {
  // Must come before the flags are set. Ending a selection runs CloseAllMenu, which would clear
  // studyShow and hide the menu again if it ran after them.
  if (levelController) levelController->CloseTouchingTile();
  allUiClosed = false;
  studyShow = true;
  SetShown(menuStudy, true);
  if (aDManager) aDManager->ShowBanner();
  if (dragCamera) dragCamera->SetEnabled(false);
}

// With a tile selected, ending the selection runs this once more from the start before the rest of this
// run goes on.
void UIController::CloseAllMenu() {
  // Because of that second run, each step below must bear being done twice in a row.
  newBuildingShow = false;
  studyShow = false;
  allUiClosed = true;
  SetShown(menuNewBuilding, false);
  SetShown(menuStudy, false);
  for (BuildingGroup& group : BuildingGroups(*this)) SetShown(group.panel, false);
  if (levelController) levelController->CloseTouchingTile();
  if (aDManager) aDManager->HideBanner();
  CloseRewardPanels();
  if (worldUIController) worldUIController->CloseAllWorldCanvas();
  if (dragCamera) dragCamera->SetEnabled(true);
  // Every use of CloseAllMenu gets here, including the opening of a reward panel and each payout,
  // so whether an ad is due has to be decided in the ad manager and not by the callers.
  if (aDManager) aDManager->TryShowInterAd();
}

bool UIController::CloseOnBack() {
  const bool tileSelected = levelController && levelController->selectedInst;
  // allUiClosed does not cover everything. OpenRewardPanel and OpenChestRewardPanel leave it true,
  // because they begin with CloseAllMenu, so an open reward panel is tested on its own, as is a
  // selected tile. False means there was nothing to close.
  if (allUiClosed && !newBuildingShow && !studyShow && !tileSelected && !RewardPanelOpen()) return false;
  CloseAllMenu();
  return true;
}

// Money has a minimum of its own; food, wood and stone share the other.
double UIController::LeastReward(TypeResource resource) const {
  return resource == TypeResource::Money ? minCountRewardMoney : minCountRewardResource;
}

bool UIController::RewardPanelOpen() const {
  return (rewardPanel && rewardPanel->ActiveSelf()) || (chestRewardPanel && chestRewardPanel->ActiveSelf());
}

void UIController::CloseRewardPanels() {
  SetShown(rewardPanel, false);
  SetShown(chestRewardPanel, false);
  // Only the flags are cleared. countRewardFinal and the chest's amounts stay, because the watch
  // button closes the panel right after requesting the video, and the payout that follows still
  // reads them.
  for (bool UIController::*flag : kRewardPanelFlags) this->*flag = false;
}

// --- Reward panels ----------------------------------------------------------------------------------------

// An offer the table does not know keeps the texts of the last one and sets no flag: its watch button then
// only closes.
void UIController::OpenRewardPanel(const std::string& typeResource) {
  // Has to come first: it hides the reward panels and clears their flags, so it would undo the
  // opening if it ran later. It also leaves no flag of an earlier offer set.
  CloseAllMenu();
  SetShown(rewardPanel, true);
  for (const RewardOffer& offer : kRewardOffers) {
    if (offer.typeResource != typeResource) continue;
    SetText(titleRewardPanel, offer.title);
    SetText(descriptionRewardPanel, offer.description);
    if (offer.minutes) {
      SetText(countRewardPanel, PlainNumber(this->*offer.minutes) + " minutes");
    } else if (const ResourceKind* kind = FindStockKind(offer.resource)) {
      // minedFinal is a pointer to the controller's field for this stock. Without a controller the
      // rate is 0, and the offer falls back to the minimum whenever that is above 0.
      const double rate = resourcesController ? resourcesController.Get()->*kind->minedFinal : 0;
      const double minimum = LeastReward(offer.resource);
      countReward = rate * countRewardCoefficient;
      // With a coefficient of 100 and a minimum of 500, a rate of 2 gives 200 and is raised to
      // 500, while a rate of 10 gives 1000 and stays. The result is kept in the field, and
      // CollectReward pays it without working it out again.
      countRewardFinal = countReward < minimum ? minimum : countReward;
      SetText(countRewardPanel, SpriteTag(offer.resource) + " " + GameHelper::PriceFormat(countRewardFinal));
    }
    this->*offer.flag = true;
  }
  // Sets the buttons at once; from then on Update repeats this each frame while the panel is open.
  RefreshWatchButtons();
  if (dragCamera) dragCamera->SetEnabled(false);
}

void UIController::OpenChestRewardPanel() {
  CloseAllMenu();
  SetShown(chestRewardPanel, true);
  // Rate and minimum are divided alike. With a coefficient of 90 and a minimum of 300, a stock
  // mined at 4 gives 4 * 30 = 120, above the chest's minimum of 100, and is paid as 120; one mined
  // at 2 gives 60 and is raised to 100.
  const double k = countRewardCoefficient / kChestShare;
  std::string label;
  for (const ChestShare& share : kChestShares) {
    const ResourceKind* kind = FindStockKind(share.resource);
    const double rate = resourcesController && kind ? resourcesController.Get()->*kind->minedFinal : 0;
    const double minimum = LeastReward(share.resource) / kChestShare;
    this->*share.computed = rate * k;
    this->*share.paid = this->*share.computed < minimum ? minimum : this->*share.computed;
    if (!label.empty()) label += " ";
    label += SpriteTag(share.resource) + " " + GameHelper::PriceFormat(this->*share.paid);
  }
  SetText(countChestRewardPanel, label);
  // Set after CloseAllMenu above, which clears this flag along with the others.
  rewardPanelChestOpen = true;
  RefreshWatchButtons();
  if (dragCamera) dragCamera->SetEnabled(false);
}

// A press before the video has loaded keeps the panel open (the button reads the loading text meanwhile);
// once a video is asked for, the panel closes whether or not it could be shown.
void UIController::OpenRewardPanelButton() {
  if (aDManager && !aDManager->IsRewardedReady()) return;
  // The flags must be read before CloseAllMenu clears them, so the requests go out first and the
  // panel closes afterwards.
  if (aDManager)
    for (const WatchRequest& watch : kWatchRequests)
      if (this->*watch.flag) (aDManager.Get()->*watch.request)();
  CloseAllMenu();
}

void UIController::ButtonRewardUpgrade() {
  if (aDManager) aDManager->UpgradeRV();
}

// --- Payouts ----------------------------------------------------------------------------------------------

// A payout is saved whole, like a purchase: a kill at any moment finds it in the save or not at all.
void UIController::CollectReward(TypeResource typeResource) {
  const ResourceKind* kind = FindStockKind(typeResource);
  // An unknown stock or a missing player pays nothing, but the menus are still closed.
  if (kind && PlayerData::playerData) {
    // The change must be in scope around the addition, and it ends with this block, before
    // CloseAllMenu starts closing things.
    PlayerData::StockChange change(*PlayerData::playerData);
    PlayerData::playerData.Get()->*kind->stock += countRewardFinal;
  }
  CloseAllMenu();
}

// The upgrade goes to the building the panel is open on. A reward that finds the panel closed (a late or
// second delivery) upgrades nothing, rather than a building the player no longer has in view.
void UIController::CollectRewardUpgrade() {
  // The tile is taken from the world panels, not from this controller's own tileController, since
  // the upgrade belongs to the building whose panel is open. It also has to run before
  // CloseAllMenu, which closes those panels.
  WorldUIController* panels = worldUIController.Get();
  const TileController* tile = panels ? panels->tileController.Get() : nullptr;
  if (panels && panels->buildingShow && tile && tile->isBuilding && !tile->isConstruction)
    panels->UpgradeADSBuilding();
  CloseAllMenu();
}

void UIController::CollectRewardChest() {
  if (PlayerData* player = PlayerData::playerData.Get()) {
    // One change spans the whole loop, so the chest's stocks are saved together and not one by
    // one.
    PlayerData::StockChange change(*player);
    for (const ChestShare& share : kChestShares)
      if (const ResourceKind* kind = FindStockKind(share.resource)) player->*kind->stock += this->*share.paid;
  }
  if (aDManager) aDManager->ResetChest();
  CloseAllMenu();
}

void UIController::NoThanksChestButton() {
  // Turning the chest down resets it just as collecting it does; only the payout is left out.
  if (aDManager) aDManager->ResetChest();
  CloseAllMenu();
}

void UIController::CollectRewardSpeedUpConstraction() {
  // The timer restarts from the longer default, and time still left on it is replaced, not added.
  // From a default of 120 seconds, one reward gives 180 and the next 240. The minutes named by the
  // next offer rise by 1 to keep pace with the 60 seconds.
  speedUpTimerDefault += kSpeedUpStepSeconds;
  speedUpTimer = speedUpTimerDefault;
  countRewardSpeedUpFinal += 1;
  ShowBoostOffer({buttonSpeedUp, icon2SpeedUp, textWrapSpeedUp}, timerWrapSpeedUp, false);
  // This flag makes FixedUpdate run the countdown in place of the shake timer, so the timer has to
  // be set before it.
  if (GameHelper::gameHelper) GameHelper::gameHelper->speedUpConstractionEnable = true;
  CloseAllMenu();
}

void UIController::CollectRewardResourcesMining() {
  countRewardResourcesMiningFinal += kMiningStepMinutes;
  // Works like the speed-up, in half-minute steps: a default of 60 seconds becomes 90, and the
  // timer starts again from there.
  resourcesMiningTimerDefault += kMiningStepSeconds;
  resourcesMiningTimer = resourcesMiningTimerDefault;
  ShowBoostOffer({buttonResourcesMining, icon2ResourcesMining, textWrapResourcesMining},
                 timerWrapResourcesMining, false);
  if (GameHelper::gameHelper) GameHelper::gameHelper->resourcesMiningEnable = true;
  CloseAllMenu();
}

void UIController::Update() {
  // Checked every frame because a video can become ready while the player is looking at the panel.
  if (RewardPanelOpen()) RefreshWatchButtons();
}

void UIController::RefreshWatchButtons() {
  // Without an ad manager no video counts as ready: the buttons cannot be pressed and the labels
  // show loadingText.
  const bool ready = aDManager && aDManager->IsRewardedReady();
  for (const Ref<Button>& button : watchButtons) SetPressable(button, ready);
  for (const Ref<RichText>& label : watchLabels) SetText(label, ready ? watchText : loadingText);
}

// --- Boosts -----------------------------------------------------------------------------------------------

void UIController::FixedUpdate() {
  const float dt = GetWorld().GetTime().fixedDeltaTime;
  GameHelper* helper = GameHelper::gameHelper.Get();
  // Each boost either counts down or advances its shake timer, not both. The shake timer is not
  // reset when a boost starts, so it goes on afterwards from where it stopped.
  if (helper && helper->speedUpConstractionEnable)
    RunSpeedUp(dt);
  else
    ShakeWhenDue(speedUpVibrationTimer, speedUpPanel, dt);
  if (helper && helper->resourcesMiningEnable)
    RunResourcesMining(dt);
  else
    ShakeWhenDue(resourcesMiningVibrationTimer, resourcesMiningPanel, dt);
}

// FixedUpdate has already found GameHelper and seen the boost enabled, which is why the helper is
// used below without a null check.
void UIController::RunSpeedUp(float dt) {
  speedUpTimer -= dt;
  SetText(textTimerSpeedUp, CountdownText(speedUpTimer));
  if (speedUpTimer > 0) return;
  GameHelper::gameHelper->speedUpConstractionEnable = false;
  // The label takes the count before it is raised: a count of 1 reads "4 min" and then becomes 2.
  // Swapping this line with the next would make each label a minute too long.
  SetText(textTimeSpeedUp, std::to_string(countSeeRVSpeedUpConstraction + kSpeedUpFirstMinutes) + " min");
  ++countSeeRVSpeedUpConstraction;
  ShowBoostOffer({buttonSpeedUp, icon2SpeedUp, textWrapSpeedUp}, timerWrapSpeedUp, true);
}

void UIController::RunResourcesMining(float dt) {
  resourcesMiningTimer -= dt;
  SetText(textTimerResourcesMining, CountdownText(resourcesMiningTimer));
  if (resourcesMiningTimer > 0) return;
  GameHelper::gameHelper->resourcesMiningEnable = false;
  // No counter is needed here, because the minutes were already raised when this boost was
  // collected. If that took them from 1.5 to 2, the label now offers "2 min".
  SetText(textTimeResourcesMining, PlainNumber(countRewardResourcesMiningFinal) + " min");
  ShowBoostOffer({buttonResourcesMining, icon2ResourcesMining, textWrapResourcesMining},
                 timerWrapResourcesMining, true);
}

// A boost's group shows its offer while the boost is off and its countdown while it runs.
void UIController::ShowBoostOffer(std::initializer_list<Ref<GameObject>> offer,
                                  const Ref<GameObject>& countdown, bool offered) {
  for (const Ref<GameObject>& object : offer) SetShown(object, offered);
  SetShown(countdown, !offered);
}

void UIController::ShakeWhenDue(float& vibrationTimer, const Ref<GameObject>& panel, float dt) {
  // The timer stands still while time away is played, so those hours do not set off a run of
  // shakes.
  if (GetWorld().CatchingUp()) return;
  vibrationTimer += dt;
  if (vibrationTimer < kShakeEverySeconds) return;
  vibrationTimer = 0;
  if (panel)
    GetWorld().GetTweens().ShakePosition(panel.Get(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                         kShakeRandomness, false, true);
}

// The seconds are rounded on their own, so a minute's last half second reads as 60.
std::string UIController::CountdownText(float seconds) {
  // 125.4 seconds give 2 whole minutes and a rest of 5.4, which rounds to 5, so the text is
  // "02:05".
  const int minutes = static_cast<int>(std::floor(seconds / kSecondsPerMinute));
  const int rest = static_cast<int>(GameHelper::Round(std::fmod(seconds, kSecondsPerMinute)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
  return text;
}

Routine UIController::LoadingCor() {
  // The loading screen stays for at least this long, even when there is no time away to play.
  co_await WaitForSeconds{kLoadingSeconds};
  // The loading screen stays while time away is played.
  while (GetWorld().CatchingUp()) co_await NextFrame{};
  SetShown(loadingWrap, false);
}

Routine UIController::SetupMiracleSettingsCor() {
  co_await WaitForSeconds{kMiracleSetupSeconds};
  // The flag follows the set-up, so that CheckNeedResource does not call CheckBuy on a Miracle
  // card that has not been through StartSetup.
  SetupMiracleSettings();
  setupMiracle = true;
}

}  // namespace hex
