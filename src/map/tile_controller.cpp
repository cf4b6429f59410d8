/*
 * Takes one tile from hidden through revealed, buyable and open to built on. StartSetup and Open
 * both lead to CheckNearbyTiles, which finds the neighbours by a sphere query, redraws an open
 * tile's border and reveals what lies around it; the tileInRadius it fills later serves the
 * boosts. A construction starts in ConstructionBuilding, advances in Update and ends in
 * ConstructionComplite, while DestroyBuilding clears the tile during or after it. The state flags
 * steer these steps, so they are set before the calls that read them. StartSetup has to run first,
 * since it sets the layer masks the queries use.
 */
#include "map/tile_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/building_data.h"
#include "core/building_kinds.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/building_progress.h"
#include "map/level_controller.h"
#include "map/tile_links.h"
#include "map/tile_look.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/rich_text.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

namespace {

constexpr float kConstructionDepth = 1.0f;
constexpr float kBoosterSetupDelay = 0.5f;
constexpr float kCompletionEffectSeconds = 2.0f;
constexpr Vec3 kCompletionPunch{0.25f, 0.25f, 0.25f};
constexpr float kCompletionPunchSeconds = 0.75f;
constexpr int kCompletionPunchVibrato = 10;
constexpr float kCompletionPunchElasticity = 0.5f;

// The side whose segment faces a neighbour, from the whole-degree signed angle between the direction
// towards that neighbour and the tile's forward direction; -1 for any angle that is not a side.
int SideOfAngle(int degrees) {
  // The angle runs from the neighbour's direction back to forward, so a neighbour 60 degrees
  // clockwise gives -60 and side 1, and one 120 degrees counterclockwise gives 120 and side 4. The
  // opposite neighbour can come out with either sign, so both map to side 3.
  switch (degrees) {
    case 0:
      return 0;
    case -60:
      return 1;
    case -120:
      return 2;
    case 180:
    case -180:
      return 3;
    case 120:
      return 4;
    case 60:
      return 5;
    default:
      return -1;
  }
}

PlayerData* Player() {
  return PlayerData::playerData.Get();
}

}  // namespace

void TileController::Check(Problems& problems) const {
  // Written as a negated comparison so that NaN is reported as well as zero and negative values.
  if (!(radiusCheckNeighboring > 0))
    problems.Add("radiusCheckNeighboring",
                 "must be above 0, not " + Problems::Number(radiusCheckNeighboring));
  if (!(radiusVisibility > 0))
    problems.Add("radiusVisibility", "must be above 0, not " + Problems::Number(radiusVisibility));
  if (std::any_of(buildings.begin(), buildings.end(), [](const auto& r) { return !r; }))
    problems.Add("buildings", "every entry must be a building template, not null");
}

void TileController::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v("tileResource", tileResource);
  v.State("idTile", idTile);
  v.State("inVisibility", inVisibility);
  v.State("canBuyTile", canBuyTile);
  v.State("isOpenTile", isOpenTile);
  v.State("isBuilding", isBuilding);
  v.State("numberEra", numberEra);
  v.State("nameBuilding", nameBuilding);
  v.State("isConstruction", isConstruction);
  v.State("currentTimeConstruction", currentTimeConstruction);
  v.State("timeConstruction", timeConstruction);
  v.State("isTouching", isTouching);
  v.State("positionTile", positionTile);
  v("partsBorder", partsBorder);
  v("colorOpenTile", colorOpenTile);
  v.State("renderersPartsBorder", renderersPartsBorder);
  v("canvasTile", canvasTile);
  v("textPriceOpenTileGO", textPriceOpenTileGO);
  v("textPriceOpenTile", textPriceOpenTile);
  v("radiusCheckNeighboring", radiusCheckNeighboring);
  v.State("tileInRadius", tileInRadius);
  v("radiusVisibility", radiusVisibility);
  v.State("tileInRadiusVisibility", tileInRadiusVisibility);
  v("goForChangeLayer", goForChangeLayer);
  v("fog", fog);
  v("buildings", buildings);
  v("uIBuildingProgress", uIBuildingProgress);
  v("particleConstruction", particleConstruction);
  v("particleConstructionComplite", particleConstructionComplite);
  v.State("innerModel", innerModel);
  v.State("buildingInst", buildingInst);
  v.State("buildingControllerBuildingInst", buildingControllerBuildingInst);
  v("imageBuildingUpgrade", imageBuildingUpgrade);
  v.State("currentPrice", currentPrice);
  v.State("particleConstructionInst", particleConstructionInst);
  v.State("particleConstructionCompliteInst", particleConstructionCompliteInst);
  v.State("uIBuildingProgressInst", uIBuildingProgressInst);
  v.State("startPosBuildingInst", startPosBuildingInst);
  v.State("distEndStartPosBuildingInst", distEndStartPosBuildingInst);
  v.State("buildingProgress", buildingProgress);
  v.State("numberBuilding", numberBuilding);
  v.State("num", num);
  v.State("percentDistEndStartPosBuildingInst", percentDistEndStartPosBuildingInst);
}

