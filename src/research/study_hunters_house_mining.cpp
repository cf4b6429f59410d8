/*
 * Ties the inherited StudyMining behaviour to buildings named "Hunters house".
 */
#include "research/study_hunters_house_mining.h"

namespace hex {

StudyHuntersHouseMining::StudyHuntersHouseMining() : StudyMining("Hunters house") {}

}  // namespace hex
