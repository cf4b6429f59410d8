/*
 * Plays the game without a display by stepping a World one second at a time and tapping tiles and
 * buttons as a person would, then turns the run into a report. After each step Autoplay calls
 * Record, which logs eras, tutorial stages and samples, and then Turn, which notes the prices on
 * open menus and makes at most one tap. Buildings, research and upgrades are chosen from those
 * remembered prices, so a menu must be seen before anything is bought from it. A chosen purchase
 * is a list of taps spread over several frames, logged only if the stocks have dropped after the
 * last one.
 */
#include "autoplayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "core/building_data.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "core/tile_resource.h"
#include "core/type_resource.h"
#include "economy/resources_controller.h"
#include "level/level_loader.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/button.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "tutorial/tutorial_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {

namespace {

// One frame is one fixed step, and the player taps at most once a frame.
constexpr float kFrameSeconds = 1.0f;
// Reaching this era ends the loop in Autoplay; below it the Miracle remains something to save land
// for.
constexpr float kLastEra = 6;
// What a player remembers of a menu's prices goes stale; older sightings are looked at again.
constexpr double kSightingSeconds = 30;
// Equal prices are broken by the seed: each score is scaled by up to this much.
constexpr double kJitter = 0.02;

// Buttons of the tutorial's popups and of its gift, in the order a player meets them.
constexpr const char* kTutorialButtons[] = {
    "Tutorial/Overlay/Popup Stage 2/Button",  "Tutorial/Overlay/Popup Stage 4_1/Button",
    "Tutorial/Panels/Popup Stage 5_4/Button", "Tutorial/Panels/Popup Stage 5_3/Button",
    "Tutorial/Overlay/Popup Stage 7/Button",  "Tutorial/Overlay/Reward Panel/Card/Collect",
};
constexpr const char* kResearchButton = "HUD/Research Button";
constexpr const char* kMiraclePopupClose = "UI/Miracle/Popup/Close";

// What each tutorial stage's text asks the player to build or upgrade; the stages not named here ask for
// land, research or the Miracle, which the player's own rules find.
struct TutorialGoal {
  int stage;
  std::vector<std::string> kinds;
};
// The names must match nameBuilding exactly, because KeepTutorialGoals compares them with option
// names and with the keys of terrainOf_.
const std::vector<TutorialGoal>& TutorialGoals() {
  static const std::vector<TutorialGoal> goals = {
      {1, {"Sawmill"}},
      {3, {"Hunters house"}},
      {4, {"House"}},
      {6, {"House"}},
      {9, {"Mine"}},
      {10, {"Hunters house"}},
      {11, {"House", "Sawmill"}},
      {12, {"Temple"}},
      {13, {"Fishing farm"}},
      {14, {"Small settlement"}},
  };
  return goals;
}

// How much each kind of purchase weighs against its price, per policy: a lower weight is preferred.
// A player who saves for research buys nothing else dearer than this share of its money while a research
// level it can see is still out of reach; one who puts production first buys research only after this
// long without another purchase.
constexpr double kShareBesideResearch = 0.1;
constexpr double kResearchAfterIdleSeconds = 600;
struct PolicyWeights {
  AutoplayPolicy policy;
  const char* name;
  double tile, producer, otherBuilding, upgrade, research;
  bool savesForResearch;
  bool researchWhenIdle;
};
// The lowest score wins. Under production-first a producer costing 100 scores about 40 and
// research costing 100 about 400, so the producer is preferred until it costs about ten times as
// much.
constexpr PolicyWeights kPolicies[] = {
    {AutoplayPolicy::Greedy, "greedy", 1, 1, 1, 1, 1, false, false},
    {AutoplayPolicy::ProductionFirst, "production-first", 1, 0.4, 1.5, 0.5, 4, false, true},
    {AutoplayPolicy::ResearchHeavy, "research-heavy", 1, 1, 1, 1, 0.2, true, false},
};

const PolicyWeights& WeightsOf(AutoplayPolicy policy) {
  for (const PolicyWeights& w : kPolicies)
    if (w.policy == policy) return w;
  // A value missing from the table plays as greedy, and PolicyName then reports it as greedy too.
  return kPolicies[0];
}

// The four stocks are added one for one, as SightingOf adds a card's prices, so a drop in this sum
// can stand for what a purchase cost.
double StockSum(const PlayerData& p) {
  return p.money + p.food + p.wood + p.stone;
}

bool Blocked(const TileController& tile) {
  return tile.GetGameObject().CompareTag(LevelController::kTutorialBlockTag);
}

bool FreeForBuilding(const TileController& tile) {
  return tile.isOpenTile && !tile.isBuilding && !Blocked(tile);
}

// One tap: on a tile (as the map's tap code takes it once the ray has found the tile), or on a button.
struct Tap {
  // One of the two is set in each tap of a plan; TapNext looks at the tile first and presses the
  // button only when there is no tile.
  Ref<TileController> tile;
  Ref<Button> button;
};

// A purchase the player may make, with the taps that make it.
struct Option {
  // The kind is more than a label: the tutorial and policy filters and FinishReport compare it
  // with "tile", "research", "build" and "upgrade".
  std::string kind, name;
  double cost = 0;
  double score = 0;
  std::vector<Tap> taps;
};

struct Sighting {
  bool pressable = false;
  double cost = 0;
  // The game time of the sighting. A negative value means never seen, or out of date since a
  // purchase, and Fresh refuses it.
  double at = -1;
  // Open to the player but not affordable yet (not locked by era or tutorial, not complete).
  bool awaited = false;
};

class Player {
 public:
  // The level must be loaded first, since the constructor looks up the game's objects once and
  // keeps plain pointers to them. Without a player or an interface it throws, and the run ends
  // before its first frame.
  Player(World& world, const AutoplayOptions& options, AutoplayReport& report)
      : world_(world), options_(options), report_(report), random_(options.seed) {
    player_ = PlayerData::playerData.Get();
    ui_ = world.FindObjectOfType<UIController>();
    if (!player_ || !ui_) throw std::runtime_error("the level has no player or no interface");
    panels_ = ui_->worldUIController.Get();
    level_ = ui_->levelController.Get();
    miracle_ = ui_->miracleBuyUIController.Get();
    ledger_ = ui_->resourcesController.Get();
    tutorial_ = player_->tutorialController.Get();
    MapCardTerrains();
  }

