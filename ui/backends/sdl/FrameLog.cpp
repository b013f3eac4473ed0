/*
 * Collects a timestamp and a pixel count per presented frame in memory, and puts them in a text
 * file only when Write is called, so that no file is written between frames.
 */
#include "ui/backends/sdl/FrameLog.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ui::sdl {

TFrameLog::TFrameLog() {
  if (const char* path = std::getenv("BRINDLOW_FRAME_LOG")) path_ = path;
  // Reserved now: a measuring run of a few minutes records its frames without allocating.
  if (Enabled()) frames_.reserve(4096);
}

void TFrameLog::NotePresent(std::int64_t pixels) {
  // Once kMaxFrames is reached, later frames are dropped and the earliest stay.
  if (!Enabled() || frames_.size() >= kMaxFrames) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Widened before multiplying: 2 s and 5 ns become 2000000005.
  frames_.push_back({std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec, pixels});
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
  // Buffered output may fail only when flushed here.
  if (std::fclose(file) != 0)
    std::fprintf(stderr, "Brindlow: cannot write the frame log %s: %s\n", path_.c_str(),
                 std::strerror(errno));
}

}  // namespace ui::sdl
