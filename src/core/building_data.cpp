#include "core/building_data.h"

#include <charconv>
#include <cmath>

#include "core/enum_list_field.h"
#include "platform/world.h"

namespace hex {

void BuildingData::Fields(FieldVisitor& v) {
  v("nameBuilding", nameBuilding);
  v("numberEraBuilding", numberEraBuilding);
  v("imageBuilding", imageBuilding);
  v("buildingDatas", buildingDatas);
  v.Optional("templateBuilding", templateBuilding);
  v("timeConstruction", timeConstruction);
  v("people", people);
  v.Optional("booster", booster);
  v.Optional("boosterResearch", boosterResearch);
  v("procentBoosterResearch", procentBoosterResearch);
  v.Optional("boosterExchange", boosterExchange);
  v("procentBoosterExchange", procentBoosterExchange);
  VisitEnumListField(v, "resourceExtractionType", resourceExtractionType);
  v("resourceExtractionCount", resourceExtractionCount);
  v.Optional("resourceConsumptionType", resourceConsumptionType);
  v.Optional("resourceConsumptionCount", resourceConsumptionCount);
  v("priceUpgrade", priceUpgrade);
  VisitEnumListField(v, "priceTypeResource", priceTypeResource);
  v("price", price);
}

BuildingData* BuildingData::FindVariant(float era) const {
  const std::string wanted = VariantName(nameBuilding, era);
  for (const auto& variant : buildingDatas)
    if (variant && variant->AssetName() == wanted) return variant.Get();
  return nullptr;
}

BuildingData* BuildingData::Find(const World& world, std::string_view kind, float era) {
  return dynamic_cast<BuildingData*>(world.FindAsset(VariantName(kind, era)));
}

std::string EraText(float era) {
  if (std::isfinite(era) && era == std::trunc(era) && std::fabs(era) < 1e9f)
    return std::to_string(static_cast<long long>(era));
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, era).ptr;
  return std::string(buffer, end);
}

std::string VariantName(std::string_view kind, float era) {
  return std::string(kind) + EraText(era);
}

}  // namespace hex
