#pragma once
// The price coefficients of the economy, and the world labels they drive: the opening price over every
// buyable tile and the upgrade marker over every building whose era is behind the player's. Opening prices
// grow exponentially with the number of open tiles and linearly with the distance from the map's centre;
// building and upgrade prices grow exponentially with the number of buildings on the map. Research divides
// both, research boosters discount research.
#include <vector>

#include "economy/price_rules.h"
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class ResourcesController;
class Routine;
class TileController;

class PricesController : public Component {
  HEX_COMPONENT(PricesController);

 public:
  // The share of the price a tile at 2.5 or nearer to the centre costs (price_rules::DistanceScaled).
  static constexpr float kMinDistanceFactor = price_rules::kMinDistanceFactor;

  float priceDefaultOpenTile = 0;
  float priceFinalOpenTile = 0;          // last computed price of a plain tile
  float priceFinalResourceOpenTile = 0;  // last computed price of a resource tile
  float studyCoefficientOpenTile = 1;    // divisor of tile prices, set by research
  std::vector<Ref<TileController>> openTiles;
  std::vector<Ref<TileController>> canCanBuyTiles;
  float valueCoefficientPriceOpenTile = 1;
  float valueCoefficientPriceResourceOpenTile = 1;
  std::vector<Ref<TileController>> isBuildingTiles;  // built or under construction, in tile-number order
  float valueCoefficientPriceBuildings = 1;
  float valueCoefficientPriceUpgradeBuildings = 1;
  float studyCoefficientBuildings = 1;  // divisor of building and upgrade prices, set by research
  float valueCoefficientPriceStudy = 1;
  float procentAllBoosterResearch = 0;  // percent: the working research boosters' sum
  Ref<ResourcesController> resourcesController;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  // Opening prices and labels of every buyable tile, then the upgrade markers.
  void ChangeCoefficientPriceOpenTile();
  // The tiles with a building and their upgrade markers.
  void ChangeCoefficientPriceBuilding();

  // How building prices grow with the settlement: valueCoefficientPriceBuildings to the power of the tiles
  // built on. Building cards and the Miracle scale their records' prices by it.
  float BuildingPriceGrowth() const;
  // The same for upgrades, with valueCoefficientPriceUpgradeBuildings.
  float UpgradePriceGrowth() const;

  // The price events of the interface, the research and the Miracle, which lie above the prices: each
  // owner lists its event when the program starts, and every prices controller listens at its start.
  static bool ListOpenTilePriceEvent(EventListeners<>& changeCoefficientPriceOpenTile);
  static bool ListBuildingPriceEvent(EventListeners<>& changeCoefficientPriceBuilding);

  // Shows a buyable tile's label with its current opening price.
  static void ShowPriceLabel(TileController& tile);

 private:
  static std::vector<EventListeners<>*>& OpenTilePriceEvents();
  static std::vector<EventListeners<>*>& BuildingPriceEvents();
  Routine RefreshBuildingPricesAfterRestore();
  void ShowOpeningPrice(TileController& tile, float growth, float resourceGrowth);
  void ShowUpgradeMarker(TileController& tile, float era);
};

}  // namespace hex