// --- Neighbourhood, border and fog ------------------------------------------------------------------------

void TileController::StartSetup() {
  positionTile = GetTransform().Position();
  // The layers come first, because the reveal and the queries below read them. CheckBuilding comes
  // last, because an open tile has its look made by then, and that look can bring the building
  // templates.
  layerNotSee = Layers::GetMask({"Not see"});
  layerTile = Layers::GetMask({"Tile"});
  layerNameTile = Layers::NameToLayer("Tile");
  // Found when the border is first shown: most tiles of a large map are never opened.
  renderersPartsBorder.clear();
  if (inVisibility) ChangeVisibilityLayer();
  CheckNearbyTiles();
  CheckBuilding();
}

void TileController::CheckNearbyTiles() {
  tileInRadius.clear();
  tileInRadiusVisibility.clear();
  // Both layers are searched, since a neighbour may be hidden or already revealed. The sphere is
  // centred on this tile and can meet its own collider, so the loop leaves this tile out.
  for (Collider* collider : QueryColliders(radiusCheckNeighboring, layerNotSee | layerTile, collidersTile)) {
    auto* tile = collider->GetComponent<TileController>();
    if (tile && tile != this) tileInRadius.emplace_back(tile);
  }
  if (isOpenTile) {
    // The border starts whole and then loses the sides that face open neighbours, so repeated
    // checks give the same result.
    ShowWholeBorder();
    for (const auto& neighbour : tileInRadius) {
      if (neighbour->isOpenTile) HideBorderTowards(*neighbour);
      // Neighbours that are already buyable are passed over. The others are revealed at once, but
      // their own checks are not started here, so one check does not spread across the map.
      if (!neighbour->canBuyTile && !neighbour->isOpenTile) {
        neighbour->inVisibility = true;
        neighbour->canBuyTile = true;
        neighbour->ChangeVisibilityLayer();
      }
    }
    // Comes after the loop, so neighbours that were just moved to the "Tile" layer are no longer
    // found by its "Not see" query.
    CheckVisibility();
    MapRevealed.Raise();
  }
  if (inVisibility) ChangeVisibilityLayer();
}

const std::vector<Collider*>& TileController::QueryColliders(float radius, LayerMask mask,
                                                             std::vector<Ref<Collider>>& kept) {
  // The returned list is the member queryResults_, which the next query of this tile overwrites,
  // so a caller's loop must not start another query on the same tile.
  GetWorld().GetPhysics().OverlapSphere(GetTransform().Position(), radius, mask, queryResults_);
  kept.assign(queryResults_.begin(), queryResults_.end());
  return queryResults_;
}

void TileController::FindBorderRenderers() {
  renderersPartsBorder.clear();
  for (const auto& part : partsBorder)
    if (part)
      if (auto* renderer = part->GetComponentInChildren<MeshRenderer>(true))
        renderersPartsBorder.emplace_back(renderer);
}

