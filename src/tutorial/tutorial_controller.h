#pragma once
// The staged tutorial that leads the first steps of a new game, from the first tile to the Bronze Age's
// Miracle. Each stage shows a text, points at the places to tap, blocks taps on the rest of the map and
// listens to the one or two game events that tell it the stage's goal is reached; then it saves the next
// stage and sets that one up. Stage 16 is the end: the tutorial is complete.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/player_data.h"
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class BuildingBuyUIController;
class BuildingController;
class Button;
class Canvas;
class LevelController;
class RichText;
class ScrollView;
class TileController;
class UIController;

class TutorialController : public Component {
  HEX_COMPONENT(TutorialController);

 public:
  static constexpr int kLastStage = PlayerData::kLastStageTutorial;
  // The research stage 5 and stage 8 each have bought up to a level; the cards of the others stay locked.
  static constexpr int kFirstResearch = PlayerData::kFirstResearchTutorial;
  static constexpr int kSecondResearch = PlayerData::kSecondResearchTutorial;
  // What the end of the tutorial pays, once.
  static constexpr double kRewardMoney = 1200;
  static constexpr double kRewardResource = 200;

  Ref<UIController> uIController;
  // Brings the start area back into view when a stage begins, so its pointers are on the screen.
  Ref<LevelController> levelController;
  Ref<GameObject> tutorialPopup;
  Ref<RichText> textTutorial;
  Ref<GameObject> templatePointerTutorial;
  Ref<GameObject> templateTutorialWorldPopup;
  Ref<GameObject> studyButton;
  Ref<Button> buttonDestroy;
  Ref<Button> buttonCloseBuilding;
  Ref<GameObject> fadeTutorial;
  Ref<ScrollView> scrollRectNRB;
  Ref<Canvas> canvasMiracle;
  Ref<GameObject> rewardForTutorialPanel;

  std::vector<Ref<GameObject>> blockTilesStage0;
  std::vector<Ref<GameObject>> blockTilesStage1;
  std::vector<Ref<GameObject>> blockTilesStage2;
  std::vector<Ref<GameObject>> blockTilesStage3;

  Ref<GameObject> transformForPointerTutorial0;
  Ref<GameObject> transformForPointerTutorial1;
  Ref<GameObject> transformForPointerTutorial2;
  Ref<GameObject> transformForPointerTutorial3;
  Ref<GameObject> transformForPointerTutorial9;
  Ref<GameObject> transformForPointerTutorial10;
  Ref<GameObject> transformForPointerTutorial13;

  std::string textTutorial0;
  std::string textTutorial1;
  std::string textTutorial2;
  std::string textTutorial3;
  std::string textTutorial4_1;
  std::string textTutorial4_2;
  std::string textTutorial5_1;
  std::string textTutorial5_2;
  std::string textTutorial6;
  std::string textTutorial7;
  std::string textTutorial8;
  std::string textTutorial9;
  std::string textTutorial10;
  std::string textTutorial11;
  std::string textTutorial12;
  std::string textTutorial13;
  std::string textTutorial14;
  std::string textTutorial15;

  Ref<GameObject> tutorialUiPopupStage2;
  Ref<GameObject> tutorialUiPopupStage4_1;
  Ref<GameObject> tutorialUiPopupStage5_2;
  Ref<GameObject> tutorialUiPopupStage5_3;
  Ref<GameObject> tutorialUiPopupStage5_4;
  Ref<GameObject> tutorialUiPopupStage7;
  Ref<GameObject> tutorialUiPopupStage8;
  Ref<GameObject> templateTutorialUiPopupStage4;

  std::vector<Ref<TileController>> unblockTileStage4;
  std::vector<Ref<TileController>> unblockTileStage5;

  // A promotional scene plays by itself: no stage is set up, nothing is listened to.
  bool aDVScene = false;

  int stageTutorial = 0;
  int countNeedBuildings4 = 0;
  int countNeedBuildings6 = 0;
  int countNeedBuildings11_1 = 0;
  int countNeedBuildings11_2 = 0;
  Ref<GameObject> pointerTutorialInst;
  std::vector<Ref<GameObject>> pointerTutorialListInsts;
  Ref<GameObject> tutorialWorldPopupInst;
  Ref<GameObject> tutorialUiPopupStage4Inst;
  // The pointer of stage 7 over the tile to open for the Miracle; none until that stage places it.
  Ref<GameObject> pointerTutorialForMiracleInst;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Awake() override;
  // Holds the pulsed card of the build list in view while the list is locked on it.
  void Update() override;

  // Sets the current stage up (texts, pointers, blocked tiles, listened events).
  void SetupTutorial();
  // Points at `tcm`, the tile the Miracle suggests opening in stage 7.
  void setupPointerTutorialForMiracleInst(TileController& tcm);

  // Goals.
  void ChangeCoefficientPriceOpenTile();
  void StartBuildingExtractionToControll(BuildingController* buildingController);
  void ChangeStudyProgression(int numberStudy);

