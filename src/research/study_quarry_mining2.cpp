/*
 * Makes "Mine" the kind of the member that acts on purchases alone.
 */
#include "research/study_quarry_mining2.h"

namespace hex {

StudyQuarryMining2::StudyQuarryMining2() : StudyMiningShare("Mine") {}

}  // namespace hex
