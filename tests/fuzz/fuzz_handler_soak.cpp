// Fuzz target for user code on the platform: the input is a program of window-system events and of
// what the handlers do when they run (tests/soak/HandlerSoak.h). A broken invariant aborts, so
// that libFuzzer keeps the input; the sanitizers catch what the handlers' work leaves dangling.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../soak/HandlerSoak.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto broken = soak::THandlerSoak::Run({data, size})) {
    std::fprintf(stderr, "handler soak: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
