/*
 * Walks the player through the tutorial's stages, 0 to 15, each waiting for a land purchase, a
 * building or a research level, and offers a reward at the end. SetupTutorial prepares the stage
 * held in stageTutorial: its text, pointers, blocked tiles, card effects and the events it listens
 * to. The event handlers compare what happened with that stage's goal; once it is met, the stage's
 * own things are cleared and Advance hands PlayerData the new number and sets up the next stage.
 * Clean-up has to come before Advance, since whatever exists after it belongs to the next stage.
 */
#include "tutorial/tutorial_controller.h"

#include "core/building_data.h"
#include "core/building_kinds.h"
#include "core/player_data.h"
#include "core/tile_resource.h"
#include "economy/building_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scroll_view.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "tutorial/tutorial_world_popup.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {

namespace {

constexpr const char* kFreeTag = "Untagged";
// One way of a pulse: with the yoyo loop, shrinking and coming back takes twice this, one second.
constexpr float kPulseSeconds = 0.5f;
constexpr float kCardPulseScale = 0.95f;
constexpr float kStudyButtonPulseScale = 0.85f;
constexpr float kPointerScale = 0.7f;
constexpr float kPointerHeight = -0.5f;
constexpr float kPointerSeconds = 0.5f;
// Where the stage-4 popup sits on the House card, in the card's own units: its foot on the Buy button's
// top edge, centred over the button, so it points at what to press and stays on the card.
constexpr Vec3 kStage4PopupPosition{82, -150, 0};
// The level stages 5 and 8 ask of their research.
constexpr float kResearchGoalLevel = 5;
// Stage 6 counts Houses of any era, stage 11 counts Houses and Sawmills of the current era alone,
// so the Houses of stage 6 do not meet stage 11 once the era has moved on.
constexpr int kHousesOfStage6 = 3;
constexpr int kHousesOfStage11 = 3;
constexpr int kSawmillsOfStage11 = 1;
// Eras are floats compared with ==, which works as long as they hold exact whole numbers such as
// this one.
constexpr float kEraOfLastMiracle = 1;
// How far from the capital a pointed place still shows in the start area's view: its first ring.
constexpr float kStartAreaRadius = 3;

// These are compared letter for letter with nameBuilding, both on the tiles and in the building
// records. A different spelling on either side would leave stage 13 or 14 waiting for a building
// it never recognises.
constexpr const char* kFishingFarm = "Fishing farm";
constexpr const char* kSmallSettlement = "Small settlement";

// Land the player owns with nothing on it, so a building can go there. A tile still for sale fails
// the first test, a built one the second.
bool IsOpenAndEmpty(const TileController& tile) {
  return tile.isOpenTile && !tile.isBuilding;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void TutorialController::Fields(FieldVisitor& v) {
  v("uIController", uIController);
  v.Optional("levelController", levelController);
  v("tutorialPopup", tutorialPopup);
  v("textTutorial", textTutorial);
  v("templatePointerTutorial", templatePointerTutorial);
  v("templateTutorialWorldPopup", templateTutorialWorldPopup);
  v("studyButton", studyButton);
  v("buttonDestroy", buttonDestroy);
  v("buttonCloseBuilding", buttonCloseBuilding);
  v("fadeTutorial", fadeTutorial);
  v("scrollRectNRB", scrollRectNRB);
  v("canvasMiracle", canvasMiracle);
  v("rewardForTutorialPanel", rewardForTutorialPanel);
  v("blockTilesStage0", blockTilesStage0);
  v("blockTilesStage1", blockTilesStage1);
  v("blockTilesStage2", blockTilesStage2);
  v("blockTilesStage3", blockTilesStage3);
  v("transformForPointerTutorial0", transformForPointerTutorial0);
  v("transformForPointerTutorial1", transformForPointerTutorial1);
  v("transformForPointerTutorial2", transformForPointerTutorial2);
  v("transformForPointerTutorial3", transformForPointerTutorial3);
  v("transformForPointerTutorial9", transformForPointerTutorial9);
  v("transformForPointerTutorial10", transformForPointerTutorial10);
  v("transformForPointerTutorial13", transformForPointerTutorial13);
  v("textTutorial0", textTutorial0);
  v("textTutorial1", textTutorial1);
  v("textTutorial2", textTutorial2);
  v("textTutorial3", textTutorial3);
  v("textTutorial4_1", textTutorial4_1);
  v("textTutorial4_2", textTutorial4_2);
  v("textTutorial5_1", textTutorial5_1);
  v("textTutorial5_2", textTutorial5_2);
  v("textTutorial6", textTutorial6);
  v("textTutorial7", textTutorial7);
  v("textTutorial8", textTutorial8);
  v("textTutorial9", textTutorial9);
  v("textTutorial10", textTutorial10);
  v("textTutorial11", textTutorial11);
  v("textTutorial12", textTutorial12);
  v("textTutorial13", textTutorial13);
  v("textTutorial14", textTutorial14);
  v("textTutorial15", textTutorial15);
  v("tutorialUiPopupStage2", tutorialUiPopupStage2);
  v("tutorialUiPopupStage4_1", tutorialUiPopupStage4_1);
  v("tutorialUiPopupStage5_2", tutorialUiPopupStage5_2);
  v("tutorialUiPopupStage5_3", tutorialUiPopupStage5_3);
  v("tutorialUiPopupStage5_4", tutorialUiPopupStage5_4);
  v("tutorialUiPopupStage7", tutorialUiPopupStage7);
  v("tutorialUiPopupStage8", tutorialUiPopupStage8);
  v("templateTutorialUiPopupStage4", templateTutorialUiPopupStage4);
  v("unblockTileStage4", unblockTileStage4);
  v("unblockTileStage5", unblockTileStage5);
  v.Optional("aDVScene", aDVScene);
  v.Optional("countNeedBuildings4", countNeedBuildings4);

  // From here on it is the running tutorial rather than its content: the stage reached, the
  // counts, and the pointers and popups that are alive at the moment.
  v.State("stageTutorial", stageTutorial);
  v.State("countNeedBuildings6", countNeedBuildings6);
  v.State("countNeedBuildings11_1", countNeedBuildings11_1);
  v.State("countNeedBuildings11_2", countNeedBuildings11_2);
  v.State("pointerTutorialInst", pointerTutorialInst);
  v.State("pointerTutorialListInsts", pointerTutorialListInsts);
  v.State("tutorialWorldPopupInst", tutorialWorldPopupInst);
  v.State("tutorialUiPopupStage4Inst", tutorialUiPopupStage4Inst);
  v.State("pointerTutorialForMiracleInst", pointerTutorialForMiracleInst);

  v.Operation("StageTutorial5CloseButton", [this] { StageTutorial5CloseButton(); });
  v.Operation("CollectRewardForTutorial", [this] { CollectRewardForTutorial(); });
}

// The stages' own content; what the level wires in (the HUD, the tiles) is checked with the level. A
// promotional scene needs none of it.
void TutorialController::Check(Problems& problems) const {
  // SetupTutorial returns early for the same flag, so no stage would read the fields tested below.
  if (aDVScene) return;
  auto need = [&](const char* field, bool set) {
    if (!set) problems.Add(field, "the tutorial needs it in its stages");
  };
  need("tutorialPopup", static_cast<bool>(tutorialPopup));
  need("textTutorial", static_cast<bool>(textTutorial));
  need("templatePointerTutorial", static_cast<bool>(templatePointerTutorial));
  need("templateTutorialWorldPopup", static_cast<bool>(templateTutorialWorldPopup));
  need("fadeTutorial", static_cast<bool>(fadeTutorial));
  need("rewardForTutorialPanel", static_cast<bool>(rewardForTutorialPanel));
  need("transformForPointerTutorial0", static_cast<bool>(transformForPointerTutorial0));
  need("transformForPointerTutorial1", static_cast<bool>(transformForPointerTutorial1));
  need("transformForPointerTutorial2", static_cast<bool>(transformForPointerTutorial2));
  need("transformForPointerTutorial3", static_cast<bool>(transformForPointerTutorial3));
  need("transformForPointerTutorial9", static_cast<bool>(transformForPointerTutorial9));
  need("transformForPointerTutorial10", static_cast<bool>(transformForPointerTutorial10));
  need("transformForPointerTutorial13", static_cast<bool>(transformForPointerTutorial13));
  // Asked only of a template that is set, since a missing one was already reported above.
  // PlaceWorldBubble skips the text when the component is absent, so the bubble would appear
  // without its words.
  if (templateTutorialWorldPopup && !templateTutorialWorldPopup->GetComponent<TutorialWorldPopup>())
    problems.Add("templateTutorialWorldPopup", "the world bubble needs a TutorialWorldPopup for its text");
}

// The HUD makes its cards in its own start-up, which may come after the stage was set up from the save.
void TutorialController::Awake() {
  UIController::BuildingCardsCreated.Subscribe(this, [this] {
    if (!cardEffectsPending_) return;
    // Cleared before the call because ApplyCardEffects sets it again if the card list is still
    // empty; the other way round that new request would be lost. The effects are those of the
    // stage current now, even if the tutorial has moved on since the request was made.
    cardEffectsPending_ = false;
    ApplyCardEffects();
  });
}

// While the list is held the card stays in view; once the player may scroll again it is only brought into
// view as the list opens.
void TutorialController::Update() {
  // Stage 7 lifts the Miracle's widget above the fade; once the fade is gone it would cover the build menu
  // that the player opens next (its own Miracle card among them), so it lies with the HUD again.
  if (stageTutorial == 7 && canvasMiracle && fadeTutorial)
    canvasMiracle->overrideSorting = fadeTutorial->ActiveSelf();
  // The bubble names the tile to tap; in the tile's build menu it would only cover the map above it.
  if (GameObject* bubble = tutorialWorldPopupInst.Get(); bubble && uIController)
    if (bubble->ActiveSelf() == uIController->newBuildingShow)
      bubble->SetActive(!uIController->newBuildingShow);
  GameObject* card = cardKeptInView_.Get();
  ScrollView* list = scrollRectNRB.Get();
  const bool shown = card && list && list->GetGameObject().ActiveInHierarchy();
  // True for the one frame in which the list appears with a card to show. The flag below is stored
  // before the early return, so closing the list resets it and the next opening counts again.
  const bool opened = shown && !listShownLastFrame_;
  listShownLastFrame_ = shown;
  if (!shown || (list->scrollingEnabled && !opened)) return;
  if (auto* rect = card->GetComponent<RectTransform>()) list->ScrollIntoView(*rect);
}

// --- Set-up ----------------------------------------------------------------------------------------------

void TutorialController::SetupTutorial() {
  if (aDVScene) return;
  SetupStage(stageTutorial);
}

// A set-up can find its goal already met, for instance after a restart, and finish at once. It
// then runs through Advance into the set-up of the following stage before returning here, so one
// call may pass several stages.
void TutorialController::SetupStage(int stage) {
  switch (stage) {
    case 0:
      return SetupWorldBubbleStage(transformForPointerTutorial0, textTutorial0, blockTilesStage0);
    case 1:
      return SetupWorldBubbleStage(transformForPointerTutorial1, textTutorial1, blockTilesStage1);
    case 2:
      return SetupStage2();
    case 3:
      return SetupWorldBubbleStage(transformForPointerTutorial3, textTutorial3, blockTilesStage3);
    case 4:
      return SetupStage4();
    case 5:
      return SetupStage5();
    case 6:
      return SetupStage6();
    case 7:
      return SetupStage7();
    case 8:
      return SetupStage8();
    case 9:
      return SetupPointedBuildingStage(textTutorial9, transformForPointerTutorial9,
                                       SomeTileHolds(kinds::kMine));
    // The era matters here because stage 3 already asked for a Hunter's House. Without it that
    // older building would meet this goal at once; stage 9 accepts a Mine of any era.
    case 10:
      return SetupPointedBuildingStage(textTutorial10, transformForPointerTutorial10,
                                       SomeTileHolds(kinds::kHuntersHouse, CurrentEra()));
    case 11:
      return SetupStage11();
    case 12:
      // The set-ups of stages 0 to 11 switch the destroy button off; this one gives it back, and
      // the later ones leave it alone.
      SetInteractable(buttonDestroy, true);
      return SetupCardStage(textTutorial12, kinds::kTemple);
    case 13:
      return SetupStage13();
    case 14:
      return SetupCardStage(textTutorial14, kSmallSettlement);
    case 15:
      return SetupStage15();
    // Stage 16 and anything outside 0 to 15 end up here, where no goal is left to wait for.
    default:
      return SetupStage16();
  }
}

// Shared by stages 0 to 3. Stages 1 and 3 end when a building starts to work, 0 and 2 when a tile
// is bought, hence the choice of event. The marker places both the bubble and the pointer, while
// the tiles in blocked are closed until FinishWorldBubbleStage opens them again.
void TutorialController::SetupWorldBubbleStage(const Ref<GameObject>& marker, const std::string& text,
                                               const std::vector<Ref<GameObject>>& blocked) {
  if (stageTutorial == 1 || stageTutorial == 3)
    ListenToBuildingStarts();
  else
    ListenToTileBought();
  PlaceWorldBubble(marker, text);
  SetShown(studyButton, false);
  BlockAll(blocked);
  PointAtSingle(marker);
  SetInteractable(buttonDestroy, false);
}

void TutorialController::SetupStage2() {
  SetupWorldBubbleStage(transformForPointerTutorial2, textTutorial2, blockTilesStage2);
  SetShown(fadeTutorial, true);
  SetShown(tutorialUiPopupStage2, true);
}

// Two Houses on the tiles of unblockTileStage4, each of which may have to be bought first, so both
// events are needed. HouseOfStage4 keeps the count.
void TutorialController::SetupStage4() {
  ListenToTileBought();
  ListenToBuildingStarts();
  ShowText(textTutorial4_1);
  SetShown(studyButton, false);
  // Must come before OfferTiles, which opens the tiles to tap; blocking afterwards would close
  // those too. ShowText also comes first, as OfferTiles replaces the text when a tile is already
  // open and empty.
  BlockMap();
  OfferTiles(unblockTileStage4, textTutorial4_2);
  SetInteractable(buttonDestroy, false);
  SetShown(fadeTutorial, true);
  SetShown(tutorialUiPopupStage4_1, true);
  ApplyCardEffects();
  SetScrolling(false);
}

// The goal is the first research at level 5, but the player is led there by way of land. The study
// button stays hidden until StageTutorial5CloseButton shows it, and scrolling and the build menu's
// close button stay off until ChangeStudyProgression ends the stage.
void TutorialController::SetupStage5() {
  ListenToTileBought();
  ListenToResearch();
  ShowText(textTutorial5_1);
  BlockMap();
  OfferTiles(unblockTileStage5, textTutorial5_2);
  SetShown(studyButton, false);
  SetScrolling(false);
  ApplyCardEffects();
  SetShown(tutorialUiPopupStage5_4, true);
  SetInteractable(buttonDestroy, false);
  SetInteractable(buttonCloseBuilding, false);
}

// Three Houses are the goal. When no open tile is left for the last one, the land next to the others is
// offered: a player who skipped it in stage 5 would otherwise face a blocked map with nothing to tap.
void TutorialController::SetupStage6() {
  ListenToBuildingStarts();
  ShowText(textTutorial6);
  ApplyCardEffects();
  SetInteractable(buttonDestroy, false);
  BlockMap();
  // PointAtOpenEmptyTiles opens the tiles it points at, so it has to follow BlockMap. Its result
  // tells whether there was such a tile at all; the land for sale is offered only when there was
  // none.
  if (!PointAtOpenEmptyTiles(MapTiles())) PointAtBuyableTiles(unblockTileStage5);
  // Kept last: with three Houses already on the map this ends the stage, and a step after it would
  // act on stage 7 instead.
  HouseOfStage6();
}

void TutorialController::SetupStage7() {
  ListenToBuildingStarts();
  ShowText(textTutorial7);
  SetInteractable(buttonDestroy, false);
  SetShown(fadeTutorial, true);
  SetShown(tutorialUiPopupStage7, true);
  if (canvasMiracle) canvasMiracle->overrideSorting = true;
  // A Miracle still under construction does not count here; the stage then waits for the
  // building's own event.
  if (SomeFinishedTileHolds(kinds::kMiracle)) FinishStage7();
}

void TutorialController::SetupStage8() {
  ListenToResearch();
  ShowText(textTutorial8);
  PulseStudyButton();
  SetInteractable(buttonDestroy, false);
  SetShown(tutorialUiPopupStage8, true);
  // The level may have been reached before the stage began, and then no further event need come.
  // The handler is called as if one had: level 5 ends the stage, level 4 goes on waiting.
  if (ResearchLevel(kSecondResearch) >= kResearchGoalLevel) ChangeStudyProgression(kSecondResearch);
}

// The caller works out goalMet before anything is set up. When it is true, the text and pointer
// made here are taken away again by FinishPointedBuildingStage in the same call.
void TutorialController::SetupPointedBuildingStage(const std::string& text, const Ref<GameObject>& marker,
                                                   bool goalMet) {
  ListenToBuildingStarts();
  ShowText(text);
  SetInteractable(buttonDestroy, false);
  PointAtSingle(marker);
  if (goalMet) FinishPointedBuildingStage();
}

// One walk that counts and points: a Sawmill of an older era is pointed at only while no Sawmill of this
// era has come before it.
void TutorialController::SetupStage11() {
  ListenToBuildingStarts();
  ShowText(textTutorial11);
  SetInteractable(buttonDestroy, false);
  const float era = CurrentEra();
  // Counted afresh from the map, so that numbers kept from an earlier set-up are not added to.
  countNeedBuildings11_1 = countNeedBuildings11_2 = 0;
  for (const Ref<TileController>& tile : MapTiles()) {
    if (!tile) continue;
    const bool house = tile->nameBuilding == kinds::kHouse, sawmill = tile->nameBuilding == kinds::kSawmill;
    if (house && tile->numberEra == era) ++countNeedBuildings11_1;
    if (sawmill && tile->numberEra == era) ++countNeedBuildings11_2;
    if (house && tile->numberEra < era) PointAtTile(*tile);
    // The order of the tiles decides. With an old Sawmill, then one of this era, then another old
    // one, the first gets a pointer because the count is still 0, and the third gets none because
    // it is 1 by then.
    if (countNeedBuildings11_2 < kSawmillsOfStage11 && sawmill && tile->numberEra < era) PointAtTile(*tile);
  }
  // Meeting one half is not enough: three Houses without a Sawmill of this era keep the stage
  // open. FinishStage11 also removes the pointers the walk has just made.
  if (countNeedBuildings11_1 >= kHousesOfStage11 && countNeedBuildings11_2 >= kSawmillsOfStage11)
    FinishStage11();
}

// The building needs plain land: with none free the nearest plain tile for sale is pointed at (see
// OfferPlainLand).
void TutorialController::SetupCardStage(const std::string& text, std::string_view cardName) {
  ListenToBuildingStarts();
  ShowText(text);
  ApplyCardEffects();
  // Returning here matters: FinishCardStage has already set up the next stage, and OfferPlainLand
  // would add this stage's pointer to it.
  if (SomeFinishedTileHolds(cardName)) return FinishCardStage(cardName);
  OfferPlainLand();
}

// The pointer stays on the tile once it is bought, which is where the building goes.
void TutorialController::OfferPlainLand() {
  // With free land of their own the player may choose the spot, so nothing is pointed at. When no
  // plain tile is for sale either, the stage relies on its text and card.
  if (SomeFreePlainTile()) return;
  if (TileController* land = NearestPlainTileForSale()) PointAtTile(*land);
}

void TutorialController::SetupStage13() {
  ListenToBuildingStarts();
  ShowText(textTutorial13);
  // The lake is looked for in order of use to the player: one already owned, then one that is in
  // sight, then the fixed marker when the map offers neither. Within each search the first tile
  // found is taken.
  TileController* lake = nullptr;
  for (const Ref<TileController>& tile : MapTiles())
    if (tile && tile->tileResource == TileResource::Lake && tile->isOpenTile) {
      lake = tile.Get();
      break;
    }
  if (!lake)
    for (const Ref<TileController>& tile : MapTiles())
      if (tile && tile->tileResource == TileResource::Lake && tile->inVisibility) {
        lake = tile.Get();
        break;
      }
  if (lake)
    PointAtSingle(Ref<GameObject>(&lake->GetGameObject()));
  else
    PointAtSingle(transformForPointerTutorial13);
  // Kept after the pointer is made, since finishing removes it along with the text before stage 14
  // is set up.
  if (SomeTileHolds(kFishingFarm)) FinishPointedBuildingStage();
}

void TutorialController::SetupStage15() {
  ListenToBuildingStarts();
  ShowText(textTutorial15);
  // The era keeps the Miracle of stage 7 from counting here unless it belongs to era 1 as well.
  if (SomeFinishedTileHolds(kinds::kMiracle, kEraOfLastMiracle)) return FinishStage15();
  OfferPlainLand();
}

// The reward is offered until it is taken: a game closed before the press offers it again.
void TutorialController::SetupStage16() {
  if (PlayerData* player = PlayerData::playerData.Get()) {
    player->compliteAllTutorial = true;
    if (player->rewardForTutorialPending) SetShown(rewardForTutorialPanel, true);
  }
}

// This pointer has its own field, apart from the single pointer and the list, so ClearPointers
// leaves it standing; FinishStage7 takes it away. A second call moves it by destroying the old one
// first.
void TutorialController::setupPointerTutorialForMiracleInst(TileController& tcm) {
  StopAndDestroy(pointerTutorialForMiracleInst);
  pointerTutorialForMiracleInst = PointAt(tcm.GetGameObject());
  if (levelController) levelController->ShowPlace(tcm.GetTransform().Position());
}

// --- Goals -----------------------------------------------------------------------------------------------

void TutorialController::ChangeCoefficientPriceOpenTile() {
  // Runs when a tile has been bought. Stages 0 and 2 are finished by that alone; in stages 4 and 5
  // it is a step on the way, and the pointers move from the land for sale to the land now owned.
  // The tiles' isOpenTile is read here, so it must be up to date when the event arrives.
  switch (stageTutorial) {
    case 0:
      return FinishWorldBubbleStage(blockTilesStage0);
    case 2:
      return FinishWorldBubbleStage(blockTilesStage2);
    case 4: {
      ClearPointers();
      // Closes the stage's tiles first, including those still for sale; PointAtOpenEmptyTiles then
      // opens the ones that can be built on. An empty entry reaches Block as null and is skipped.
      for (const Ref<TileController>& tile : unblockTileStage4)
        Block(tile ? &tile->GetGameObject() : nullptr);
      PointAtOpenEmptyTiles(unblockTileStage4);
      return ShowText(textTutorial4_2);
    }
    case 5:
      ClearPointers();
      BlockMap();
      PointAtOpenEmptyTiles(unblockTileStage5);
      return ShowText(textTutorial4_2);
    default:
      return;
  }
}

// Hears of any building, not just the one asked for, and ignores what the current stage does not
// want. Each match returns at once, so the building that ends one stage is not tested here against
// the next.
void TutorialController::StartBuildingExtractionToControll(BuildingController* buildingController) {
  if (!buildingController || !buildingController->buildingData) return;
  const BuildingData& record = *buildingController->buildingData;
  const std::string& name = record.nameBuilding;
  const float era = record.numberEraBuilding;
  const int stage = stageTutorial;
  if (stage == 1 && name == kinds::kSawmill) return FinishWorldBubbleStage(blockTilesStage1);
  if (stage == 3 && name == kinds::kHuntersHouse) return FinishWorldBubbleStage(blockTilesStage3);
  if (stage == 4 && name == kinds::kHouse) return HouseOfStage4();
  if (stage == 6 && name == kinds::kHouse) return HouseOfStage6();
  if (stage == 7 && name == kinds::kMiracle) return FinishStage7();
  if (stage == 9 && name == kinds::kMine) return FinishPointedBuildingStage();
  // Compared with the era at this moment, so a Hunter's House of an older era starting work leaves
  // the stage open.
  if (stage == 10 && name == kinds::kHuntersHouse && era == CurrentEra()) return FinishPointedBuildingStage();
  if (stage == 11 && (name == kinds::kHouse || name == kinds::kSawmill) && era == CurrentEra())
    return HouseOrSawmillOfStage11();
  if (stage == 12 && name == kinds::kTemple) return FinishCardStage(kinds::kTemple);
  if (stage == 13 && name == kFishingFarm) return FinishPointedBuildingStage();
  if (stage == 14 && name == kSmallSettlement) return FinishCardStage(kSmallSettlement);
  if (stage == 15 && name == kinds::kMiracle && era == kEraOfLastMiracle) return FinishStage15();
}

// Called with the number of the research that changed. The level is read again from PlayerData, so
// it has to be stored there before the event is raised. At least 5 is enough, so a level that
// jumps past the goal still ends the stage.
void TutorialController::ChangeStudyProgression(int numberStudy) {
  if (stageTutorial == 5 && numberStudy == kFirstResearch &&
      ResearchLevel(kFirstResearch) >= kResearchGoalLevel) {
    if (uIController) uIController->CloseAllMenu();
    SetShown(tutorialUiPopupStage5_2, false);
    // Stage 5 closed the map, the scrolling and the close button. Later stages do not all set
    // these themselves, so they are given back here.
    UnblockMap();
    ResetStudyButton();
    SetScrolling(true);
    SetInteractable(buttonCloseBuilding, true);
    return Advance();
  }
  if (stageTutorial == 8 && numberStudy == kSecondResearch &&
      ResearchLevel(kSecondResearch) >= kResearchGoalLevel) {
    if (uIController) uIController->CloseAllMenu();
    SetShown(tutorialUiPopupStage8, false);
    ResetStudyButton();
    return Advance();
  }
}

// The counterpart of SetupWorldBubbleStage, and it needs the same list of blocked tiles: a tile
// left out of it would keep its block into the next stage.
void TutorialController::FinishWorldBubbleStage(const std::vector<Ref<GameObject>>& blocked) {
  DestroyWorldBubble();
  UnblockAll(blocked);
  RemoveSinglePointer();
  Advance();
}

// Called for each House that starts in stage 4. The first leads on to the second tile, the second
// ends the stage. The count goes up by one per call rather than being taken from the map, so each
// House must be reported once.
void TutorialController::HouseOfStage4() {
  ++countNeedBuildings4;
  if (countNeedBuildings4 >= 1) {
    SetScrolling(true);
    // The popup hangs on the House card and has done its work after the first House;
    // ApplyStage4CardEffects tests the same count so as not to make it again.
    StopAndDestroy(tutorialUiPopupStage4Inst);
  }
  if (countNeedBuildings4 == 1) {
    ClearPointers();
    ShowText(textTutorial4_1);
    // Each tile of the stage is closed first and opened again if it is for sale, so the one just
    // built on stays closed.
    for (const Ref<TileController>& tile : unblockTileStage4) {
      if (!tile) continue;
      Block(&tile->GetGameObject());
      if (tile->canBuyTile) {
        Unblock(&tile->GetGameObject());
        PointAtTile(*tile);
      }
    }
    // If land for the second House is already owned, buying is not needed: the first such tile
    // takes over the pointer and the text about building replaces the one set above.
    for (const Ref<TileController>& tile : unblockTileStage4)
      if (tile && IsOpenAndEmpty(*tile)) {
        ClearPointers();
        PointAtTile(*tile);
        ShowText(textTutorial4_2);
        Unblock(&tile->GetGameObject());
        break;
      }
  } else if (countNeedBuildings4 == 2) {
    SetShown(tutorialPopup, false);
    ClearPointers();
    ResetCards(kinds::kHouse);
    UnblockMap();
    Advance();
  }
}

// At least three Houses: two Houses finished together, or one more than asked for, must not leave the
// stage waiting for a count that has gone past it.
void TutorialController::HouseOfStage6() {
  // Taken from the map each time, so the set-up and the event can both call this without counting
  // a House twice. Houses under construction count too, as the name alone is tested.
  countNeedBuildings6 = 0;
  for (const Ref<TileController>& tile : MapTiles())
    if (tile && tile->nameBuilding == kinds::kHouse) ++countNeedBuildings6;
  if (countNeedBuildings6 < kHousesOfStage6) return;
  UnblockMap();
  SetShown(tutorialPopup, false);
  ClearPointers();
  Advance();
}

void TutorialController::FinishStage7() {
  StopAndDestroy(pointerTutorialForMiracleInst);
  // Update handles this flag in stage 7 alone. Left set, it would keep the Miracle's widget above
  // the HUD after Advance has changed the stage.
  if (canvasMiracle) canvasMiracle->overrideSorting = false;
  SetShown(tutorialPopup, false);
  Advance();
}

void TutorialController::FinishPointedBuildingStage() {
  SetShown(tutorialPopup, false);
  RemoveSinglePointer();
  Advance();
}

// Counts the whole map before it points at anything, unlike SetupStage11, so a new Sawmill
// anywhere in the list silences the pointers on all the old ones.
void TutorialController::HouseOrSawmillOfStage11() {
  const float era = CurrentEra();
  countNeedBuildings11_1 = countNeedBuildings11_2 = 0;
  for (const Ref<TileController>& tile : MapTiles()) {
    if (!tile || tile->numberEra != era) continue;
    if (tile->nameBuilding == kinds::kHouse) ++countNeedBuildings11_1;
    if (tile->nameBuilding == kinds::kSawmill) ++countNeedBuildings11_2;
  }
  // The pointers of the set-up or of the previous event are still there. Without this a tile would
  // collect one more pointer with each building.
  ClearPointers();
  for (const Ref<TileController>& tile : MapTiles()) {
    // Older buildings are the ones to point at. With two Houses and one Sawmill of this era the
    // old Houses keep their pointers, while the old Sawmills no longer get any.
    if (!tile || !(tile->numberEra < era)) continue;
    if (tile->nameBuilding == kinds::kHouse) PointAtTile(*tile);
    if (countNeedBuildings11_2 < kSawmillsOfStage11 && tile->nameBuilding == kinds::kSawmill)
      PointAtTile(*tile);
  }
  if (countNeedBuildings11_1 >= kHousesOfStage11 && countNeedBuildings11_2 >= kSawmillsOfStage11)
    FinishStage11();
}

void TutorialController::FinishStage11() {
  SetShown(tutorialPopup, false);
  ClearPointers();
  Advance();
}

void TutorialController::FinishCardStage(std::string_view cardName) {
  SetShown(tutorialPopup, false);
  // Stops the pulse and restores the size of the card; otherwise it would go on pulsing in the
  // next stage.
  ResetCards(cardName);
  ClearPointers();
  Advance();
}

// The reward waits in the save until it is collected.
void TutorialController::FinishStage15() {
  SetShown(tutorialPopup, false);
  ClearPointers();
  SetShown(rewardForTutorialPanel, true);
  // Set before Advance, because SetupStage16 reads it to decide whether the reward panel is shown,
  // and because a game closed between the two steps would otherwise reach the end with no reward
  // waiting.
  if (PlayerData* player = PlayerData::playerData.Get()) player->SetRewardForTutorialPending(true);
  Advance();
}

// The one way from a stage to the next. It is usually reached from inside the very event the stage
// listens to, so the calls below unsubscribe, and the new set-up may subscribe again, while that
// event is still being raised.
void TutorialController::Advance() {
  StopListeningToTileBought();
  StopListeningToBuildingStarts();
  StopListeningToResearch();
  // Dropped before the set-up, which may choose a card of its own. Stage 7 chooses none, and would
  // otherwise still scroll to the House card of stage 6.
  cardKeptInView_ = nullptr;
  stageTutorial += 1;
  if (PlayerData* player = PlayerData::playerData.Get()) player->CompliteStageTutorial(stageTutorial);
  // PlayerData is told first. If the new stage is already met, this call advances again, and the
  // later stage number is then reported after the earlier one, not before it.
  SetupTutorial();
  ShowWhatIsPointedAt();
}

// The start area, or the place the new stage points at when it lies beyond it (the lake, new land).
void TutorialController::ShowWhatIsPointedAt() {
  if (!levelController || stageTutorial >= kLastStage) return;
  // The single pointer goes before the list; of the list the first pointer stands for all. It must
  // run after the set-up, when these are the new stage's pointers.
  GameObject* pointer = pointerTutorialInst.Get();
  if (!pointer && !pointerTutorialListInsts.empty()) pointer = pointerTutorialListInsts.front().Get();
  // The capital lies at the origin, so the length of the position is the distance from it. A
  // pointer at (3, 0, 4) is 5 away, more than 3, and the view goes to it; one at (2, 0, 1) is
  // about 2.2 away and the start area is shown.
  if (pointer && pointer->GetTransform().Position().Length() > kStartAreaRadius)
    levelController->ShowPlace(pointer->GetTransform().Position());
  else
    levelController->ShowStartArea();
}

// --- Buttons ---------------------------------------------------------------------------------------------

void TutorialController::StageTutorial5CloseButton() {
  // The button may be pressed in other stages as well, where closing the map and showing the study
  // button would disturb what that stage has set up.
  if (stageTutorial != 5) return;
  // From here the research is the only thing left to do, so the land is closed and the attention
  // goes to the study button. The stage itself ends later, in ChangeStudyProgression.
  BlockMap();
  SetShown(studyButton, true);
  PulseStudyButton();
  SetShown(tutorialUiPopupStage5_3, false);
  SetShown(tutorialUiPopupStage5_4, false);
  ClearPointers();
  SetShown(tutorialPopup, false);
}

// The stocks and the reward's end are saved together, so a kill right after the press pays exactly once.
void TutorialController::CollectRewardForTutorial() {
  if (PlayerData* player = PlayerData::playerData.Get()) {
    // Has to live until the pending flag is cleared: it is what ties the stocks and the flag into
    // one save. Clearing the flag after this block would separate them.
    PlayerData::StockChange change(*player);
    player->money += kRewardMoney;
    player->food += kRewardResource;
    player->wood += kRewardResource;
    player->stone += kRewardResource;
    player->SetRewardForTutorialPending(false);
  }
  SetShown(rewardForTutorialPanel, false);
}

// --- Listening -------------------------------------------------------------------------------------------

void TutorialController::ListenToTileBought() {
  // The flag makes a repeated call harmless. A second subscription would overwrite the stored id,
  // leaving the first one with no way to be removed, and each purchase would be handled twice.
  if (listensToTileBought_) return;
  listensToTileBought_ = true;
  tileBoughtId_ = WorldUIController::ChangeCoefficientPriceOpenTile.Subscribe(
      this, [this] { ChangeCoefficientPriceOpenTile(); });
}

void TutorialController::ListenToBuildingStarts() {
  if (listensToBuildingStarts_) return;
  listensToBuildingStarts_ = true;
  buildingStartsId_ = BuildingController::StartBuildingExtractionToControll.Subscribe(
      this, [this](BuildingController* building) { StartBuildingExtractionToControll(building); });
}

void TutorialController::ListenToResearch() {
  if (listensToResearch_) return;
  listensToResearch_ = true;
  researchId_ = StudyBuyUIController::ChangeStudyProgression.Subscribe(
      this, [this](int numberStudy) { ChangeStudyProgression(numberStudy); });
}

void TutorialController::StopListeningToTileBought() {
  // Advance calls all three Stop methods whatever the stage listened to; the flag keeps an id that
  // was never given, or was already used, from being passed on.
  if (!listensToTileBought_) return;
  listensToTileBought_ = false;
  WorldUIController::ChangeCoefficientPriceOpenTile.Unsubscribe(tileBoughtId_);
}

void TutorialController::StopListeningToBuildingStarts() {
  if (!listensToBuildingStarts_) return;
  listensToBuildingStarts_ = false;
  BuildingController::StartBuildingExtractionToControll.Unsubscribe(buildingStartsId_);
}

void TutorialController::StopListeningToResearch() {
  if (!listensToResearch_) return;
  listensToResearch_ = false;
  StudyBuyUIController::ChangeStudyProgression.Unsubscribe(researchId_);
}

// Each flag counts as 0 or 1, so the result lies between 0 and 3.
size_t TutorialController::SubscriptionCount() const {
  return static_cast<size_t>(listensToTileBought_) + static_cast<size_t>(listensToBuildingStarts_) +
         static_cast<size_t>(listensToResearch_);
}

// --- Common steps ----------------------------------------------------------------------------------------

void TutorialController::Block(GameObject* object) {
  // A block is nothing but a tag on the tile's object, so blocking twice changes nothing and one
  // Unblock undoes it.
  if (object) object->SetTag(LevelController::kTutorialBlockTag);
}

void TutorialController::Unblock(GameObject* object) {
  // Writes the plain tag instead of restoring what was there before; a tag of another kind would
  // not survive a block and its release.
  if (object) object->SetTag(kFreeTag);
}

void TutorialController::BlockAll(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& object : objects) Block(object.Get());
}

void TutorialController::UnblockAll(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& object : objects) Unblock(object.Get());
}

