#include "ui/platform/DescriptorReady.h"

#include <windows.h>

#include <cstdint>

namespace ui {

namespace {
HANDLE AsHandle(int fd) {
  // Kernel handles are 32-bit values sign-extended to a pointer (so that 32- and 64-bit processes
  // can share them), which is how they were narrowed into the int.
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
}
}  // namespace

std::vector<int> ReadyDescriptors(std::span<const int> fds) {
  std::vector<int> ready;
  for (int fd : fds)
    if (WaitForSingleObject(AsHandle(fd), 0) == WAIT_OBJECT_0) ready.push_back(fd);
  return ready;
}

}  // namespace ui