void TileController::MakeLook() {
  if (auto* look = GetComponent<TileLook>()) look->Make();
}

void TileController::ShowWholeBorder() {
  // The look hands over partsBorder, so it must be made before the renderers are searched for; the
  // list found is then kept for later calls.
  MakeLook();
  if (renderersPartsBorder.empty()) FindBorderRenderers();
  for (const auto& renderer : renderersPartsBorder)
    if (renderer) renderer->color = colorOpenTile;
  for (const auto& part : partsBorder)
    if (part) part->SetActive(true);
}

void TileController::HideBorderTowards(const TileController& neighbour) {
  Vec3 towards = neighbour.GetTransform().Position() - GetTransform().Position();
  towards.y = 0;
  const float degrees = SignedAngle(towards, GetTransform().Forward(), Vec3::Up());
  // Rounding absorbs small errors of position: -59.7 becomes -60 and selects side 1. An angle such
  // as -57 matches no side and leaves the border as it is.
  const int side = SideOfAngle(static_cast<int>(std::nearbyint(degrees)));
  if (side < 0 || static_cast<size_t>(side) >= partsBorder.size()) return;
  if (GameObject* part = partsBorder[static_cast<size_t>(side)].Get()) part->SetActive(false);
}

void TileController::CheckVisibility() {
  for (Collider* collider : QueryColliders(radiusVisibility, layerNotSee, collidersVisibilityTile))
    if (auto* tile = collider->GetComponent<TileController>()) {
      tileInRadiusVisibility.emplace_back(tile);
      tile->inVisibility = true;
    }
}

void TileController::ChangeVisibilityLayer() {
  // Makes the look first, because the look adds its own objects to goForChangeLayer and they have
  // to change layer with the rest.
  MakeLook();
  // Read before the layer is set: on a repeated call the tile is already on the "Tile" layer, so
  // the event below is not raised again.
  const bool revealing = GetGameObject().Layer() != layerNameTile;
  GetGameObject().SetLayer(layerNameTile);
  for (const auto& object : goForChangeLayer)
    if (object)
      for (GameObject* part : object->SelfAndDescendants()) part->SetLayer(layerNameTile);
  if (fog) fog->SetActive(false);
  // Research reveals tiles without any open tile looking again.
  if (revealing) MapRevealed.Raise();
}

void TileController::CheckAfterBuy() {
  CheckNearbyTiles();
  // The neighbours' own checks refill only their lists, never these two, but copies keep that obvious.
  const std::vector<Ref<TileController>> neighbours = tileInRadius;
  const std::vector<Ref<TileController>> revealed = tileInRadiusVisibility;
  // An open neighbour redraws its border here and so drops its side towards this tile, which was
  // still closed at its earlier check.
  for (const auto& tile : neighbours)
    if (tile) tile->CheckNearbyTiles();
  for (const auto& tile : revealed)
    if (tile) tile->CheckNearbyTiles();
}

// --- Building and construction ----------------------------------------------------------------------------

GameObject* TileController::FindBuildingTemplate() {
  const std::string name = VariantName(nameBuilding, numberEra);
  for (size_t i = 0; i < buildings.size(); ++i)
    if (buildings[i] && buildings[i]->Name() == name) {
      numberBuilding = static_cast<int>(i);
      return buildings[i].Get();
    }
  // Without a match numberBuilding decides; it starts at 0, so a tile that has matched nothing yet
  // gets the first template. Null comes back for an index outside the list, as with an empty list,
  // or for a null entry.
  if (numberBuilding >= 0 && static_cast<size_t>(numberBuilding) < buildings.size())
    return buildings[static_cast<size_t>(numberBuilding)].Get();
  return nullptr;
}

void TileController::SetInnerModelShown(bool shown) {
  if (innerModel) innerModel->SetActive(shown);
}