void TutorialController::BlockMap() {
  for (const Ref<TileController>& tile : MapTiles())
    if (tile) Block(&tile->GetGameObject());
}

void TutorialController::UnblockMap() {
  for (const Ref<TileController>& tile : MapTiles())
    if (tile) Unblock(&tile->GetGameObject());
}

// Makes a pointer at the target's place and leaves it to the caller to store, as nothing here
// remembers it. Null comes back when no template is set.
GameObject* TutorialController::PointAt(const GameObject& target) {
  if (!templatePointerTutorial) return nullptr;
  const Transform& at = target.GetTransform();
  GameObject* pointer = GetWorld().Instantiate(*templatePointerTutorial, at.Position(), at.Rotation());
  TweenService& tweens = GetWorld().GetTweens();
  // Both movements run back and forth without end, half a second each way. They stop only when
  // killed, which is why pointers are removed through StopAndDestroy.
  tweens.ScaleTo(pointer, kPointerScale, kPointerSeconds).SetLoops(-1, LoopType::Yoyo);
  tweens.MoveYTo(pointer, kPointerHeight, kPointerSeconds).SetLoops(-1, LoopType::Yoyo);
  return pointer;
}

void TutorialController::PointAtSingle(const Ref<GameObject>& marker) {
  // Tested before the old pointer is removed, so an unset marker leaves the present one standing.
  if (!marker) return;
  RemoveSinglePointer();
  pointerTutorialInst = PointAt(*marker);
}

