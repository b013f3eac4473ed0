// A request to end the program while a modal box waits: each signal ends the process with the
// start-up exit code or by its own action, and what was installed before comes back.

#ifndef _WIN32

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "ui/platform/EndOnSignal.h"

namespace {

// How a child process ended: its exit code, or the signal that ended it.
struct TEnd {
  std::optional<int> exitCode;
  std::optional<int> signal;
};

// Runs `body` in a child process; a body that returns exits with code 0.
TEnd InChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  if (WIFEXITED(status)) return {WEXITSTATUS(status), std::nullopt};
  if (WIFSIGNALED(status)) return {std::nullopt, WTERMSIG(status)};
  return {};
}

extern "C" void ExitSeven(int) {
  _exit(7);
}

TEST(EndOnSignalTest, EachSignalEndsTheProcessAsTheGuardSays) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    // With an exit code: that code, even where the signal was ignored before.
    TEnd end = InChild([signal] {
      std::signal(signal, SIG_IGN);
      ui::TEndOnSignal guard(1);
      raise(signal);
    });
    EXPECT_EQ(end.exitCode, 1);
    // Without one: the signal's own action, even over a handler of the program's.
    end = InChild([signal] {
      std::signal(signal, ExitSeven);
      ui::TEndOnSignal guard(std::nullopt);
      raise(signal);
    });
    EXPECT_EQ(end.signal, signal);
  }
}

TEST(EndOnSignalTest, WhatWasInstalledBeforeComesBack) {
  struct TCase {
    std::string name;
    std::function<void()> body;
    TEnd expected;
  };
  const TCase cases[] = {
      {"the program's handler after a guard",
       [] {
         std::signal(SIGTERM, ExitSeven);
         { ui::TEndOnSignal guard(1); }
         raise(SIGTERM);
       },
       {7, std::nullopt}},
      {"an ignored signal stays ignored after a guard",
       [] {
         std::signal(SIGHUP, SIG_IGN);
         { ui::TEndOnSignal guard(std::nullopt); }
         raise(SIGHUP);
       },
       {0, std::nullopt}},
      {"the outer guard's exit code after an inner one",
       [] {
         ui::TEndOnSignal outer(1);
         { ui::TEndOnSignal inner(std::nullopt); }
         raise(SIGINT);
       },
       {1, std::nullopt}},
      {"the inner guard rules while it lives",
       [] {
         ui::TEndOnSignal outer(1);
         ui::TEndOnSignal inner(std::nullopt);
         raise(SIGINT);
       },
       {std::nullopt, SIGINT}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TEnd end = InChild(c.body);
    EXPECT_EQ(end.exitCode, c.expected.exitCode);
    EXPECT_EQ(end.signal, c.expected.signal);
  }
}

}  // namespace

#endif  // _WIN32