  // After each frame: what the menus show is noted, then the player taps once, or not at all.
  void Turn() {
    // Noting comes first, so that a menu opened by the previous tap has its prices remembered
    // before Decide needs them.
    Note();
    // A plan under way goes on before tutorial popups and new choices, one tap for each turn,
    // since its taps build on one another.
    if (!pending_.empty()) return TapNext();
    if (PressTutorialButton()) return;
    if (Decide()) return TapNext();
    Look();
  }

  void Record() {
    const double now = world_.GetTime().time;
    const int era = static_cast<int>(player_->numberEra);
    // Only the first sight of an era is stored, so later frames don't overwrite the time it was
    // reached.
    if (!report_.eraReachedAt.count(era)) report_.eraReachedAt[era] = now;
    // Stages whose goal was met before they began pass within one frame.
    const int stage = tutorial_ ? tutorial_->stageTutorial : TutorialController::kLastStage;
    // Filling in every stage up to the current one gives skipped stages a time as well: going from
    // stage 3 to stage 5 in one frame dates both 4 and 5 to that frame.
    for (int s = 0; s <= stage; ++s)
      if (!report_.tutorialStageAt.count(s)) report_.tutorialStageAt[s] = now;
    // The small margin absorbs rounding in the clock. The next sample time moves on by the period
    // and not from now, so samples don't drift: with 90 seconds they fall due at 0, 90, 180 and so
    // on. One call takes one sample at most, even when the period is shorter than a frame.
    if (now + 1e-6 >= nextSample_) {
      Sample(now);
      nextSample_ += options_.sampleSeconds;
    }
  }

  void Sample(double now) {
    AutoplaySample s;
    s.time = now;
    s.era = player_->numberEra;
    s.money = player_->money, s.food = player_->food, s.wood = player_->wood, s.stone = player_->stone;
    if (ledger_) {
      s.people = ledger_->people;
      s.moneyRate = ledger_->minedMoneyFinal, s.foodRate = ledger_->minedFoodFinal;
      s.woodRate = ledger_->minedWoodFinal, s.stoneRate = ledger_->minedStoneFinal;
    }
    for (const Ref<TileController>& tile : player_->tileControllers) {
      if (!tile) continue;
      // The flags add as 0 or 1, which makes these two sums counts of tiles.
      s.openTiles += tile->isOpenTile;
      s.buildings += tile->isBuilding;
    }
    report_.samples.push_back(s);
  }

 private:
  // --- Taps ----------------------------------------------------------------------------------------------

  // A tap on a tile the tutorial blocks opens nothing, and a tile neither open nor for sale is not taken.
  bool TapTile(TileController& tile) {
    if (!level_ || Blocked(tile) || !(tile.isOpenTile || tile.canBuyTile)) return false;
    // isTouchingTile takes no argument, so the tile has to be handed over through
    // level_->tileController before the call.
    level_->CloseTouchingTile();
    level_->tileController = &tile;
    level_->isTouchingTile();
    return true;
  }

  // The interface clicks only buttons that show and can be pressed.
  static bool Press(Button* button) {
    // A null button is simply not pressed, so the result of ButtonAt can be passed in without a
    // check.
    if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->interactable) return false;
    button->Click();
    return true;
  }

  Button* ButtonAt(const char* path) const {
    GameObject* object = world_.Find(path);
    return object ? object->GetComponent<Button>() : nullptr;
  }

  void TapNext() {
    // The tap is copied because erasing the front of the vector would leave a reference to it
    // pointing at another tap or at nothing.
    Tap tap = pending_.front();
    pending_.erase(pending_.begin());
    ++report_.taps;
    const bool done = tap.tile ? TapTile(*tap.tile) : Press(tap.button.Get());
    if (!done) return Abandon();
    // The purchase is settled in the same turn as its last tap, before the world steps again.
    if (pending_.empty() && purchase_) FinishPurchase();
  }