bool TileController::HoldsFinishedBuilding() const {
  return isBuilding && !isConstruction && buildingInst && buildingControllerBuildingInst;
}

bool TileController::HoldsFinishedBooster() const {
  return HoldsFinishedBuilding() && buildingControllerBuildingInst->IsBooster();
}

void TileController::CheckBuilding() {
  if (isBuilding && !isConstruction) {
    SetInnerModelShown(false);
    // A tile whose template list is empty has nothing to place.
    if (GameObject* pattern = FindBuildingTemplate()) {
      PlaceBuildingInstance(*pattern, GetTransform().Position());
      // Every building of the map must exist before a booster hands out its boosts.
      if (buildingControllerBuildingInst && buildingControllerBuildingInst->IsBooster())
        StartCoroutine(BoosterSetupAfterMapIsPlaced());
    }
  }
  if (isConstruction) ConstructionBuilding();
}

void TileController::PlaceBuildingInstance(GameObject& pattern, Vec3 position) {
  // An earlier reference is overwritten, not destroyed, so the tile must hold no instance when
  // this is called.
  buildingInst = GetWorld().Instantiate(pattern, position, GetTransform().Rotation(), &GetGameObject());
  buildingControllerBuildingInst = buildingInst->GetComponent<BuildingController>();
}

Routine TileController::BoosterSetupAfterMapIsPlaced() {
  co_await WaitForSeconds{kBoosterSetupDelay};
  BoosterSetup();
}

void TileController::Open() {
  // Both flags change before the check: this tile draws its border only when it is open, and its
  // neighbours must not make it buyable again.
  canBuyTile = false;
  isOpenTile = true;
  if (Player()) Player()->AddOpenTile(idTile);
  CheckAfterBuy();
}

void TileController::StartConstructionOf(float era, std::string_view kind) {
  isBuilding = true;
  numberEra = era;
  nameBuilding = kind;
  if (Player()) {
    Player()->AddBuildingTile(idTile, numberEra, nameBuilding);
    Player()->AddConstractionTile(idTile);
  }
  ConstructionBuilding();
}

void TileController::ConstructionBuilding() {
  SetInnerModelShown(false);
  // currentTimeConstruction is not reset here: a restored construction goes on from its counted
  // time, and a later one starts from 0 because ConstructionComplite and DestroyBuilding clear it.
  isBuilding = true;
  isConstruction = true;
  // A tile whose template list is empty has nothing to raise; the next frame completes the empty
  // construction, which clears its save entry.
  GameObject* pattern = FindBuildingTemplate();
  if (!pattern) return;
  World& world = GetWorld();
  const Vec3 position = GetTransform().Position();
  const Quat rotation = GetTransform().Rotation();
  PlaceBuildingInstance(*pattern, position - Vec3{0, kConstructionDepth, 0});
  startPosBuildingInst = buildingInst->GetTransform().Position();
  distEndStartPosBuildingInst = position - startPosBuildingInst;

  BuildingController* building = buildingControllerBuildingInst.Get();
  const float recordTime =
      building && building->buildingData ? building->buildingData->timeConstruction : 0.0f;
  const float studyCut = Player() ? Player()->studyTimeConstruction : 0.0f;
  // studyCut is a percentage taken off: a record of 60 seconds with a cut of 20 gives 60 + 60 * 20
  // / -100 = 48. A time of 0, from missing data or a cut of 100, completes on the next Update.
  timeConstruction = recordTime + recordTime * studyCut / -100.0f;
  // Set before the building's own start-up, so it registers its consumption but does not start work.
  if (building) building->isConstraction = true;

  // The bar is not made a child of the tile, unlike the effect below, so it relies on
  // DestroyProgressBar to remove it.
  if (uIBuildingProgress) {
    uIBuildingProgressInst = world.Instantiate(*uIBuildingProgress, position, rotation);
    buildingProgress = uIBuildingProgressInst->GetComponent<BuildingProgress>();
  }
  if (particleConstruction)
    particleConstructionInst = world.Instantiate(*particleConstruction, position, rotation, &GetGameObject());
  if (nameBuilding == kinds::kMiracle)
    if (MiracleBuyUIController* miracle = MiracleBuyUI()) TileLinks::constractionMiracle(*miracle);
}

