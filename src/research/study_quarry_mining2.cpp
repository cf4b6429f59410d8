/*
 * Looks up its kind by type name; StudyMiningShare adds its percentage per purchase.
 */
#include "research/study_quarry_mining2.h"

#include "core/building_kinds.h"

namespace hex {

StudyQuarryMining2::StudyQuarryMining2() : StudyMiningShare(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
