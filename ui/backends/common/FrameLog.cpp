#include "ui/backends/common/FrameLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ui::backends {

TFrameLog::TFrameLog() {
  if (const char* path = std::getenv("BRINDLOW_FRAME_LOG")) path_ = path;
  // Reserved now: a measuring run of a few minutes records its frames without allocating.
  if (Enabled()) frames_.reserve(4096);
}

void TFrameLog::NotePresent(std::int64_t pixels) {
  if (!Enabled() || frames_.size() >= kMaxFrames) return;
  // The steady clock is the system's monotonic clock, the one the measuring probe reads.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  frames_.push_back({std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), pixels});
}

void TFrameLog::Write() const {
  if (!Enabled()) return;
  std::FILE* file = std::fopen(path_.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "Brindlow: cannot write the frame log %s: %s\n", path_.c_str(),
                 std::strerror(errno));
    return;
  }
  for (const TFrame& f : frames_)
    std::fprintf(file, "%lld %lld\n", static_cast<long long>(f.nanoseconds),
                 static_cast<long long>(f.pixels));
  if (std::fclose(file) != 0)
    std::fprintf(stderr, "Brindlow: cannot write the frame log %s: %s\n", path_.c_str(),
                 std::strerror(errno));
}

}  // namespace ui::backends