void TileController::Update() {
  if (!isConstruction) return;
  const bool speedUp = GameHelper::gameHelper && GameHelper::gameHelper->speedUpConstractionEnable;
  // The speed-up multiplies the time counted, not timeConstruction, so switching it on or off
  // midway keeps the progress made.
  currentTimeConstruction +=
      GetWorld().GetTime().deltaTime * (speedUp ? GameHelper::kSpeedUpConstraction : 1.0f);
  // With 12 of 48 seconds counted this is 0.25: the bar is a quarter full and the building stands
  // 0.75 units below its final place.
  percentDistEndStartPosBuildingInst = currentTimeConstruction / timeConstruction;
  if (buildingProgress && buildingProgress->imageProgress)
    buildingProgress->imageProgress->SetFillAmount(percentDistEndStartPosBuildingInst);
  if (buildingInst)
    buildingInst->GetTransform().SetPosition(startPosBuildingInst + distEndStartPosBuildingInst *
                                                                        percentDistEndStartPosBuildingInst);
  if (currentTimeConstruction >= timeConstruction) ConstructionComplite();
}

void TileController::ConstructionComplite() {
  // The last step can overshoot: 48.6 of 48 seconds would leave the building 0.0125 units too
  // high, so it is put exactly on the tile.
  if (buildingInst) buildingInst->GetTransform().SetPosition(GetTransform().Position());
  BuildingController* building = buildingControllerBuildingInst.Get();
  if (building && kinds::IsImprovable(nameBuilding))
    ConstractionBuildingWithStudyCompliteControll.Raise(building);

  // Cleared before BoosterSetup, which acts only for a finished building, and before the next
  // Update, which would otherwise complete the construction again.
  currentTimeConstruction = 0;
  isConstruction = false;
  DestroyProgressBar();
  // The finished construction and the era a finished Miracle brings are saved together.
  std::optional<PlayerData::StockChange> change;
  // The object lives until the method returns, so the removal below, the Miracle's hook and the
  // final event all run while it exists.
  if (Player()) change.emplace(*Player());
  if (building) building->isConstraction = false;
  if (Player()) Player()->RemoveConstractionTile(idTile);
  if (building) building->StartBuildingExtraction();
  DestroyConstructionEffect();

  BoosterSetup();
  // The reverse case: an ordinary building finished beside boosters has each of them hand out its
  // boost again. The call above did nothing for it, because this tile holds no booster.
  if (building && !building->IsBooster()) {
    const std::vector<Ref<TileController>> neighbours = tileInRadius;
    for (const auto& neighbour : neighbours)
      if (neighbour && neighbour->HoldsFinishedBooster()) {
        neighbour->CheckNearbyTiles();
        neighbour->BoosterSetup();
      }
  }

  if (nameBuilding == kinds::kMiracle) {
    if (MiracleBuyUIController* miracle = MiracleBuyUI()) TileLinks::miracleComplite(*miracle);
    // The era is read after the Miracle's hook has run, so a change of era made there already
    // counts.
    if (Player() && Player()->numberEra == 1) ShowRVBlock();
  }
  PlayCompletionEffect();
  ConstructionCompliteReported.Raise(this);
}

void TileController::PlayCompletionEffect() {
  World& world = GetWorld();
  if (particleConstructionComplite) {
    particleConstructionCompliteInst =
        world.Instantiate(*particleConstructionComplite, GetTransform().Position(), GetTransform().Rotation(),
                          &GetGameObject());
    world.Destroy(particleConstructionCompliteInst.Get(), kCompletionEffectSeconds);
  }
  if (buildingInst)
    world.GetTweens().PunchScale(buildingInst.Get(), kCompletionPunch, kCompletionPunchSeconds,
                                 kCompletionPunchVibrato, kCompletionPunchElasticity);
}

