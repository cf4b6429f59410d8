/*
 * Makes "Mine" the kind of the pair member that sums both researches.
 */
#include "research/study_quarry_mining.h"

namespace hex {

StudyQuarryMining::StudyQuarryMining() : StudyMiningPair("Mine") {}

}  // namespace hex
