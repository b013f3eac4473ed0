#include "ui/backends/wayland/WaylandSupport.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <vector>

namespace ui::wayland {

bool WaitForInput(wl_display* display, int timeoutMs, std::span<const int> alsoWatch) {
  // Events already read but not yet dispatched are the caller's to take: no wait.
  if (wl_display_prepare_read(display) != 0) return true;
  while (wl_display_flush(display) < 0 && errno == EAGAIN) {
    pollfd out{wl_display_get_fd(display), POLLOUT, 0};
    poll(&out, 1, -1);
  }
  std::vector<pollfd> descriptors{{wl_display_get_fd(display), POLLIN, 0}};
  for (int fd : alsoWatch) descriptors.push_back({fd, POLLIN, 0});
  const int ready = poll(descriptors.data(), descriptors.size(), timeoutMs < 0 ? -1 : timeoutMs);
  if (ready > 0 && (descriptors[0].revents & POLLIN))
    wl_display_read_events(display);
  else
    wl_display_cancel_read(display);
  // A signal or an error ends the wait early too; the caller's event handling reports either.
  return ready != 0;
}

}  // namespace ui::wayland
