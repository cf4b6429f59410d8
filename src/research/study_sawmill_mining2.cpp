/*
 * Makes "Sawmill" the kind of the member that acts on purchases alone.
 */
#include "research/study_sawmill_mining2.h"

namespace hex {

StudySawmillMining2::StudySawmillMining2() : StudyMiningShare("Sawmill") {}

}  // namespace hex
