/*
 * Limits the inherited StudyMining behaviour to buildings named "Poultry farm".
 */
#include "research/study_poultry_farm_mining.h"

namespace hex {

StudyPoultryFarmMining::StudyPoultryFarmMining() : StudyMining("Poultry farm") {}

}  // namespace hex
