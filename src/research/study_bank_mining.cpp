/*
 * Passes the name "Bank" to StudyMining, which supplies the behaviour.
 */
#include "research/study_bank_mining.h"

namespace hex {

StudyBankMining::StudyBankMining() : StudyMining("Bank") {}

}  // namespace hex
