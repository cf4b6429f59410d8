/*
 * Passes the name "Bakery" to StudyMining, which supplies the behaviour.
 */
#include "research/study_bakery_mining.h"

namespace hex {

StudyBakeryMining::StudyBakeryMining() : StudyMining("Bakery") {}

}  // namespace hex
