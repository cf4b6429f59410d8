/*
 * Looks up its kind by type name and takes the pair's summing role from StudyMiningPair.
 */
#include "research/study_quarry_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyQuarryMining::StudyQuarryMining() : StudyMiningPair(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