void TileController::DestroyProgressBar() {
  // A bar with a BuildingProgress is removed through it, any other directly. Both references are
  // reset, so a second call finds nothing to do.
  if (buildingProgress)
    buildingProgress->DestroyInst();
  else if (uIBuildingProgressInst)
    GetWorld().Destroy(uIBuildingProgressInst.Get());
  buildingProgress.Reset();
  uIBuildingProgressInst.Reset();
}

void TileController::DestroyConstructionEffect() {
  if (particleConstructionInst) GetWorld().Destroy(particleConstructionInst.Get());
  particleConstructionInst.Reset();
}

void TileController::DestroyBuilding() {
  World& world = GetWorld();
  // The building and its construction leave the save in one commit.
  std::optional<PlayerData::StockChange> change;
  if (Player()) change.emplace(*Player());
  SetInnerModelShown(true);
  BuildingController* building = buildingControllerBuildingInst.Get();
  if (isBuilding && building) building->RemoveBuilding();
  isBuilding = false;
  // Tested before isConstruction is cleared below; a finished building has already left the
  // construction list in ConstructionComplite.
  if (isConstruction && Player()) Player()->RemoveConstractionTile(idTile);
  nameBuilding.clear();
  isConstruction = false;
  timeConstruction = 0;
  currentTimeConstruction = 0;
  if (building) building->isConstraction = false;
  if (Player()) Player()->RemoveBuildingTiles(idTile);
  if (canvasTile) canvasTile->SetActive(false);
  DestroyProgressBar();
  DestroyConstructionEffect();
  if (buildingInst) {
    // The completion punch may still be running on the instance, so its tweens are stopped before
    // the object goes.
    world.GetTweens().Kill(buildingInst.Get());
    world.Destroy(buildingInst.Get());
  }
  buildingInst.Reset();
  // The removed building stays readable until the end of the frame: its record and boost lists are read here.
  if (building && building->IsBooster()) TakeBoostBack(*building);
}

// --- Boosters ---------------------------------------------------------------------------------------------

void TileController::BoosterSetup() {
  // Only a finished booster hands out boosts: the delayed start-up call can come after its building was
  // destroyed, or replaced by a new construction that must not boost before it completes.
  if (!HoldsFinishedBooster()) return;
  // Works on tileInRadius as the last CheckNearbyTiles left it. An ordinary neighbour still under
  // construction is passed over and gets its turn when its own ConstructionComplite calls this
  // again.
  BuildingController& booster = *buildingControllerBuildingInst;
  for (num = 0; num < static_cast<int>(tileInRadius.size()); ++num) {
    TileController* neighbour = tileInRadius[static_cast<size_t>(num)].Get();
    if (neighbour && neighbour->HoldsFinishedBuilding())
      neighbour->buildingControllerBuildingInst->ReceiveBoost(booster);
  }
}

void TileController::TakeBoostBack(BuildingController& booster) {
  // The same test as in BoosterSetup, so a neighbour still under construction, which was handed
  // nothing, is skipped.
  for (const auto& neighbour : tileInRadius)
    if (neighbour && neighbour->HoldsFinishedBuilding())
      neighbour->buildingControllerBuildingInst->TakeBackBoost(booster);
}

// --- Hooks into the interface -----------------------------------------------------------------------------

MiracleBuyUIController* TileController::MiracleBuyUI() const {
  return Player() ? Player()->miracleBuyUIController.Get() : nullptr;
}

void TileController::ShowRVBlock() {
  // Without a level controller, or with one whose interface is not set, nothing is shown.
  UIController* ui = levelController ? levelController->uIController.Get() : nullptr;
  if (ui) TileLinks::showRVBlock(*ui);
}

}  // namespace hex
