/*
 * Gets its building kind from the improvable-kinds table, keyed by this component's type name.
 */
#include "research/study_bank_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyBankMining::StudyBankMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
