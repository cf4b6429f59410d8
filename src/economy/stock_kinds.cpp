/*
 * Ties each stock to the members that hold its figures, so code looping over the table needs no
 * stock named.
 */
#include "core/resource_table.h"
#include "economy/resources_controller.h"

namespace hex {

// The last three pointers of a row, mined, consumption and net, share one type, so a swapped pair
// would still compile. HoldingsOf uses a row's position as its slot.
constexpr std::array<ResourceKind, 4> kStockKinds = {{
    {TypeResource::Money, "Money", &PlayerData::money, &ResourcesController::minedMoney,
     &ResourcesController::consumptionMoney, &ResourcesController::minedMoneyFinal},
    {TypeResource::Food, "Food", &PlayerData::food, &ResourcesController::minedFood,
     &ResourcesController::consumptionFood, &ResourcesController::minedFoodFinal},
    {TypeResource::Wood, "Wood", &PlayerData::wood, &ResourcesController::minedWood,
     &ResourcesController::consumptionWood, &ResourcesController::minedWoodFinal},
    {TypeResource::Stone, "Stone", &PlayerData::stone, &ResourcesController::minedStone,
     &ResourcesController::consumptionStone, &ResourcesController::minedStoneFinal},
}};

}  // namespace hex