  // A tap that found nothing to take ends the plan; the player closes what is open.
  void Abandon() {
    pending_.clear();
    purchase_.reset();
    ui_->CloseAllMenu();
  }

  // Only what left the stocks counts: a press the game refused bought nothing.
  void FinishPurchase() {
    AutoplayAction action = *purchase_;
    purchase_.reset();
    // stocksBefore_ was taken by Decide when the plan was made, before its first tap. With a sum
    // of 500 then and 420 now, 80 is logged, in place of the price the plan expected.
    const double spent = stocksBefore_ - StockSum(*player_);
    if (spent <= 0) return;
    action.time = world_.GetTime().time;
    action.era = player_->numberEra;
    action.cost = spent;
    report_.actions.push_back(action);
    // Having spent, the player must look again: prices and what is affordable may have changed.
    // Setting the time to -1 makes Fresh refuse the card, and clearing the upgrades has the same
    // effect.
    for (auto& [name, seen] : cardsSeen_) seen.at = -1;
    for (auto& [name, seen] : researchSeen_) seen.at = -1;
    upgradesSeen_.clear();
  }

  // Presses the first button in the list that can be pressed and leaves the others for later
  // turns, which keeps to one tap a frame.
  bool PressTutorialButton() {
    for (const char* path : kTutorialButtons)
      if (Press(ButtonAt(path))) {
        ++report_.taps;
        return true;
      }
    return false;
  }

  // --- What the menus show -------------------------------------------------------------------------------

  void Note() {
    const double now = world_.GetTime().time;
    // Only menus open at this moment are read. What was seen in the others stays as it was and
    // ages until Fresh refuses it.
    if (ui_->newBuildingShow)
      for (const auto& group : CardGroups())
        for (const Ref<BuildingBuyUIController>& card : *group.cards)
          if (card && card->buildingData)
            cardsSeen_[card->buildingData->nameBuilding] = SightingOf(*card, now);
    if (ui_->studyShow)
      for (const Ref<StudyBuyUIController>& card : ui_->studyBuyUIControllers)
        if (card && card->studyData) {
          const bool pressable = card->enableButtonBuilding && card->button && card->button->interactable;
          // A finished study can't be pressed either. It is left out here, or a player saving for
          // research would hold back money for a level that is not for sale.
          const bool awaited =
              card->enableButtonBuilding && !pressable && !ResearchComplete(*card->studyData);
          researchSeen_[card->studyData->nameStudy] = {pressable, card->priceFinal, now, awaited};
        }
    if (panels_ && panels_->buildingShow && panels_->tileController) {
      Button* upgrade = panels_->buttonIsBuildingUpgrade.Get();
      const bool pressable = upgrade && upgrade->GetGameObject().ActiveInHierarchy() && upgrade->interactable;
      // Keyed by tile and not by building name, because the panel shows the upgrade of the one
      // building it is open on.
      upgradesSeen_[panels_->tileController->idTile] = {pressable, panels_->priceFinalBuildingUpgrade, now};
    }
  }

  bool ResearchComplete(const StudyData& study) const {
    const std::vector<float>& levels = player_->currentStudyProgressions;
    const int n = study.numberStudy;
    // A study whose number lies outside the list of progressions counts as not complete.
    return n >= 0 && n < static_cast<int>(levels.size()) && levels[n] >= study.maxStudyProgression;
  }

  static Sighting SightingOf(const BuildingBuyUIController& card, double now) {
    double cost = 0;
    // A card may ask for several resources; they are summed without conversion, so 50 of one and
    // 20 of another cost 70.
    for (float price : card.priceFinal) cost += price;
    const bool pressable = card.enableButtonBuilding && card.button && card.button->interactable;
    return {pressable, cost, now};
  }

  struct CardGroup {
    TileResource terrain;
    // Points at the interface's own list instead of copying it, so a group is valid only while ui_
    // and its lists are.
    const std::vector<Ref<BuildingBuyUIController>>* cards;
  };
  std::vector<CardGroup> CardGroups() const {
    return {{TileResource::Default, &ui_->buildingBuyUIControllersNRB},
            {TileResource::Wood, &ui_->buildingBuyUIControllersWRB},
            {TileResource::Stone, &ui_->buildingBuyUIControllersSRB},
            {TileResource::Lake, &ui_->buildingBuyUIControllersLRB},
            {TileResource::Animals, &ui_->buildingBuyUIControllersARB},
            {TileResource::Oil, &ui_->buildingBuyUIControllersORB}};
  }

  // Records which terrain each building's card belongs to, so KeepTutorialGoals can tell what land
  // a wanted building needs. A name found in two groups keeps the later one.
  void MapCardTerrains() {
    for (const auto& group : CardGroups())
      for (const Ref<BuildingBuyUIController>& card : *group.cards)
        if (card && card->buildingData) terrainOf_[card->buildingData->nameBuilding] = group.terrain;
  }

