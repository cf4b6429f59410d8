/*
 * Gives StudyMining the kind "Cosmodrome", which must equal the buildings' nameBuilding exactly.
 */
#include "research/study_cosmodrome_mining.h"

namespace hex {

StudyCosmodromeMining::StudyCosmodromeMining() : StudyMining("Cosmodrome") {}

}  // namespace hex
