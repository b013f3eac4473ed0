#include "ui/platform/DescriptorWatch.h"

#include <algorithm>

#include "ui/platform/DescriptorReady.h"

namespace ui {

void TDescriptorWatch::Add(int fd, std::function<void()> onReadable) {
  const auto at = std::find(fds_.begin(), fds_.end(), fd);
  if (at != fds_.end()) {
    callbacks_[std::size_t(at - fds_.begin())] = std::move(onReadable);
    return;
  }
  fds_.push_back(fd);
  callbacks_.push_back(std::move(onReadable));
}

void TDescriptorWatch::Remove(int fd) {
  const auto at = std::find(fds_.begin(), fds_.end(), fd);
  if (at == fds_.end()) return;
  callbacks_.erase(callbacks_.begin() + (at - fds_.begin()));
  fds_.erase(at);
}

bool TDescriptorWatch::DispatchReady() {
  if (fds_.empty()) return false;
  const std::vector<int> ready = ReadyDescriptors(fds_);
  bool ran = false;
  for (int fd : ready) {
    // Looked up again: an earlier callback may have removed this watch or replaced it.
    const auto at = std::find(fds_.begin(), fds_.end(), fd);
    if (at == fds_.end()) continue;
    // A copy, so that a callback that removes its own watch does not destroy itself mid-call.
    const std::function<void()> callback = callbacks_[std::size_t(at - fds_.begin())];
    callback();
    ran = true;
  }
  return ran;
}

}  // namespace ui