  // Bound to buttons in content.
  void StageTutorial5CloseButton();
  void CollectRewardForTutorial();

  // Listened events, for tests: one subscription per event the stage listens to.
  size_t SubscriptionCount() const;

 private:
  void SetupStage(int stage);
  void SetupWorldBubbleStage(const Ref<GameObject>& marker, const std::string& text,
                             const std::vector<Ref<GameObject>>& blocked);
  void SetupStage2();
  void SetupStage4();
  void SetupStage5();
  void SetupStage6();
  void SetupStage7();
  void SetupStage8();
  void SetupPointedBuildingStage(const std::string& text, const Ref<GameObject>& marker, bool goalMet);
  void SetupStage11();
  void SetupStage13();
  void SetupCardStage(const std::string& text, std::string_view cardName);
  void SetupStage15();
  void SetupStage16();

  // Goals of the stages that wait for a building.
  void FinishWorldBubbleStage(const std::vector<Ref<GameObject>>& blocked);
  void HouseOfStage4();
  void HouseOfStage6();
  void FinishStage7();
  void FinishPointedBuildingStage();
  void HouseOrSawmillOfStage11();
  void FinishStage11();
  void FinishCardStage(std::string_view cardName);
  void FinishStage15();

  // The stage's goal was reached: stop listening, save the next stage and set it up.
  void Advance();
  void ShowWhatIsPointedAt();

  // Listening, one subscription per event at most.
  void ListenToTileBought();
  void ListenToBuildingStarts();
  void ListenToResearch();
  void StopListeningToTileBought();
  void StopListeningToBuildingStarts();
  void StopListeningToResearch();

  // Common steps.
  void Block(GameObject* object);
  void Unblock(GameObject* object);
  void BlockAll(const std::vector<Ref<GameObject>>& objects);
  void UnblockAll(const std::vector<Ref<GameObject>>& objects);
  void BlockMap();
  void UnblockMap();
  GameObject* PointAt(const GameObject& target);
  void PointAtSingle(const Ref<GameObject>& marker);
  void PointAtTile(TileController& tile);
  void StopAndDestroy(Ref<GameObject>& object);
  void RemoveSinglePointer();
  void ClearPointers();
  void PlaceWorldBubble(const Ref<GameObject>& marker, const std::string& text);
  void DestroyWorldBubble();
  void ShowText(const std::string& text);
  void SetInteractable(const Ref<Button>& button, bool interactable);
  void SetScrolling(bool enabled);
  // Unblocks and points at every buyable tile of `tiles`.
  void PointAtBuyableTiles(const std::vector<Ref<TileController>>& tiles);
  // Points at the buyable tiles of `tiles`, or at the first open empty one (with `openText`) if there is.
  void OfferTiles(const std::vector<Ref<TileController>>& tiles, const std::string& openText);
  // Unblocks and points at every open empty tile of `tiles`; answers whether there was one.
  bool PointAtOpenEmptyTiles(const std::vector<Ref<TileController>>& tiles);

  // Cards of the build list's first group.
  BuildingBuyUIController* FirstCardNamed(std::string_view name) const;
  void PulseCard(std::string_view name);
  // Pulses the card and brings it into view whenever the build list opens.
  void PulseAndShowCard(std::string_view name);
  void ResetCards(std::string_view name);
  void PulseStudyButton();
  void ResetStudyButton();
  // What a stage does to the cards waits for the HUD to have made them (a restart sets the stage up first).
  void ApplyCardEffects();
  void ApplyStage4CardEffects();

  // Tiles of the map.
  const std::vector<Ref<TileController>>& MapTiles() const;
  // A tile holds the building `name` (of `era`; finished, when asked).
  bool SomeTileHolds(std::string_view name, std::optional<float> era = std::nullopt,
                     bool finishedOnly = false) const;
  // Points at the nearest plain tile for sale when no plain land is free for the stage's building.
  void OfferPlainLand();
  bool SomeFreePlainTile() const;
  TileController* NearestPlainTileForSale() const;
  // A goal met before its stage is met when the stage begins: the building stands finished.
  bool SomeFinishedTileHolds(std::string_view name, std::optional<float> era = std::nullopt) const;
  float ResearchLevel(int numberStudy) const;
  float CurrentEra() const;

  EventListeners<>::Id tileBoughtId_ = 0;
  EventListeners<BuildingController*>::Id buildingStartsId_ = 0;
  EventListeners<int>::Id researchId_ = 0;
  bool listensToTileBought_ = false;
  bool listensToBuildingStarts_ = false;
  bool listensToResearch_ = false;
  // The card effects of the stage set up before the cards existed.
  bool cardEffectsPending_ = false;
  // The card the stage asks for, brought into view in the build list; none in the stages without one.
  Ref<GameObject> cardKeptInView_;
  bool listShownLastFrame_ = false;
};

}  // namespace hex
