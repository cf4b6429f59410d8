/*
 * Passes no start-up wait, so this component acts on purchases alone.
 */
#include "research/study_tax_increase2.h"

namespace hex {

StudyTaxIncrease2::StudyTaxIncrease2() : StudyTaxShare(std::nullopt) {}

}  // namespace hex
