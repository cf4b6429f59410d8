/*
 * Supplies StudyMining with the building kind found under this component's type name.
 */
#include "research/study_hunters_house_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyHuntersHouseMining::StudyHuntersHouseMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
