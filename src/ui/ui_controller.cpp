#include "ui/ui_controller.h"

#include <array>

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "core/tile_resource.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/camera.h"  // DragCamera declares its fields inline and needs Camera complete
#include "platform/camera_gestures.h"
#include "platform/rich_text.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "tutorial/tutorial_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {

namespace {

constexpr float kMiracleSetupSeconds = 0.1f;
constexpr float kLoadingSeconds = 1.0f;

// The tutorial holds the cards' locks in its early stages: the no-resource cards follow the era only from
// stage 8 on, the research cards from stage 6 on.
constexpr int kBuildingEraLocksFromStage = 8;
constexpr int kResearchEraLocksFromStage = 6;
// Stages 4 to 6 teach building a house, stage 5 the first research, stage 8 one more.
constexpr int kHouseFirstStage = 4;
constexpr int kHouseLastStage = 6;
constexpr const char* kHouse = "House";
constexpr int kFirstResearchStage = 5;
constexpr int kFirstResearch = 1;
constexpr int kSecondResearchStage = 8;
constexpr int kSecondResearch = 3;

// One terrain group of the build menu.
struct BuildingGroup {
  TileResource terrain;
  Ref<GameObject>& panel;
  Ref<GameObject>& wrap;
  std::vector<Ref<BuildingData>>& records;
  std::vector<Ref<BuildingBuyUIController>>& cards;
};

// The six groups in the order of the menu: no resource, wood, stone, lake, animals, oil.
std::array<BuildingGroup, 6> BuildingGroups(UIController& ui) {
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

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetLabel(const Ref<RichText>& label, std::string text) {
  if (label) label->SetText(std::move(text));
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
  card->GetTransform().SetLocalScale(Vec3::One());
  return card->GetComponent<Card>();
}

// What decides the cards' locks this frame.
struct LockRules {
  bool finished = false;
  int stage = 0;
  float era = 0;
};

LockRules CurrentLockRules(const PlayerData& player) {
  LockRules rules;
  rules.finished = player.compliteAllTutorial;
  rules.era = player.numberEra;
  if (player.tutorialController) rules.stage = player.tutorialController->stageTutorial;
  return rules;
}

// A card of a later era than the player's is locked.
template <class Card>
void LockByEra(Card& card, float recordEra, float era) {
  card.EnableButtonBuilding(!(recordEra > era));
}

void CheckNoResourceCard(BuildingBuyUIController& card, const LockRules& rules) {
  card.CheckBuy();
  const BuildingData* record = card.buildingData.Get();
  if (!record) return;
  if (rules.finished || rules.stage >= kBuildingEraLocksFromStage)
    LockByEra(card, record->numberEraBuilding, rules.era);
  if (rules.stage >= kHouseFirstStage && rules.stage <= kHouseLastStage && record->nameBuilding == kHouse)
    card.EnableButtonBuilding(true);
}

void CheckResourceCard(BuildingBuyUIController& card, const LockRules& rules) {
  card.CheckBuy();
  if (const BuildingData* record = card.buildingData.Get())
    LockByEra(card, record->numberEraBuilding, rules.era);
}

void CheckStudyCard(StudyBuyUIController& card, const LockRules& rules) {
  card.CheckBuy();
  const StudyData* record = card.studyData.Get();
  if (record && (rules.finished || rules.stage >= kResearchEraLocksFromStage))
    LockByEra(card, record->numberEraStudy, rules.era);
  if (rules.stage == kFirstResearchStage && card.numberStudy == kFirstResearch)
    card.EnableButtonBuilding(true);
  if (rules.stage == kSecondResearchStage) card.EnableButtonBuilding(card.numberStudy == kSecondResearch);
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

  v.Operation("MenuStudyShow", [this] { MenuStudyShow(); });
  v.Operation("CloseAllMenu", [this] { CloseAllMenu(); });
}

void UIController::Start() {
  allUiClosed = true;
  StartCoroutine(SetupMiracleSettingsCor());
  SetupBuildingsCards();
  SetupStudyCards();
  auto refresh = [this] { RefreshTextUI(); };
  WorldUIController::RefreshTextUI.Subscribe(this, refresh);
  ResourcesController::RefreshTextUI.Subscribe(this, refresh);
  ResourcesController::CheckNeedResource.Subscribe(this, [this] { CheckNeedResource(); });
  RefreshTextUI();
  StartCoroutine(LoadingCor());
  GetWorld().GetUi().closeOnBack = [self = Ref<UIController>(this)] { return self && self->CloseOnBack(); };
}

void UIController::SetupBuildingsCards() {
  if (!templateBuildingBuy) return;
  for (BuildingGroup& group : BuildingGroups(*this)) {
    if (!group.wrap) continue;
    for (const Ref<BuildingData>& record : group.records) {
      auto* card = CreateCard<BuildingBuyUIController>(GetWorld(), *templateBuildingBuy, *group.wrap);
      if (!card) continue;
      card->buildingData = record;
      card->uIController = this;
      group.cards.push_back(card);
    }
  }
}

void UIController::SetupStudyCards() {
  PlayerData* player = PlayerData::playerData.Get();
  if (!player || !templateStudyBuy || !wrapStudy) return;
  for (const Ref<StudyData>& record : player->studyDatas) {
    auto* card = CreateCard<StudyBuyUIController>(GetWorld(), *templateStudyBuy, *wrapStudy);
    if (!card) continue;
    card->studyData = record;
    card->uIController = this;
    studyBuyUIControllers.push_back(card);
  }
  for (const Ref<StudyBuyUIController>& card : studyBuyUIControllers)
    if (card) card->StartSetup();
}

void UIController::SetupBuildingsSettings() {
  for (BuildingGroup& group : BuildingGroups(*this))
    for (const Ref<BuildingBuyUIController>& card : group.cards)
      if (card) card->StartSetup();
}

void UIController::SetupMiracleSettings() {
  if (miracleBuyUIController) miracleBuyUIController->StartSetup();
}

void UIController::RefreshTextUI() {
  if (const PlayerData* player = PlayerData::playerData.Get()) {
    SetLabel(textAmountMoney, GameHelper::PriceFormat(player->money));
    SetLabel(textAmountFood, GameHelper::PriceFormat(player->food));
    SetLabel(textAmountWood, GameHelper::PriceFormat(player->wood));
    SetLabel(textAmountStone, GameHelper::PriceFormat(player->stone));
  }
  if (!resourcesController) return;
  // The ledger adds twice its rates while the mining boost runs, so the counters say so.
  const double factor = GameHelper::gameHelper && GameHelper::gameHelper->resourcesMiningEnable ? 2 : 1;
  SetLabel(textPerSecMoney, RateText(resourcesController->minedMoneyFinal * factor));
  SetLabel(textPerSecFood, RateText(resourcesController->minedFoodFinal * factor));
  SetLabel(textPerSecWood, RateText(resourcesController->minedWoodFinal * factor));
  SetLabel(textPerSecStone, RateText(resourcesController->minedStoneFinal * factor));
}

// Every group's cards are checked while the build menu is open, not only the group on show.
void UIController::CheckNeedResource() {
  if (setupMiracle && miracleBuyUIController) miracleBuyUIController->CheckBuy();
  if (!newBuildingShow && !studyShow) return;
  const PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  const LockRules rules = CurrentLockRules(*player);
  if (newBuildingShow) {
    for (const Ref<BuildingBuyUIController>& card : buildingBuyUIControllersNRB)
      if (card) CheckNoResourceCard(*card, rules);
    for (BuildingGroup& group : BuildingGroups(*this)) {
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
  SetupBuildingsSettings();
  allUiClosed = false;
  newBuildingShow = true;
  if (tileController && tileController->isOpenTile && !tileController->isBuilding) {
    Show(menuNewBuilding, true);
    for (BuildingGroup& group : BuildingGroups(*this))
      if (group.terrain == tileController->tileResource) Show(group.panel, true);
  }
  if (aDManager) aDManager->ShowBanner();
  if (dragCamera) dragCamera->SetEnabled(false);
}

void UIController::MenuStudyShow() {
  if (levelController) levelController->CloseTouchingTile();
  allUiClosed = false;
  studyShow = true;
  Show(menuStudy, true);
  if (aDManager) aDManager->ShowBanner();
  if (dragCamera) dragCamera->SetEnabled(false);
}

// With a tile selected, ending the selection runs this once more from the start before the rest of this
// run goes on.
void UIController::CloseAllMenu() {
  newBuildingShow = false;
  studyShow = false;
  allUiClosed = true;
  Show(menuNewBuilding, false);
  Show(menuStudy, false);
  for (BuildingGroup& group : BuildingGroups(*this)) Show(group.panel, false);
  if (levelController) levelController->CloseTouchingTile();
  if (aDManager) aDManager->HideBanner();
  CloseRewardPanels();
  if (worldUIController) worldUIController->CloseAllWorldCanvas();
  if (dragCamera) dragCamera->SetEnabled(true);
  if (aDManager) aDManager->TryShowInterAd();
}

bool UIController::CloseOnBack() {
  const bool tileSelected = levelController && levelController->selectedInst;
  if (allUiClosed && !newBuildingShow && !studyShow && !tileSelected) return false;
  CloseAllMenu();
  return true;
}

// The reward offers close with everything else once the HUD offers them.
void UIController::CloseRewardPanels() {}

Routine UIController::LoadingCor() {
  co_await WaitForSeconds{kLoadingSeconds};
  Show(loadingWrap, false);
}

Routine UIController::SetupMiracleSettingsCor() {
  co_await WaitForSeconds{kMiracleSetupSeconds};
  SetupMiracleSettings();
  setupMiracle = true;
}

}  // namespace hex
