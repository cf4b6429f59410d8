/*
 * Lists the fields of a building record for whatever visitor is passed in, checks a record's
 * values, and finds the record of a kind for a given era. Check gathers problems instead of
 * stopping at the first, so each later check must cope with data an earlier one has already
 * reported. Both lookups build the wanted name through VariantName, and Check holds variant
 * records to that same spelling, which is what lets the lookups match them.
 */
#include "core/building_data.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/building_kinds.h"
#include "core/enum_list_field.h"
#include "platform/number_chars.h"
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
  // The helper copies the members out to ints and back and takes its size from the ints, so a
  // visitor can change the list's length as well as its values.
  VisitEnumListField(v, "resourceExtractionType", resourceExtractionType);
  v("resourceExtractionCount", resourceExtractionCount);
  v.Optional("resourceConsumptionType", resourceConsumptionType);
  v.Optional("resourceConsumptionCount", resourceConsumptionCount);
  v("priceUpgrade", priceUpgrade);
  VisitEnumListField(v, "priceTypeResource", priceTypeResource);
  v("price", price);
}

namespace {

// 2.5 and NaN fail the equality; infinity passes it and is stopped by the upper bound.
bool IsWholeEra(float era) {
  return era == std::trunc(era) && era >= 0 && era <= BuildingData::kLastEra;
}

// People and NumberEra are resource types too, but not stocks, so they fail here.
bool IsStock(TypeResource type) {
  return type == TypeResource::Money || type == TypeResource::Food || type == TypeResource::Wood ||
         type == TypeResource::Stone;
}

}  // namespace

void BuildingData::Check(Problems& problems) const {
  if (nameBuilding.empty()) problems.Add("nameBuilding", "every building needs its kind's name");
  // The name is compared only once the era is known to be whole, so the expected name ends in
  // plain digits: kind "Farm" with era 1 must be "Farm1". A master record is exempt from the name
  // rule but still needs a valid era.
  if (!IsWholeEra(numberEraBuilding))
    problems.Add("numberEraBuilding",
                 "must be a whole era from 0 to 5, not " + Problems::Number(numberEraBuilding));
  else if (!nameBuilding.empty() && !IsMaster() &&
           AssetName() != VariantName(nameBuilding, numberEraBuilding))
    problems.Add("assetName", "must be the kind's name followed by its era (" +
                                  VariantName(nameBuilding, numberEraBuilding) + ") so the game can find it");
  CheckPair(problems, "resourceExtractionType", resourceExtractionType, "resourceExtractionCount",
            resourceExtractionCount);
  CheckPair(problems, "priceTypeResource", priceTypeResource, "price", price);
  CheckConsumption(problems);
  const std::pair<const char*, float> amounts[] = {
      {"timeConstruction", timeConstruction}, {"people", people}, {"priceUpgrade", priceUpgrade}};
  // The negated comparison also rejects NaN, which `value < 0` would let through.
  for (const auto& [name, value] : amounts)
    if (!(value >= 0)) problems.Add(name, "must be 0 or more, not " + Problems::Number(value));
  if (nameBuilding == kinds::kMiracle && !IsMaster()) CheckMiracleVariant(problems);
}

// A list of resources and the list of their amounts, entry by entry.
void BuildingData::CheckPair(Problems& problems, const char* typesName,
                             const std::vector<TypeResource>& types, const char* countsName,
                             const std::vector<float>& counts) const {
  if (types.size() != counts.size())
    problems.Add(countsName, "has " + std::to_string(counts.size()) + " entries but " + typesName + " has " +
                                 std::to_string(types.size()) + "; the two lists go together");
  // Zero is accepted here, unlike in the consumption amounts, and the amounts are checked even
  // when the list lengths differ.
  for (float count : counts)
    if (!(count >= 0)) problems.Add(countsName, "amounts must be 0 or more, not " + Problems::Number(count));
}

// Consumption takes from the stocks each production step, so only stocks can be consumed, and by something.
void BuildingData::CheckConsumption(Problems& problems) const {
  // The ledger never charges a booster, so a consumption it lists would only mislead the cards.
  if (booster && !resourceConsumptionType.empty())
    problems.Add("resourceConsumptionType", "a booster consumes nothing, so it lists no consumption");
  if (resourceConsumptionType.size() != resourceConsumptionCount.size())
    problems.Add("resourceConsumptionCount", "has " + std::to_string(resourceConsumptionCount.size()) +
                                                 " entries but resourceConsumptionType has " +
                                                 std::to_string(resourceConsumptionType.size()) +
                                                 "; the two lists go together");
  for (TypeResource type : resourceConsumptionType)
    if (!IsStock(type))
      problems.Add(
          "resourceConsumptionType",
          std::string("only Money, Food, Wood and Stone can be consumed, not ") + TypeResourceName(type));
  for (float count : resourceConsumptionCount)
    if (!(count > 0))
      problems.Add("resourceConsumptionCount", "amounts must be above 0, not " + Problems::Number(count));
}

// Completing the Miracle of an era moves the player to the next era; its price asks for a population first.
void BuildingData::CheckMiracleVariant(Problems& problems) const {
  bool advances = false;
  // Both sizes bound the loop because a length mismatch has been reported by now but not
  // corrected. For the Miracle of era 2, a NumberEra entry with amount 3 sets the flag.
  for (size_t i = 0; i < resourceExtractionType.size() && i < resourceExtractionCount.size(); ++i)
    advances |= resourceExtractionType[i] == TypeResource::NumberEra &&
                resourceExtractionCount[i] == numberEraBuilding + 1;
  if (!advances)
    problems.Add("resourceExtractionType", "needs a NumberEra entry of " + EraText(numberEraBuilding + 1) +
                                               " so that completing it moves to the next era");
  // The empty test must come first, since it guards the read of entry 0.
  if (priceTypeResource.empty() || priceTypeResource[0] != TypeResource::People)
    problems.Add("priceTypeResource", "the population requirement (People) must come first");
}

// Searches only this record's own list, skips null entries and returns the first match. The name
// is built from nameBuilding, not from the record's asset name.
BuildingData* BuildingData::FindVariant(float era) const {
  const std::string wanted = VariantName(nameBuilding, era);
  for (const auto& variant : buildingDatas)
    if (variant && variant->AssetName() == wanted) return variant.Get();
  return nullptr;
}

BuildingData* BuildingData::Find(const World& world, std::string_view kind, float era) {
  // The cast yields null both when nothing has that name and when the asset found is not a
  // building record.
  return dynamic_cast<BuildingData*>(world.FindAsset(VariantName(kind, era)));
}

std::string EraText(float era) {
  // The finite and size tests come before the cast because converting an out-of-range float to an
  // integer is undefined. Era 3 gives "3", with no decimal point, as the variant names need.
  if (std::isfinite(era) && era == std::trunc(era) && std::fabs(era) < 1e9f)
    return std::to_string(static_cast<long long>(era));
  char buffer[32];
  auto end = ToChars(buffer, buffer + sizeof buffer, era).ptr;
  // The string is built from the written range, so the buffer needs no terminating zero.
  return std::string(buffer, end);
}

std::string VariantName(std::string_view kind, float era) {
  return std::string(kind) + EraText(era);
}

}  // namespace hex