  bool Fresh(const Sighting& seen) const {
    // A price seen at 100 s serves until 130 s. The first test is needed early in a run, when a
    // time of -1 would still lie within the 30 seconds.
    return seen.at >= 0 && world_.GetTime().time - seen.at <= kSightingSeconds;
  }

  // --- Looking -------------------------------------------------------------------------------------------

  // Opens one menu, in turn, so that its prices are seen in the next frame: the build menu, the research
  // menu, the panel of a building the era has left behind.
  void Look() {
    // Three tries go once round the three menus wherever the turn stands. If it is the old
    // buildings' turn and there are none, the build menu is tried next, and the following call
    // carries on from there.
    for (int tries = 0; tries < 3; ++tries) {
      const int which = lookTurn_++ % 3;
      if (which == 0 && LookAtBuildMenu()) return;
      if (which == 1 && LookAtResearch()) return;
      if (which == 2 && LookAtOldBuilding()) return;
    }
  }

  bool LookAtBuildMenu() {
    for (const Ref<TileController>& tile : player_->tileControllers)
      if (tile && FreeForBuilding(*tile)) return Count(TapTile(*tile));
    return false;
  }

  bool LookAtResearch() {
    ui_->CloseAllMenu();
    return Count(Press(ButtonAt(kResearchButton)));
  }

  bool LookAtOldBuilding() {
    std::vector<TileController*> old = OldBuildings();
    if (old.empty()) return false;
    // oldTurn_ runs on between calls so that each look moves to another building, and the
    // remainder fits it to the current list: with three buildings, a turn of 4 picks index 1.
    return Count(TapTile(*old[oldTurn_++ % old.size()]));
  }

  // Adds one only for a tap that was taken and passes the result on, so Look can try another menu
  // after a miss.
  bool Count(bool tapped) {
    report_.taps += tapped;
    return tapped;
  }

  // The list is gathered anew on each call, so buildings that were upgraded, or left behind by a
  // new era, move out or in by themselves.
  std::vector<TileController*> OldBuildings() const {
    std::vector<TileController*> old;
    for (const Ref<TileController>& tile : player_->tileControllers)
      if (tile && tile->isBuilding && !tile->isConstruction && !Blocked(*tile) &&
          tile->numberEra < player_->numberEra && tile->nameBuilding != "Capital" &&
          tile->nameBuilding != "Miracle")
        old.push_back(tile.Get());
    return old;
  }

  // --- Choosing ------------------------------------------------------------------------------------------

  bool Decide() {
    std::vector<Option> options;
    // When the Miracle can be built it becomes the only option: the others aren't gathered and no
    // score is compared.
    if (std::optional<Option> wonder = MiracleOption()) options.push_back(*wonder);
    if (options.empty()) {
      AddTileOptions(options);
      AddBuildOptions(options);
      AddResearchOptions(options);
      AddUpgradeOptions(options);
      // At most one of these two filters acts in a turn: the first returns at once when the
      // tutorial is complete, the second until it is.
      KeepTutorialGoals(options);
      KeepPolicyChoices(options);
    }
    if (options.empty()) return false;
    const Option* best = &options.front();
    for (const Option& option : options)
      if (option.score < best->score) best = &option;
    pending_ = best->taps;
    // Time and era are left at zero and the cost is only what was expected; FinishPurchase sets
    // all three once the stocks show that something was bought.
    purchase_ = AutoplayAction{0, 0, best->kind, best->name, best->cost};
    stocksBefore_ = StockSum(*player_);
    return true;
  }

  // The tutorial's stages come first: its research stages ask for research whatever the policy.
  void KeepPolicyChoices(std::vector<Option>& options) const {
    if (!player_->compliteAllTutorial) return;
    const PolicyWeights& w = WeightsOf(options_.policy);
    // With 5000 money and research awaited, everything but research dearer than 500 is dropped.
    // This may leave no option, and the turn then goes to looking at menus.
    if (w.savesForResearch && ResearchAwaited())
      std::erase_if(options, [&](const Option& o) {
        return o.kind != "research" && o.cost > kShareBesideResearch * player_->money;
      });
    // IdleFor counts from the last logged purchase of any kind, research included, so buying one
    // level starts the wait of 600 seconds again.
    if (w.researchWhenIdle && !IdleFor(kResearchAfterIdleSeconds))
      std::erase_if(options, [](const Option& o) { return o.kind == "research"; });
  }

  bool ResearchAwaited() const {
    for (const auto& [name, seen] : researchSeen_)
      if (seen.awaited && world_.GetTime().time - seen.at <= kSightingSeconds) return true;
    return false;
  }

  bool IdleFor(double seconds) const {
    // Before the first purchase the idle time counts from the start of the run.
    const double last = report_.actions.empty() ? 0 : report_.actions.back().time;
    return world_.GetTime().time - last >= seconds;
  }