void TutorialController::PointAtTile(TileController& tile) {
  // For stages that point at several tiles at once. A pointer that could not be made is not added,
  // so the list holds no empty entries from here.
  if (GameObject* pointer = PointAt(tile.GetGameObject())) pointerTutorialListInsts.emplace_back(pointer);
}

// Takes the reference itself, not a copy, so the holder is empty afterwards and a second call does
// nothing. The tweens are killed before the object goes, or they would keep working on something
// destroyed. An object already gone just has its reference cleared.
void TutorialController::StopAndDestroy(Ref<GameObject>& object) {
  if (GameObject* o = object.Get()) {
    GetWorld().GetTweens().Kill(o);
    GetWorld().Destroy(o);
  }
  object = nullptr;
}

void TutorialController::RemoveSinglePointer() {
  StopAndDestroy(pointerTutorialInst);
}

// Removes the pointers of both kinds, so a stage need not know which of them it used.
void TutorialController::ClearPointers() {
  for (Ref<GameObject>& pointer : pointerTutorialListInsts) StopAndDestroy(pointer);
  pointerTutorialListInsts.clear();
  RemoveSinglePointer();
}

void TutorialController::PlaceWorldBubble(const Ref<GameObject>& marker, const std::string& text) {
  if (!marker || !templateTutorialWorldPopup) return;
  // One bubble at a time: the old one goes before its reference is overwritten, after which
  // nothing could find it.
  StopAndDestroy(tutorialWorldPopupInst);
  const Transform& at = marker->GetTransform();
  GameObject* bubble = GetWorld().Instantiate(*templateTutorialWorldPopup, at.Position(), at.Rotation());
  tutorialWorldPopupInst = bubble;
  if (auto* popup = bubble->GetComponent<TutorialWorldPopup>()) popup->SetText(text);
}

