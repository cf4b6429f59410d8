/*
 * Lists the stored values of four content records and checks them. Each Check adds its findings to
 * the problem list it is given and carries on, so one pass can report several problems in a
 * record, and it changes no value.
 */
#include "core/authoring_records.h"

#include <string>

namespace hex {

namespace {

// The test is a negated comparison so that NaN, which is neither above, below nor equal to 0, is
// refused along with negatives; 0 passes. The template takes float and double values through the
// same test without converting them.
template <class Number>
void RequireNotNegative(Problems& problems, const char* field, Number value) {
  if (!(value >= 0)) problems.Add(field, "must be 0 or more, not " + Problems::Number(value));
}

}  // namespace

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

void TileData::Check(Problems& problems) const {
  if (idTile < 0) problems.Add("idTile", "tiles are numbered from 0, not " + std::to_string(idTile));
  RequireNotNegative(problems, "timeConstruction", timeConstruction);
}

void PricesData::Fields(FieldVisitor& v) {
  v("resourceType", resourceType);
  v("price", price);
  v("priceUpgrade", priceUpgrade);
  v("timeConstruction", timeConstruction);
}

void PricesData::Check(Problems& problems) const {
  // Entry i of one list belongs to entry i of the other, so three types with two prices are
  // reported. The prices present are still checked one by one afterwards.
  if (resourceType.size() != price.size())
    problems.Add("price", "has " + std::to_string(price.size()) + " entries but resourceType has " +
                              std::to_string(resourceType.size()) + "; the two lists go together");
  for (float p : price) RequireNotNegative(problems, "price", p);
  RequireNotNegative(problems, "priceUpgrade", priceUpgrade);
  RequireNotNegative(problems, "timeConstruction", timeConstruction);
}

void ResourcesData::Fields(FieldVisitor& v) {
  v("numberEra", numberEra);
  v("money", money);
  v("food", food);
  v("wood", wood);
  v("stone", stone);
}

void ResourcesData::Check(Problems& problems) const {
  RequireNotNegative(problems, "money", money);
  RequireNotNegative(problems, "food", food);
  RequireNotNegative(problems, "wood", wood);
  RequireNotNegative(problems, "stone", stone);
}

void ResourceType::Fields(FieldVisitor& v) {
  v("resourceType", resourceType);
}

void ResourceType::Check(Problems& problems) const {
  if (resourceType.empty()) problems.Add("resourceType", "every resource type needs a name");
}

}  // namespace hex
