/*
 * Supplies the shared steps of a promotional timeline and starts the routine that a subclass
 * provides as ADVSceneCor. Start settles the tutorial and then launches that routine, which calls
 * the protected steps in its own order, while FixedUpdate raises the production sums independently
 * of it. Tile, building and particle numbers count from 1 in field names and method arguments but
 * from 0 in the vectors. The steps rely on the scene references that CheckCommon asks for.
 */
#include "promo/adv_scene_controller.h"

#include <deque>
#include <map>

#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/problems.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"

namespace hex {

namespace {

constexpr float kFinalPunch = 0.25f;
constexpr float kFinalPunchSeconds = 0.75f;
constexpr int kFinalPunchVibrato = 10;
constexpr float kFinalPunchElasticity = 0.5f;

}  // namespace

// The field and check loops take their bounds from these sizes, so the counts a subclass passes
// decide which numbered fields its scene has.
ADVSceneController::ADVSceneController(double stepAddition, size_t tileCount, size_t particleCount)
    : tileControllers(tileCount),
      templateBuildings(tileCount),
      buildingInsts(tileCount),
      particleResources(particleCount),
      stepAddition_(stepAddition) {}

const std::string& ADVSceneController::NumberedName(const char* stem, size_t number, const char* suffix) {
  // A deque never moves what it holds, so the names handed out stay valid.
  static std::deque<std::string> names;
  // Finds a name made earlier, so visiting the same fields again adds no strings: "building", 3
  // and "Inst" give the same building3Inst each time.
  static std::map<std::string, const std::string*> byName;
  std::string name = stem + std::to_string(number) + suffix;
  if (auto it = byName.find(name); it != byName.end()) return *it->second;
  const std::string& kept = names.emplace_back(name);
  byName.emplace(kept, &kept);
  return kept;
}

void ADVSceneController::CommonFields(FieldVisitor& v) {
  v("tutorialController", tutorialController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v("uIController", uIController);
  v("templateConstraction", templateConstraction);
  v.State("constractionInst", constractionInst);
  v("finalText", finalText);
  for (size_t n = 1; n <= tileControllers.size(); ++n) {
    v(NumberedName("tileController", n), tileControllers[n - 1]);
    v(NumberedName("templateBuilding", n), templateBuildings[n - 1]);
    v.State(NumberedName("building", n, "Inst"), buildingInsts[n - 1]);
  }
  for (size_t n = 1; n <= particleResources.size(); ++n)
    v(NumberedName("particleResource", n), particleResources[n - 1]);
}

void ADVSceneController::CheckCommon(Problems& problems) const {
  // Generic because the references differ in type. Each gap is reported under its own field
  // instead of stopping at the first.
  auto need = [&problems](const auto& set, const std::string& field) {
    if (!set.Get()) problems.Add(field, "the scene's timeline needs it");
  };
  need(tutorialController, "tutorialController");
  need(resourcesController, "resourcesController");
  need(pricesController, "pricesController");
  need(uIController, "uIController");
  need(templateConstraction, "templateConstraction");
  need(finalText, "finalText");
  for (size_t n = 1; n <= tileControllers.size(); ++n) {
    need(tileControllers[n - 1], "tileController" + std::to_string(n));
    need(templateBuildings[n - 1], "templateBuilding" + std::to_string(n));
  }
  for (size_t n = 1; n <= particleResources.size(); ++n)
    need(particleResources[n - 1], "particleResource" + std::to_string(n));
}

// The last stage is put in both the controller and the player data before SetupTutorial runs, and
// the timeline starts after that.
void ADVSceneController::Start() {
  tutorialController->stageTutorial = TutorialController::kLastStage;
  PlayerData::playerData->CompliteStageTutorial(TutorialController::kLastStage);
  tutorialController->SetupTutorial();
  StartCoroutine(ADVSceneCor());
}

void ADVSceneController::FixedUpdate() {
  if (!resourcesController) return;
  resourcesController->minedMoney += stepAddition_;
  resourcesController->minedFood += stepAddition_;
  resourcesController->minedWood += stepAddition_;
  resourcesController->minedStone += stepAddition_;
}

// Goes straight to the player's stocks, unlike FixedUpdate, which feeds the mined sums.
void ADVSceneController::AddToStocks(double amount) {
  PlayerData& player = *PlayerData::playerData;
  player.money += amount;
  player.food += amount;
  player.wood += amount;
  player.stone += amount;
}

void ADVSceneController::BuyTile(TileController& tile) {
  tile.Open();
  pricesController->ChangeCoefficientPriceOpenTile();
}

// The caller has to keep the returned instance, since a later switch of looks destroys it through
// that reference. constractionInst is overwritten on each call that places an effect, so it holds
// the latest one.
GameObject* ADVSceneController::PlaceBuilding(GameObject& templateBuilding, const TileController& tile) {
  World& world = GetWorld();
  const Transform& at = tile.GetTransform();
  GameObject* building = world.Instantiate(templateBuilding, at.Position(), at.Rotation());
  // A template without a BuildingController is placed as it is.
  if (auto* controller = building->GetComponent<BuildingController>()) {
    // Off before it starts: a look on show, not a building of the ledger.
    controller->SetEnabled(false);
    controller->SetupVisual();
  }
  if (templateConstraction)
    constractionInst = world.Instantiate(*templateConstraction, at.Position(), at.Rotation());
  return building;
}

void ADVSceneController::PlaceBuilding(size_t number) {
  buildingInsts[number - 1] = PlaceBuilding(*templateBuildings[number - 1], Tile(number));
}

void ADVSceneController::HideInnerModel(size_t number) {
  if (GameObject* model = Tile(number).innerModel.Get()) model->SetActive(false);
}

void ADVSceneController::ShowParticle(size_t number) {
  if (GameObject* particle = particleResources[number - 1].Get()) particle->SetActive(true);
}

// Each link is dereferenced, so the level controller and its capital tile must be set as well as
// uIController.
TileController& ADVSceneController::Capital() const {
  return *uIController->levelController->tileControllerCapital;
}

// Asks the tile to remove its own building. Looks put on the capital by PlaceBuilding are
// instances the scene stores, and go through its own references instead.
void ADVSceneController::DestroyCapitalBuilding() {
  Capital().DestroyBuilding();
}

void ADVSceneController::Salute() {
  LevelController& level = *uIController->levelController;
  if (!level.saluteCapital) return;
  const Transform& at = Capital().GetTransform();
  GameObject* salute = GetWorld().Instantiate(*level.saluteCapital, at.Position(), at.Rotation());
  // The removal is delayed by 3 s, so the routine carries on while the effect plays.
  GetWorld().Destroy(salute, kSaluteSeconds);
}

void ADVSceneController::EraStep(int era) {
  // Set outright, not counted up, and before SetupMiracleSettings so that the new era is already
  // in place when the UI is set up.
  PlayerData::playerData->numberEra = static_cast<float>(era);
  uIController->SetupMiracleSettings();
}

void ADVSceneController::Final() {
  GameObject* text = finalText.Get();
  // Activated before the punch starts, so the text is on show while it scales.
  text->SetActive(true);
  GetWorld().GetTweens().PunchScale(text, Vec3{kFinalPunch, kFinalPunch, kFinalPunch}, kFinalPunchSeconds,
                                    kFinalPunchVibrato, kFinalPunchElasticity);
}

}  // namespace hex
