/*
 * The type name selects the building kind; StudyMining does the work on it.
 */
#include "research/study_farm_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyFarmMining::StudyFarmMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