void TutorialController::DestroyWorldBubble() {
  StopAndDestroy(tutorialWorldPopupInst);
}

// A stage's text is read in the text panel, so showing one shows the panel.
void TutorialController::ShowText(const std::string& text) {
  if (textTutorial) textTutorial->SetText(text);
  SetShown(tutorialPopup, true);
}

void TutorialController::SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

void TutorialController::SetScrolling(bool enabled) {
  if (scrollRectNRB) scrollRectNRB->scrollingEnabled = enabled;
}

// Opens the tiles for sale among those given and points at each. It closes none, so the caller
// blocks the map first if the rest is to stay shut.
void TutorialController::PointAtBuyableTiles(const std::vector<Ref<TileController>>& tiles) {
  for (const Ref<TileController>& tile : tiles)
    if (tile && tile->canBuyTile) {
      Unblock(&tile->GetGameObject());
      PointAtTile(*tile);
    }
}

// Prefers land already owned over land to buy. With A for sale and B open and empty, A is first
// opened and pointed at, then closed again by BlockMap and stripped of its pointer, and B alone is
// left to tap, with openText.
void TutorialController::OfferTiles(const std::vector<Ref<TileController>>& tiles,
                                    const std::string& openText) {
  PointAtBuyableTiles(tiles);
  for (const Ref<TileController>& tile : tiles)
    if (tile && IsOpenAndEmpty(*tile)) {
      BlockMap();
      ClearPointers();
      PointAtTile(*tile);
      ShowText(openText);
      // After BlockMap, which has just closed this tile with the others.
      Unblock(&tile->GetGameObject());
      return;
    }
}

