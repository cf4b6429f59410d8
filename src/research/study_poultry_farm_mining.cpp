/*
 * Feeds the building kind listed for this type name into StudyMining.
 */
#include "research/study_poultry_farm_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyPoultryFarmMining::StudyPoultryFarmMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
