#include "core/authoring_records.h"

namespace hex {

void TileData::Fields(FieldVisitor& v) {
  v("idTile", idTile);
  v.Optional("inVisibility", inVisibility);
  v.Optional("canBuyTile", canBuyTile);
  v.Optional("isOpenTile", isOpenTile);
  v.Optional("isBuilding", isBuilding);
  v("numberEra", numberEra);
  v.Optional("nameBuilding", nameBuilding);
  v.Optional("isConstruction", isConstruction);
  v.Optional("timeConstruction", timeConstruction);
}

void PricesData::Fields(FieldVisitor& v) {
  v("resourceType", resourceType);
  v("price", price);
  v("priceUpgrade", priceUpgrade);
  v("timeConstruction", timeConstruction);
}

void ResourcesData::Fields(FieldVisitor& v) {
  v("numberEra", numberEra);
  v("money", money);
  v("food", food);
  v("wood", wood);
  v("stone", stone);
}

void ResourceType::Fields(FieldVisitor& v) {
  v("resourceType", resourceType);
}

}  // namespace hex
