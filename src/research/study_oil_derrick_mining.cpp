/*
 * Only chooses the building kind, by type name; the behaviour comes from StudyMining.
 */
#include "research/study_oil_derrick_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyOilDerrickMining::StudyOilDerrickMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
