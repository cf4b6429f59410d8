/*
 * Its type name gives the kind, and StudyMiningPair handles completions and the saved sum.
 */
#include "research/study_sawmill_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudySawmillMining::StudySawmillMining() : StudyMiningPair(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
