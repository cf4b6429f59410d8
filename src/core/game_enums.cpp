/*
 * Holds the tables that pair enumerators with their names and numbers. Each table is a
 * function-local static, built on the first call and alive until the program ends, so callers can
 * keep the returned reference. VisitEnumListField passes lists through as these plain ints.
 */
#include "core/rv_type.h"
#include "core/tile_resource.h"
#include "core/type_resource.h"

namespace hex {

const EnumInfo& EnumTraits<TypeResource>::Info() {
  static const EnumInfo info{"TypeResource",
                             {{"Default", 0},
                              {"Money", 1},
                              {"Food", 2},
                              {"Wood", 3},
                              {"Stone", 4},
                              {"People", 5},
                              {"NumberEra", 6}}};
  return info;
}

const char* TypeResourceName(TypeResource type) {
  // A number outside the table has no name and gives "", so callers can build a string from the
  // result without a null check.
  const char* name = EnumTraits<TypeResource>::Info().NameOf(static_cast<int>(type));
  return name ? name : "";
}

const EnumInfo& EnumTraits<TileResource>::Info() {
  static const EnumInfo info{
      "TileResource", {{"Default", 0}, {"Animals", 1}, {"Lake", 2}, {"Wood", 3}, {"Stone", 4}, {"Oil", 5}}};
  return info;
}

const EnumInfo& EnumTraits<RVType>::Info() {
  static const EnumInfo info{"RVType",
                             {{"none", 0},
                              {"speedUpConstractionBtn", 1},
                              {"moneyBtn", 2},
                              {"foodBtn", 3},
                              {"woodBtn", 4},
                              {"stoneBtn", 5},
                              {"upgradeBtn", 6},
                              {"Chest", 7},
                              {"resourcesMiningBtn", 8}}};
  return info;
}

}  // namespace hex
