#pragma once
// File descriptors that the message loop watches beside the window system's events: a tool that
// follows files (a directory's change notifications) hands its descriptor to the platform, and the
// loop runs its callback on the GUI thread when there is something to read. The backends keep one
// of these; their waits include its descriptors, so nothing polls.

#include <functional>
#include <span>
#include <vector>

namespace ui {

class TDescriptorWatch {
 public:
  // Watches `fd` (replacing an earlier callback for it); the callback must read what is pending,
  // or it runs again at once.
  void Add(int fd, std::function<void()> onReadable);
  void Remove(int fd);
  bool Empty() const { return fds_.empty(); }
  // The descriptors, for a wait that should end when any has something to read.
  std::span<const int> Descriptors() const { return fds_; }

  // Runs the callback of every watched descriptor that has something to read now, without
  // waiting; returns whether any ran. A callback may add or remove watches.
  bool DispatchReady();

 private:
  std::vector<int> fds_;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace ui