  double Score(double cost, double weight) {
    // A cost of 100 at weight 0.4 scores between 40 and 40.8. Each call takes a number from
    // random_, so adding an option or changing the order of calls changes the later choices of a
    // run with the same seed.
    return cost * weight * (1 + kJitter * std::uniform_real_distribution<double>(0, 1)(random_));
  }

  // The Miracle comes before anything else once its button can be pressed: the HUD's button first, which
  // says whether plain land is free, then land if none is, then the build menu's Miracle.
  std::optional<Option> MiracleOption() {
    if (!miracle_ || !miracle_->readyMiracle || miracle_->constractionMiracle ||
        player_->numberEra >= kLastEra)
      return std::nullopt;
    // The score and cost are only placeholders, since Decide compares this option with no other;
    // the logged cost comes from the stocks.
    Option option{"miracle", "Miracle", 0, -1, {}};
    option.taps.push_back({nullptr, miracle_->buttonMiracle});
    if (Button* close = ButtonAt(kMiraclePopupClose)) option.taps.push_back({nullptr, close});
    TileController* land = FreePlainTile();
    if (land) {
      option.taps.push_back({land, nullptr});
    } else {
      // The Miracle's own money is set aside before land is priced: with 1000 money and 700
      // needed, only land up to 300 qualifies. If none does, the function returns nothing and
      // Decide goes on with ordinary purchases.
      land = CheapestPlainTileForSale(player_->money - MiracleNeeds(TypeResource::Money));
      if (!land) return std::nullopt;
      option.taps.push_back({land, nullptr});
      option.taps.push_back({nullptr, panels_->buttonOpenTile});
    }
    option.taps.push_back({nullptr, miracle_->buttonInnerMiracle});
    return option;
  }

  TileController* FreePlainTile() const {
    // Uses the Miracle controller's own test instead of FreeForBuilding, so the player and the
    // game agree on which land will do.
    for (const Ref<TileController>& tile : player_->tileControllers)
      if (tile && !Blocked(*tile) && MiracleBuyUIController::IsFreeTileForMiracle(*tile)) return tile.Get();
    return nullptr;
  }

  TileController* CheapestPlainTileForSale(double budget) const {
    TileController* cheapest = nullptr;
    for (const Ref<TileController>& tile : player_->tileControllers)
      if (tile && tile->canBuyTile && !Blocked(*tile) && tile->tileResource == TileResource::Default &&
          tile->currentPrice <= budget && (!cheapest || tile->currentPrice < cheapest->currentPrice))
        cheapest = tile.Get();
    return cheapest;
  }

  // What the era's Miracle asks of one resource now. People are asked for, not paid, and not scaled by
  // the number of buildings as the prices are.
  double MiracleNeeds(TypeResource type) const {
    const BuildingData* record = miracle_ ? miracle_->buildingData.Get() : nullptr;
    if (!record) return 0;
    // Resource types and prices are matched by position, and the loop stops at the end of the
    // shorter list. A resource the Miracle doesn't ask for gives 0, as a missing record does.
    for (size_t i = 0; i < record->priceTypeResource.size() && i < miracle_->priceFinal.size(); ++i) {
      if (record->priceTypeResource[i] != type) continue;
      if (type == TypeResource::People) return i < record->price.size() ? record->price[i] : 0;
      return miracle_->priceFinal[i];
    }
    return 0;
  }

  // Once the town has the people the Miracle asks for, one free plain tile is kept for it: otherwise the
  // cheapest purchase, a House, would take every plain tile before the Miracle is paid for.
  int PlainTilesKept() const {
    const bool waiting = miracle_ && !miracle_->constractionMiracle && player_->numberEra < kLastEra &&
                         ledger_ && ledger_->people >= MiracleNeeds(TypeResource::People);
    return waiting ? 1 : 0;
  }

  int FreeTilesBeyondKept(TileResource terrain) const {
    int free = 0;
    for (const Ref<TileController>& tile : player_->tileControllers)
      free += tile && tile->tileResource == terrain && FreeForBuilding(*tile);
    // The result can be -1, when no plain tile is free and one should be kept, so callers compare
    // with zero and don't treat it as a plain count.
    return free - (terrain == TileResource::Default ? PlainTilesKept() : 0);
  }

  TileController* FreeTileFor(TileResource terrain) const {
    // While a plain tile is kept for the Miracle, one free tile counts as none and this returns
    // null; with two, the first can be built on. Only the number is kept, not a particular tile.
    if (FreeTilesBeyondKept(terrain) <= 0) return nullptr;
    for (const Ref<TileController>& tile : player_->tileControllers)
      if (tile && tile->tileResource == terrain && FreeForBuilding(*tile)) return tile.Get();
    return nullptr;
  }

  // A terrain some card of the player's era builds on.
  bool SomethingBuildsOn(TileResource terrain) const {
    // Keeps the player from paying for land that no card of its era, or of an earlier one, could
    // use.
    for (const auto& group : CardGroups())
      if (group.terrain == terrain)
        for (const Ref<BuildingBuyUIController>& card : *group.cards)
          if (card && card->buildingData && card->buildingData->numberEraBuilding <= player_->numberEra)
            return true;
    return false;
  }

