/*
 * Resolves its building kind through its type name, so the kind is not spelled out here.
 */
#include "research/study_market_mining.h"

#include "core/building_kinds.h"

namespace hex {

StudyMarketMining::StudyMarketMining() : StudyMining(kinds::ImprovedBy(kTypeName)) {}

}  // namespace hex
