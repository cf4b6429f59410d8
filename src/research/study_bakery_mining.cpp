/*
 * Looks up its building kind by its own type name and leaves the rest to StudyMining.
 */
#include "research/study_bakery_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyBakeryMining::StudyBakeryMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