  // Land is worth buying when nothing of its terrain is free to build on.
  void AddTileOptions(std::vector<Option>& options) {
    const double weight = WeightsOf(options_.policy).tile;
    std::map<TileResource, TileController*> cheapest;
    for (const Ref<TileController>& tile : player_->tileControllers) {
      // Land is judged by its price on the tile itself, so it needs no sighting, but it must be
      // affordable now.
      if (!tile || !tile->canBuyTile || Blocked(*tile) || tile->currentPrice > player_->money) continue;
      // A terrain met for the first time gets a null entry, which the next line fills, so one pass
      // finds the cheapest tile of each terrain.
      TileController*& best = cheapest[tile->tileResource];
      if (!best || tile->currentPrice < best->currentPrice) best = tile.Get();
    }
    for (auto& [terrain, tile] : cheapest) {
      if (FreeTilesBeyondKept(terrain) > 0 || !SomethingBuildsOn(terrain)) continue;
      Option option{"tile", TerrainName(terrain), tile->currentPrice, Score(tile->currentPrice, weight), {}};
      option.taps = {{tile, nullptr}, {nullptr, panels_->buttonOpenTile}};
      options.push_back(option);
    }
  }

  static std::string TerrainName(TileResource terrain) {
    // These names are also compared, not just reported: KeepTutorialGoals matches them against the
    // name of a tile option.
    static const std::map<TileResource, std::string> names = {
        {TileResource::Default, "plain"}, {TileResource::Wood, "forest"},     {TileResource::Stone, "stone"},
        {TileResource::Lake, "lake"},     {TileResource::Animals, "animals"}, {TileResource::Oil, "oil"}};
    auto it = names.find(terrain);
    return it == names.end() ? "other" : it->second;
  }

  void AddBuildOptions(std::vector<Option>& options) {
    const PolicyWeights& w = WeightsOf(options_.policy);
    for (const auto& group : CardGroups())
      for (const Ref<BuildingBuyUIController>& card : *group.cards) {
        if (!card || !card->buildingData) continue;
        const BuildingData& record = *card->buildingData;
        auto seen = cardsSeen_.find(record.nameBuilding);
        if (seen == cardsSeen_.end() || !Fresh(seen->second) || !seen->second.pressable) continue;
        // A card can look affordable and still have no land for it. That case is skipped here, and
        // AddTileOptions may offer the land instead.
        TileController* tile = FreeTileFor(group.terrain);
        if (!tile) continue;
        // A building that brings people counts as a producer as well as one that extracts a
        // resource, so production-first weighs both at 0.4.
        const bool producer = !record.resourceExtractionType.empty() || record.people > 0;
        const double cost = seen->second.cost;
        Option option{
            "build", record.nameBuilding, cost, Score(cost, producer ? w.producer : w.otherBuilding), {}};
        option.taps = {{tile, nullptr}, {nullptr, card->button}};
        options.push_back(option);
      }
  }

  void AddResearchOptions(std::vector<Option>& options) {
    const double weight = WeightsOf(options_.policy).research;
    for (const Ref<StudyBuyUIController>& card : ui_->studyBuyUIControllers) {
      if (!card || !card->studyData) continue;
      auto seen = researchSeen_.find(card->studyData->nameStudy);
      if (seen == researchSeen_.end() || !Fresh(seen->second) || !seen->second.pressable) continue;
      Option option{
          "research", card->studyData->nameStudy, seen->second.cost, Score(seen->second.cost, weight), {}};
      option.taps = {{nullptr, ButtonAt(kResearchButton)}, {nullptr, card->button}};
      // With the research menu already open, the tap that opens it is dropped and the plan is the
      // card's button alone.
      if (ui_->studyShow) option.taps.erase(option.taps.begin());
      options.push_back(option);
    }
  }

  void AddUpgradeOptions(std::vector<Option>& options) {
    const double weight = WeightsOf(options_.policy).upgrade;
    // Each old building is an option of its own, so two of the same name can differ in price and
    // age of sighting.
    for (TileController* tile : OldBuildings()) {
      auto seen = upgradesSeen_.find(tile->idTile);
      if (seen == upgradesSeen_.end() || !Fresh(seen->second) || !seen->second.pressable) continue;
      Option option{"upgrade", tile->nameBuilding, seen->second.cost, Score(seen->second.cost, weight), {}};
      option.taps = {{tile, nullptr}, {nullptr, panels_->buttonIsBuildingUpgrade}};
      options.push_back(option);
    }
  }

