/*
 * Sets the kind "Oil derrick" and inherits everything else from StudyMining.
 */
#include "research/study_oil_derrick_mining.h"

namespace hex {

StudyOilDerrickMining::StudyOilDerrickMining() : StudyMining("Oil derrick") {}

}  // namespace hex
