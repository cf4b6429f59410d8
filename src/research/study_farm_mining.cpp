/*
 * Sets the kind "Farm"; purchases, completions and start-up are handled by StudyMining.
 */
#include "research/study_farm_mining.h"

namespace hex {

StudyFarmMining::StudyFarmMining() : StudyMining("Farm") {}

}  // namespace hex
