/*
 * Four independent records, each offering its values to a visitor through Fields and judging them
 * through Check.
 */
#pragma once
// Record types kept for authoring content; nothing in the running game reads them.
#include <string>
#include <vector>

#include "platform/asset.h"

namespace hex {

class TileData : public Asset {
  HEX_ASSET(TileData);

 public:
  // Counted from 0, so the default is a valid number; Check refuses negatives.
  int idTile = 0;
  bool inVisibility = false;
  bool canBuyTile = false;
  bool isOpenTile = false;
  bool isBuilding = false;
  float numberEra = 0;
  std::string nameBuilding;
  bool isConstruction = false;
  float timeConstruction = 0;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
};

class PricesData : public Asset {
  HEX_ASSET(PricesData);

 public:
  // Runs parallel to price: the entry at index 1 here is priced by index 1 there, so add or remove
  // in both.
  std::vector<std::string> resourceType;
  std::vector<float> price;
  float priceUpgrade = 0;
  float timeConstruction = 0;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
};

class ResourcesData : public Asset {
  HEX_ASSET(ResourcesData);

 public:
  float numberEra = 0;
  float money = 0;
  float food = 0;
  float wood = 0;
  double stone = 0;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
};

class ResourceType : public Asset {
  HEX_ASSET(ResourceType);

 public:
  // The empty default fails Check, so a new record needs a name.
  std::string resourceType;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
};

}  // namespace hex
