#include "ui/platform/EndOnSignal.h"

#include <csignal>

#include <unistd.h>

namespace ui {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// The exit code of the innermost guard, or -1 for the signal's default action. Only the handler
// reads it, and the guard changes it while the handlers are installed and the signals blocked.
volatile std::sig_atomic_t gExitCode = -1;

extern "C" void EndProcess(int signal) {
  if (gExitCode >= 0) _exit(int(gExitCode));
  // The default action, taken once this handler returns and the signal is unblocked again.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// Blocks the guarded signals for its life, so that none arrives half-way through a change.
class TBlockSignals {
 public:
  TBlockSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~TBlockSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

struct TEndOnSignal::TSaved {
  struct sigaction actions[kSignalCount];
  std::sig_atomic_t exitCode;
};

TEndOnSignal::TEndOnSignal(std::optional<int> exitCode) : saved_(std::make_unique<TSaved>()) {
  TBlockSignals block;
  saved_->exitCode = gExitCode;
  gExitCode = exitCode ? *exitCode : -1;
  struct sigaction action {};
  action.sa_handler = EndProcess;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &saved_->actions[i]);
}

TEndOnSignal::~TEndOnSignal() {
  TBlockSignals block;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &saved_->actions[i], nullptr);
  gExitCode = saved_->exitCode;
}

}  // namespace ui