// Points at all the open, empty tiles given, where OfferTiles stops at the first. Tiles that do
// not qualify keep the tag they have.
bool TutorialController::PointAtOpenEmptyTiles(const std::vector<Ref<TileController>>& tiles) {
  bool any = false;
  for (const Ref<TileController>& tile : tiles)
    if (tile && IsOpenAndEmpty(*tile)) {
      Unblock(&tile->GetGameObject());
      PointAtTile(*tile);
      any = true;
    }
  return any;
}

// --- Cards -----------------------------------------------------------------------------------------------

BuildingBuyUIController* TutorialController::FirstCardNamed(std::string_view name) const {
  if (!uIController) return nullptr;
  // The name is read from the card's building data; a card without it is passed over. If several
  // cards share a name, the first in the list is the one shown and pulsed.
  for (const Ref<BuildingBuyUIController>& card : uIController->buildingBuyUIControllersNRB)
    if (card && card->buildingData && card->buildingData->nameBuilding == name) return card.Get();
  return nullptr;
}

void TutorialController::PulseCard(std::string_view name) {
  if (BuildingBuyUIController* card = FirstCardNamed(name))
    GetWorld()
        .GetTweens()
        .ScaleTo(&card->GetGameObject(), kCardPulseScale, kPulseSeconds)
        .SetLoops(-1, LoopType::Yoyo);
}

