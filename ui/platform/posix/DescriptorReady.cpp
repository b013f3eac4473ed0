/*
 * Polls the descriptors once with a zero timeout and returns, in input order, those with data, an
 * error or a hang-up.
 */
#include "ui/platform/DescriptorReady.h"

#include <poll.h>

namespace ui {

std::vector<int> ReadyDescriptors(std::span<const int> fds) {
  std::vector<pollfd> polled;
  polled.reserve(fds.size());
  for (int fd : fds) polled.push_back({fd, POLLIN, 0});
  std::vector<int> ready;
  // A failed poll gives an empty list, just like nothing ready.
  if (poll(polled.data(), polled.size(), 0) <= 0) return ready;
  for (const pollfd& p : polled)
    if (p.revents & (POLLIN | POLLERR | POLLHUP)) ready.push_back(p.fd);
  return ready;
}

}  // namespace ui
