#include "ui/platform/DescriptorWatch.h"

#include <poll.h>

#include <algorithm>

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
  std::vector<pollfd> polled;
  polled.reserve(fds_.size());
  for (int fd : fds_) polled.push_back({fd, POLLIN, 0});
  if (poll(polled.data(), polled.size(), 0) <= 0) return false;
  bool ran = false;
  for (const pollfd& p : polled) {
    if (!(p.revents & (POLLIN | POLLERR | POLLHUP))) continue;
    // Looked up again: an earlier callback may have removed this watch or replaced it.
    const auto at = std::find(fds_.begin(), fds_.end(), p.fd);
    if (at == fds_.end()) continue;
    // A copy, so that a callback that removes its own watch does not destroy itself mid-call.
    const std::function<void()> callback = callbacks_[std::size_t(at - fds_.begin())];
    callback();
    ran = true;
  }
  return ran;
}

}  // namespace ui
