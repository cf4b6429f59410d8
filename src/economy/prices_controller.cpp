/*
 * Keeps the price labels and upgrade markers on the map tiles up to date and supplies the growth
 * factors for building and upgrade prices. Start subscribes two refreshes to the listed events.
 * The tile refresh sorts the player's tiles into open and buyable ones, prices the buyable ones
 * and ends with the building refresh, which collects the built tiles and sets their markers.
 * Labels and markers share each tile's canvas, so the order of the two refreshes matters.
 */
#include "economy/prices_controller.h"

#include "core/building_kinds.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/resources_controller.h"
#include "map/tile_controller.h"
#include "platform/rich_text.h"
#include "platform/routine.h"
#include "platform/world.h"

namespace hex {

namespace {

// A building of this era or later gets no upgrade marker, whatever the player's era.
constexpr float kLastUpgradableEra = 5;
constexpr float kRestoreDelaySeconds = 0.5f;

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void PricesController::Fields(FieldVisitor& v) {
  v("priceDefaultOpenTile", priceDefaultOpenTile);
  v.State("priceFinalOpenTile", priceFinalOpenTile);
  v.State("priceFinalResourceOpenTile", priceFinalResourceOpenTile);
  v("studyCoefficientOpenTile", studyCoefficientOpenTile);
  v.State("openTiles", openTiles);
  v.State("canCanBuyTiles", canCanBuyTiles);
  v("valueCoefficientPriceOpenTile", valueCoefficientPriceOpenTile);
  v("valueCoefficientPriceResourceOpenTile", valueCoefficientPriceResourceOpenTile);
  v.State("isBuildingTiles", isBuildingTiles);
  v("valueCoefficientPriceBuildings", valueCoefficientPriceBuildings);
  v("valueCoefficientPriceUpgradeBuildings", valueCoefficientPriceUpgradeBuildings);
  v("studyCoefficientBuildings", studyCoefficientBuildings);
  v("valueCoefficientPriceStudy", valueCoefficientPriceStudy);
  v("procentAllBoosterResearch", procentAllBoosterResearch);
  v("resourcesController", resourcesController);
}

// Every subscription ends with this controller's life.
void PricesController::Start() {
  resourcesController = GetComponent<ResourcesController>();
  auto openTilePrices = [this] { ChangeCoefficientPriceOpenTile(); };
  auto buildingPrices = [this] { ChangeCoefficientPriceBuilding(); };
  // The lists are read once, here: an event listed after this point gets no subscription from this
  // controller.
  for (EventListeners<>* event : OpenTilePriceEvents()) event->Subscribe(this, openTilePrices);
  for (EventListeners<>* event : BuildingPriceEvents()) event->Subscribe(this, buildingPrices);
  ChangeCoefficientPriceOpenTile();
  StartCoroutine(RefreshBuildingPricesAfterRestore());
}

// The list is created on the first call, so it is ready even when events are listed while other
// static objects are still being initialised.
std::vector<EventListeners<>*>& PricesController::OpenTilePriceEvents() {
  static std::vector<EventListeners<>*> events;
  return events;
}

std::vector<EventListeners<>*>& PricesController::BuildingPriceEvents() {
  static std::vector<EventListeners<>*> events;
  return events;
}

// Keeps the event's address, so the event must outlive the list. Duplicates are not filtered: an
// event listed twice is subscribed twice.
bool PricesController::ListOpenTilePriceEvent(EventListeners<>& changeCoefficientPriceOpenTile) {
  OpenTilePriceEvents().push_back(&changeCoefficientPriceOpenTile);
  return true;
}

bool PricesController::ListBuildingPriceEvent(EventListeners<>& changeCoefficientPriceBuilding) {
  BuildingPriceEvents().push_back(&changeCoefficientPriceBuilding);
  return true;
}

// Restored buildings are all in place half a second after start.
Routine PricesController::RefreshBuildingPricesAfterRestore() {
  co_await WaitForSeconds{kRestoreDelaySeconds};
  // Also refills isBuildingTiles, so the growth factors count the restored buildings from here on.
  ChangeCoefficientPriceBuilding();
}

void PricesController::ChangeCoefficientPriceOpenTile() {
  openTiles.clear();
  canCanBuyTiles.clear();
  if (!PlayerData::playerData) return;
  for (const auto& tile : PlayerData::playerData->tileControllers) {
    if (!tile) continue;
    // Every tile starts hidden, so one that is no longer buyable loses its label. Buyable tiles
    // get theirs back in ShowOpeningPrice.
    SetShown(tile->canvasTile, false);
    SetShown(tile->textPriceOpenTileGO, false);
    if (tile->isOpenTile) openTiles.push_back(tile);
    if (tile->canBuyTile) canCanBuyTiles.push_back(tile);
  }
  // The exponent is the number of open tiles, the same for the whole pass. With a coefficient of
  // 1.5 and 2 open tiles the factor is 2.25.
  const float growth = price_rules::Growth(valueCoefficientPriceOpenTile, openTiles.size());
  const float resourceGrowth = price_rules::Growth(valueCoefficientPriceResourceOpenTile, openTiles.size());
  for (const auto& tile : canCanBuyTiles) ShowOpeningPrice(*tile, growth, resourceGrowth);
  // Has to come last: the loop above hid every canvas, including those that carry an upgrade
  // marker, and this call shows the markers again.
  ChangeCoefficientPriceBuilding();
}

void PricesController::ShowOpeningPrice(TileController& tile, float growth, float resourceGrowth) {
  // The length of the position vector is the distance from the world's origin, which serves as the
  // map's centre.
  const float distance = tile.GetTransform().Position().Length();
  // Both prices are worked out for each tile, so after a pass these two fields hold the figures
  // for the last tile priced, not a price common to the map.
  priceFinalOpenTile =
      price_rules::TileOpeningPrice(priceDefaultOpenTile, growth, studyCoefficientOpenTile, distance, false);
  priceFinalResourceOpenTile = price_rules::TileOpeningPrice(priceDefaultOpenTile, resourceGrowth,
                                                             studyCoefficientOpenTile, distance, true);
  // Any terrain other than Default, a lake as much as stone, takes the resource price.
  tile.currentPrice =
      tile.tileResource != TileResource::Default ? priceFinalResourceOpenTile : priceFinalOpenTile;
  ShowPriceLabel(tile);
}

void PricesController::ShowPriceLabel(TileController& tile) {
  SetShown(tile.canvasTile, true);
  SetShown(tile.textPriceOpenTileGO, true);
  if (tile.textPriceOpenTile)
    tile.textPriceOpenTile->SetText("<sprite name=Money> " + GameHelper::PriceFormat(tile.currentPrice));
}

// Tiles under construction count as built, so placing a building raises the growth factors at the
// next refresh, before the building is finished. Only these tiles have their markers set.
void PricesController::ChangeCoefficientPriceBuilding() {
  isBuildingTiles.clear();
  if (!PlayerData::playerData) return;
  for (const auto& tile : PlayerData::playerData->tileControllers)
    if (tile && (tile->isConstruction || tile->isBuilding)) isBuildingTiles.push_back(tile);
  for (const auto& tile : isBuildingTiles) ShowUpgradeMarker(*tile, PlayerData::playerData->numberEra);
}

void PricesController::ShowUpgradeMarker(TileController& tile, float era) {
  // In player era 3 a building of era 2 shows the marker and one of era 3 does not; the Miracle
  // never does.
  if (tile.nameBuilding != kinds::kMiracle && tile.numberEra < era) {
    SetShown(tile.canvasTile, true);
    SetShown(tile.textPriceOpenTileGO, false);
    SetShown(tile.imageBuildingUpgrade, true);
  } else {
    SetShown(tile.canvasTile, false);
    SetShown(tile.imageBuildingUpgrade, false);
  }
  // Overrides the choice above: with the player in an era past 5, a building of era 5 would pass
  // the first test and is hidden again here.
  if (tile.numberEra >= kLastUpgradableEra) {
    SetShown(tile.canvasTile, false);
    SetShown(tile.imageBuildingUpgrade, false);
  }
}

// Uses the count from the last building refresh. With 3 built tiles and a coefficient of 1.5 the
// factor is 3.375; with an empty list it is 1.
float PricesController::BuildingPriceGrowth() const {
  return price_rules::Growth(valueCoefficientPriceBuildings, isBuildingTiles.size());
}

// Shares the tile count with BuildingPriceGrowth but has its own coefficient, so the two prices
// can grow at different speeds.
float PricesController::UpgradePriceGrowth() const {
  return price_rules::Growth(valueCoefficientPriceUpgradeBuildings, isBuildingTiles.size());
}

}  // namespace hex