// Goes over all the cards with the name, although PulseCard starts a single one. Resetting a card
// that never pulsed changes nothing of note.
void TutorialController::ResetCards(std::string_view name) {
  if (!uIController) return;
  for (const Ref<BuildingBuyUIController>& card : uIController->buildingBuyUIControllersNRB)
    if (card && card->buildingData && card->buildingData->nameBuilding == name) {
      // Killed before the size is set; a running pulse would shrink the card again on its next
      // step.
      GetWorld().GetTweens().Kill(&card->GetGameObject());
      card->GetTransform().SetLocalScale(Vec3::One());
    }
}

void TutorialController::PulseStudyButton() {
  if (!studyButton) return;
  // The button may be pulsing already, as when the close button of stage 5 is pressed twice.
  // Without this two pulses would work on the same scale.
  GetWorld().GetTweens().Kill(studyButton.Get());
  GetWorld()
      .GetTweens()
      .ScaleTo(studyButton.Get(), kStudyButtonPulseScale, kPulseSeconds)
      .SetLoops(-1, LoopType::Yoyo);
}

void TutorialController::ResetStudyButton() {
  if (!studyButton) return;
  GetWorld().GetTweens().Kill(studyButton.Get());
  studyButton->GetTransform().SetLocalScale(Vec3::One());
}