  // While a tutorial stage asks for a building, the player builds (or upgrades) that one and buys land
  // only for it.
  void KeepTutorialGoals(std::vector<Option>& options) const {
    if (!tutorial_ || player_->compliteAllTutorial) return;
    const std::vector<std::string>* kinds = nullptr;
    for (const TutorialGoal& goal : TutorialGoals())
      if (goal.stage == tutorial_->stageTutorial) kinds = &goal.kinds;
    // A stage without a goal in the table leaves the options as they are.
    if (!kinds) return;
    auto wanted = [&](const Option& option) {
      // A tile option carries a terrain name and not a building's, so it passes only if a wanted
      // building's card belongs to that terrain. Other options must bear the wanted name itself,
      // which drops research during these stages.
      if (option.kind == "tile") {
        for (const std::string& kind : *kinds) {
          auto terrain = terrainOf_.find(kind);
          if (terrain != terrainOf_.end() && TerrainName(terrain->second) == option.name) return true;
        }
        return false;
      }
      return std::find(kinds->begin(), kinds->end(), option.name) != kinds->end();
    };
    std::erase_if(options, [&](const Option& option) { return !wanted(option); });
  }

  World& world_;
  // This and the two other references are not owned: world, options and report must outlive the
  // player, as they do in Autoplay.
  const AutoplayOptions& options_;
  AutoplayReport& report_;
  // Separate from the world's own generator, though Autoplay seeds both with the same number.
  std::mt19937_64 random_;
  PlayerData* player_ = nullptr;
  UIController* ui_ = nullptr;
  WorldUIController* panels_ = nullptr;
  LevelController* level_ = nullptr;
  MiracleBuyUIController* miracle_ = nullptr;
  ResourcesController* ledger_ = nullptr;
  TutorialController* tutorial_ = nullptr;

  std::map<std::string, TileResource> terrainOf_;
  std::map<std::string, Sighting> cardsSeen_;
  std::map<std::string, Sighting> researchSeen_;
  std::map<int, Sighting> upgradesSeen_;
  // Decide fills this together with purchase_. TapNext takes one tap from the front each turn, and
  // Abandon drops both at once.
  std::vector<Tap> pending_;
  std::optional<AutoplayAction> purchase_;
  double stocksBefore_ = 0;
  int lookTurn_ = 0;
  size_t oldTurn_ = 0;
  double nextSample_ = 0;
};

// No ads and no chests: nothing but the game's own rules pays the player.
void WriteQuietSettings(const std::string& dataDir) {
  // Autoplay calls this before it loads the level with the same folder. Creating the folder here
  // is what allows a data folder that doesn't exist yet.
  std::filesystem::create_directories(dataDir);
  std::ofstream(std::filesystem::path(dataDir) / "settings.json")
      << R"({"adsFillRate": 0, "chestMinTime": 1000000000, "chestMaxTime": 1000000000})";
}

void FinishReport(World& world, AutoplayReport& report) {
  const PlayerData& player = *PlayerData::playerData;
  report.simulatedSeconds = world.GetTime().time;
  report.finalEra = player.numberEra;
  std::map<std::string, bool> built;
  // Every building record starts as not built, and only logged purchases change that. A kind that
  // stood from the start but was never bought is therefore listed as never built, even though
  // buildingsByKind counts it.
  for (BuildingData* record : world.AssetsOfType<BuildingData>()) built[record->nameBuilding] = false;
  for (const AutoplayAction& action : report.actions)
    if (action.kind == "build" || action.kind == "upgrade") built[action.name] = true;
  for (const Ref<TileController>& tile : player.tileControllers)
    if (tile && tile->isBuilding) ++report.buildingsByKind[tile->nameBuilding];
  for (const auto& [name, wasBuilt] : built)
    if (!wasBuilt && name != "Capital" && name != "Miracle") report.kindsNeverBuilt.push_back(name);
  for (StudyData* study : world.AssetsOfType<StudyData>()) {
    const int n = study->numberStudy;
    // A study with no entry in the progressions has level 0 and so is listed as never bought.
    const float level = n >= 0 && n < static_cast<int>(player.currentStudyProgressions.size())
                            ? player.currentStudyProgressions[n]
                            : 0;
    report.researchLevels[study->nameStudy] = level;
    if (level <= 0) report.researchNeverBought.push_back(study->nameStudy);
  }
}

}  // namespace

bool ParseAutoplayPolicy(const std::string& name, AutoplayPolicy& policy) {
  // On an unknown name policy is left untouched and false is returned.
  for (const PolicyWeights& w : kPolicies)
    if (name == w.name) {
      policy = w.policy;
      return true;
    }
  return false;
}

std::string PolicyName(AutoplayPolicy policy) {
  return WeightsOf(policy).name;
}

AutoplayReport Autoplay(const AutoplayOptions& options) {
  AutoplayReport report;
  report.policy = PolicyName(options.policy);
  report.seed = options.seed;
  WriteQuietSettings(options.dataDir);
  World world;
  // Seeded before the level is loaded, so that random draws made while loading repeat with the
  // same seed too.
  world.GetRandom().Seed(options.seed);
  LevelOptions level;
  level.dataDir = options.dataDir;
  level.contentDir = options.contentDir;
  LoadLevel(world, level);
  Player player(world, options, report);
  // Recording before the first step gives the report its starting state.
  player.Record();
  // The margin keeps rounding in the clock from adding a frame at the limit. With one-second
  // frames, 60 hours make 216000 steps.
  while (world.GetTime().time + 1e-6 < options.limitSeconds && PlayerData::playerData->numberEra < kLastEra) {
    world.Step(kFrameSeconds);
    player.Record();
    player.Turn();
  }
  // Adds the end state to the samples even when the run stops between two sample times.
  player.Sample(world.GetTime().time);
  FinishReport(world, report);
  return report;
}

