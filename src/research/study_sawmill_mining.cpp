/*
 * Makes "Sawmill" the kind of the pair member that sums both researches.
 */
#include "research/study_sawmill_mining.h"

namespace hex {

StudySawmillMining::StudySawmillMining() : StudyMiningPair("Sawmill") {}

}  // namespace hex