void TutorialController::ApplyCardEffects() {
  // Without cards there is nothing to apply to yet, so the wish is noted and the subscription in
  // Awake calls again once they are made. An empty list is treated like a missing HUD.
  if (!uIController || uIController->buildingBuyUIControllersNRB.empty()) {
    cardEffectsPending_ = true;
    return;
  }
  switch (stageTutorial) {
    case 4:
      return ApplyStage4CardEffects();
    case 5:
    case 6:
      // In these two stages the House card is just kept in view, without a pulse. Stage 5 holds
      // the list still, so Update brings the card back each frame; in stage 6 scrolling has been
      // given back and it happens as the list opens.
      if (BuildingBuyUIController* house = FirstCardNamed(kinds::kHouse))
        cardKeptInView_ = &house->GetGameObject();
      return;
    case 12:
      return PulseAndShowCard(kinds::kTemple);
    case 14:
      return PulseAndShowCard(kSmallSettlement);
    default:
      return;
  }
}

void TutorialController::PulseAndShowCard(std::string_view name) {
  PulseCard(name);
  if (BuildingBuyUIController* card = FirstCardNamed(name)) cardKeptInView_ = &card->GetGameObject();
}

// The House card pulses with its popup beside it, and the list is held where the card shows whole.
void TutorialController::ApplyStage4CardEffects() {
  BuildingBuyUIController* house = FirstCardNamed(kinds::kHouse);
  if (!house) return;
  PulseCard(kinds::kHouse);
  cardKeptInView_ = &house->GetGameObject();
  // No second popup while one is alive, and none once the first House has been counted, since
  // HouseOfStage4 has then removed it for good.
  if (!templateTutorialUiPopupStage4 || tutorialUiPopupStage4Inst || countNeedBuildings4 >= 1) return;
  GameObject& card = house->GetGameObject();
  const Transform& at = card.GetTransform();
  GameObject* popup = GetWorld().Instantiate(*templateTutorialUiPopupStage4, at.Position(), at.Rotation());
  // Made a child of the card first, because the scale and position below are measured in the
  // card's units. As a child it also moves and pulses with the card.
  popup->SetParent(&card, true);
  popup->GetTransform().SetLocalScale(Vec3::One());
  popup->GetTransform().SetLocalPosition(kStage4PopupPosition);
  tutorialUiPopupStage4Inst = popup;
}

