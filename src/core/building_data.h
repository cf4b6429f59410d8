#pragma once
// One building kind in one era: what it produces and consumes, houses, costs and how long it takes to build.
// Read-only content. Variants are found by name: the kind name followed by the era as a whole number
// ("Farm1" is the Farm of era 1).
#include <string>
#include <string_view>
#include <vector>

#include "core/type_resource.h"
#include "platform/asset.h"
#include "platform/game_object.h"

namespace hex {

class World;

class BuildingData : public Asset {
  HEX_ASSET(BuildingData);

 public:
  static constexpr int kLastEra = 5;

  std::string nameBuilding;
  float numberEraBuilding = 0;
  std::string imageBuilding;
  std::vector<Ref<BuildingData>> buildingDatas;
  Ref<GameObject> templateBuilding;
  float timeConstruction = 0;
  float people = 0;
  bool booster = false;
  bool boosterResearch = false;
  float procentBoosterResearch = 0;
  bool boosterExchange = false;
  float procentBoosterExchange = 0;
  std::vector<TypeResource> resourceExtractionType;
  std::vector<float> resourceExtractionCount;
  std::vector<TypeResource> resourceConsumptionType;
  std::vector<float> resourceConsumptionCount;
  float priceUpgrade = 0;
  std::vector<TypeResource> priceTypeResource;
  std::vector<float> price;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  // The entry of `buildingDatas` named this record's kind followed by `era`; null when there is none.
  BuildingData* FindVariant(float era) const;
  // The record named `kind` followed by `era` among the world's records; null when there is none.
  static BuildingData* Find(const World& world, std::string_view kind, float era);
  // The record that lists the variants of its kind carries the kind's name alone ("Miracle").
  bool IsMaster() const { return AssetName() == nameBuilding; }

 private:
  void CheckPair(Problems& problems, const char* typesName, const std::vector<TypeResource>& types,
                 const char* countsName, const std::vector<float>& counts) const;
  void CheckConsumption(Problems& problems) const;
  void CheckMiracleVariant(Problems& problems) const;
};

// The era as the naming convention writes it: a whole era as its digits ("3"), any other value in its
// shortest decimal form ("2.5").
std::string EraText(float era);
// "Farm" and 1 give "Farm1".
std::string VariantName(std::string_view kind, float era);

}  // namespace hex
