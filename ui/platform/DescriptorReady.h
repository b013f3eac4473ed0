#pragma once
// The system's part of watching descriptors: which of them have something to read now. On POSIX
// systems a descriptor is a file descriptor; on Windows it is a waitable handle (a change
// notification, an event), whose value fits an int there.

#include <span>
#include <vector>

namespace ui {

// The descriptors of `fds` that are readable (or signalled) now, in their order; never waits.
std::vector<int> ReadyDescriptors(std::span<const int> fds);

}  // namespace ui