// --- Map -------------------------------------------------------------------------------------------------

const std::vector<Ref<TileController>>& TutorialController::MapTiles() const {
  // Lets the loops over the map run zero times when there is no player data. It is static because
  // a reference to it is returned and must outlive the call.
  static const std::vector<Ref<TileController>> kNone;
  const PlayerData* player = PlayerData::playerData.Get();
  return player ? player->tileControllers : kNone;
}

// An empty era means any era, and finishedOnly leaves out tiles still under construction. For a
// Mine being built the answer is true by default and false with finishedOnly.
bool TutorialController::SomeTileHolds(std::string_view name, std::optional<float> era,
                                       bool finishedOnly) const {
  for (const Ref<TileController>& tile : MapTiles())
    if (tile && tile->nameBuilding == name && (!era || tile->numberEra == *era) &&
        !(finishedOnly && tile->isConstruction))
      return true;
  return false;
}

bool TutorialController::SomeFreePlainTile() const {
  for (const Ref<TileController>& tile : MapTiles())
    if (tile && tile->tileResource == TileResource::Default && IsOpenAndEmpty(*tile)) return true;
  return false;
}

// Land costs more the farther it lies from the capital, and the prices are not worked out yet when a
// restart sets the stage up: the nearest plain tile is the cheapest.
TileController* TutorialController::NearestPlainTileForSale() const {
  TileController* nearest = nullptr;
  float nearestDistance = 0;
  for (const Ref<TileController>& tile : MapTiles()) {
    if (!tile || !tile->canBuyTile || tile->tileResource != TileResource::Default) continue;
    const float distance = tile->GetTransform().Position().Length();
    // The first candidate is taken whatever its distance, as nearestDistance means nothing until
    // then. With distances 5, 4 and 4 the second tile wins: an equal one does not replace it. Null
    // comes back when no plain tile is for sale.
    if (!nearest || distance < nearestDistance) {
      nearest = tile.Get();
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool TutorialController::SomeFinishedTileHolds(std::string_view name, std::optional<float> era) const {
  return SomeTileHolds(name, era, true);
}

float TutorialController::ResearchLevel(int numberStudy) const {
  const PlayerData* player = PlayerData::playerData.Get();
  // Missing player data or a number outside the list reads as level 0, which lies below the goal
  // of 5, so no stage is ended by it. The negative test comes first because the number is used as
  // an index.
  if (!player || numberStudy < 0 || numberStudy >= static_cast<int>(player->currentStudyProgressions.size()))
    return 0;
  return player->currentStudyProgressions[numberStudy];
}

float TutorialController::CurrentEra() const {
  const PlayerData* player = PlayerData::playerData.Get();
  return player ? player->numberEra : 0;
}

}  // namespace hex
