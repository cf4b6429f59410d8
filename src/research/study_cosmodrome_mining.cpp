/*
 * Hands StudyMining the building kind that the table links to this type name.
 */
#include "research/study_cosmodrome_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyCosmodromeMining::StudyCosmodromeMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