// --- The report ----------------------------------------------------------------------------------------

std::vector<AutoplayStretch> AutoplayReport::LongestStretches(size_t count) const {
  // Purchases cut the run into stretches, with one before the first and one after the last.
  // Purchases at 10 and 50 in a run of 60 seconds give lengths of 10, 40 and 10, so the longest is
  // 40.
  std::vector<AutoplayStretch> stretches;
  double start = 0;
  float era = 0;
  for (const AutoplayAction& action : actions) {
    stretches.push_back({start, action.time, era});
    start = action.time;
    // A stretch carries the era of the purchase that opens it, not the one it ends in; the first
    // stretch is given 0.
    era = action.era;
  }
  stretches.push_back({start, simulatedSeconds, era});
  // The stable sort leaves stretches of equal length in order of time.
  std::stable_sort(
      stretches.begin(), stretches.end(),
      [](const AutoplayStretch& a, const AutoplayStretch& b) { return a.Seconds() > b.Seconds(); });
  if (stretches.size() > count) stretches.resize(count);
  return stretches;
}

std::vector<int> AutoplayReport::ActionsPerPeriod(double seconds) const {
  // Rounding up gives a last, unfinished period its own count: 1500 seconds in periods of 600 make
  // three.
  std::vector<int> counts(static_cast<size_t>(std::ceil(simulatedSeconds / seconds)), 0);
  for (const AutoplayAction& action : actions) {
    // A purchase at the very end belongs to the last period: at 1200 of 1200 seconds the division
    // gives 2, which is brought back to index 1. With no periods the index is meaningless, and the
    // check below keeps it from being used.
    const size_t i = std::min(counts.size() - 1, static_cast<size_t>(action.time / seconds));
    if (!counts.empty()) ++counts[i];
  }
  return counts;
}

std::string ReportJson(const AutoplayReport& r) {
  using nlohmann::json;
  json out;
  out["policy"] = r.policy;
  out["seed"] = r.seed;
  out["simulatedSeconds"] = r.simulatedSeconds;
  out["finalEra"] = r.finalEra;
  out["taps"] = r.taps;
  out["purchases"] = r.actions.size();
  json eras = json::array(), stages = json::array();
  // Eras and stages are written as objects with named fields, because the library turns a map
  // whose keys aren't strings into bare pairs.
  for (const auto& [era, at] : r.eraReachedAt) eras.push_back({{"era", era}, {"at", at}});
  for (const auto& [stage, at] : r.tutorialStageAt) stages.push_back({{"stage", stage}, {"at", at}});
  out["eraReachedAt"] = eras;
  out["tutorialStageAt"] = stages;
  out["actionsPerTenMinutes"] = r.ActionsPerPeriod(600);
  out["actionsPerHour"] = r.ActionsPerPeriod(3600);
  json stretches = json::array();
  for (const AutoplayStretch& s : r.LongestStretches(10))
    stretches.push_back({{"start", s.start}, {"end", s.end}, {"seconds", s.Seconds()}, {"era", s.era}});
  out["longestStretchesWithoutPurchase"] = stretches;
  out["buildingsByKind"] = r.buildingsByKind;
  out["kindsNeverBuilt"] = r.kindsNeverBuilt;
  out["researchLevels"] = r.researchLevels;
  out["researchNeverBought"] = r.researchNeverBought;
  // The library sorts an object's keys by name, so the order of the assignments above doesn't show
  // in the file.
  return out.dump(2) + "\n";
}

std::string SamplesCsv(const AutoplayReport& r) {
  std::ostringstream out;
  // The default of six significant digits would write a stock of 1234567 as 1.23457e+06; ten keep
  // it whole.
  out.precision(10);
  out << "time,era,money,food,wood,stone,people,moneyRate,foodRate,woodRate,stoneRate,buildings,openTiles\n";
  // Each row must follow the order of the header above, in which buildings come before openTiles
  // although Sample fills them the other way round.
  for (const AutoplaySample& s : r.samples)
    out << s.time << ',' << s.era << ',' << s.money << ',' << s.food << ',' << s.wood << ',' << s.stone << ','
        << s.people << ',' << s.moneyRate << ',' << s.foodRate << ',' << s.woodRate << ',' << s.stoneRate
        << ',' << s.buildings << ',' << s.openTiles << '\n';
  return out.str();
}

std::string ActionsCsv(const AutoplayReport& r) {
  std::ostringstream out;
  out.precision(10);
  // Kind and name are written without quotes, which relies on building and study names holding no
  // comma.
  out << "time,era,kind,name,cost\n";
  for (const AutoplayAction& a : r.actions)
    out << a.time << ',' << a.era << ',' << a.kind << ',' << a.name << ',' << a.cost << '\n';
  return out.str();
}

}  // namespace hex
