#pragma once
// TEndOnSignal: while one lives, the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP)
// end the process at once. It guards a modal box, which runs a loop of its own that knows nothing
// of them: without it, a program started by a script or a service manager whose box nobody clicks
// would outlive every request to end.
//
// With an exit code (the box of a program that failed to start), the process exits with it
// straight from the signal handler. Nothing is lost by that: at start-up there is nothing to save,
// and the box is the last thing the program does. Without one (an error dialog of a running
// program), the signal takes its default action, as if no handler had been installed.
//
// The handlers that were installed before come back when it goes; guards nest. On Windows there
// are no such signals: a program of the graphical subsystem has no console whose Ctrl+C or close
// could reach it, and when it is ended from outside (taskkill, the task manager) the system's box
// goes with the process. The guard does nothing there.

#include <memory>
#include <optional>

namespace ui {

class TEndOnSignal {
 public:
  explicit TEndOnSignal(std::optional<int> exitCode);
  ~TEndOnSignal();
  TEndOnSignal(const TEndOnSignal&) = delete;
  TEndOnSignal& operator=(const TEndOnSignal&) = delete;

 private:
  struct TSaved;
  std::unique_ptr<TSaved> saved_;
};

}  // namespace ui
