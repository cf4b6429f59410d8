/*
 * Supplies the kind name "Market", by which StudyMining finds its buildings.
 */
#include "research/study_market_mining.h"

namespace hex {

StudyMarketMining::StudyMarketMining() : StudyMining("Market") {}

}  // namespace hex
