/*
 * Its type name gives the kind; start-up and completions are left to the pair's first research.
 */
#include "research/study_sawmill_mining2.h"

#include "core/building_kinds.h"

namespace hex {

StudySawmillMining2::StudySawmillMining2() : StudyMiningShare(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
