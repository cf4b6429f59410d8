/*
 * Takes its building kind from the table entry naming this component, for StudyMining to act on.
 */
#include "research/study_fishing_farm_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyFishingFarmMining::StudyFishingFarmMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
