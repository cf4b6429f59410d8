/*
 * Turns SIGTERM and SIGINT into a number that other code polls. The constructor installs one
 * handler for both, the handler only stores which signal came, and the destructor puts the earlier
 * handlers back.
 */
#include "host/program_signals.h"

#include <atomic>

namespace hex {
namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void MarkReceived(int signal) {
  // A later signal replaces an earlier one.
  received.store(signal);
}

void Watch(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = MarkReceived;
  sigemptyset(&action.sa_mask);
  // A read or wait in progress goes on after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
  // Cleared before the handlers go in; the other way round, a signal arriving in between would be
  // lost.
  received.store(0);
  Watch(SIGTERM, previousTerm_);
  Watch(SIGINT, previousInt_);
}

StopSignals::~StopSignals() {
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGINT, &previousInt_, nullptr);
}

int StopSignals::Received() {
  return received.load();
}

std::string StopSignals::Ending() {
  switch (Received()) {
    case SIGTERM:
      return "SIGTERM was received";
    case SIGINT:
      return "SIGINT was received";
    default:
      return "a stop signal was received";
  }
}

}  // namespace hex
