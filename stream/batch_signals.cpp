// SPDX-License-Identifier: MIT
#include "batch_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t noted = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe: a flag and nothing else.
extern "C" void note(int signal) { noted = signal; }

}  // namespace

namespace isles {

void catchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read or write returns EINTR
  for (const int signal : kStopSignals) {
    sigaction(signal, &action, nullptr);
  }
}

int stopSignal() { return noted; }

void endByStopSignal() {
  const int signal = noted;
  if (signal == 0) {
    return;
  }
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);  // the default action of each of them ends the process
}

}  // namespace isles
