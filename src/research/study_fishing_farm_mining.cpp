/*
 * Only the kind name "Fishing farm" is set here; StudyMining does the work.
 */
#include "research/study_fishing_farm_mining.h"

namespace hex {

StudyFishingFarmMining::StudyFishingFarmMining() : StudyMining("Fishing farm") {}

}  // namespace hex
