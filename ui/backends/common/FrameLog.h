#pragma once
// An optional record of the frames presented, for measuring the program from outside (frames per
// second of an animation, the moment of the first frame). Off unless the environment names a file:
//
//   BRINDLOW_FRAME_LOG=/path/to/file
//
// While on, each present notes the time on the monotonic clock (CLOCK_MONOTONIC, the clock other
// processes can compare with) and the number of pixels it presented; the file is written once,
// when the platform shuts down, one frame per line: "<nanoseconds> <pixels>". Nothing is written
// while the program runs, so that the record does not change what it measures.

#include <cstdint>
#include <string>
#include <vector>

namespace ui::backends {

class TFrameLog {
 public:
  // Reads BRINDLOW_FRAME_LOG; an empty or missing value leaves the log off.
  TFrameLog();
  TFrameLog(const TFrameLog&) = delete;
  TFrameLog& operator=(const TFrameLog&) = delete;

  bool Enabled() const { return !path_.empty(); }
  void NotePresent(std::int64_t pixels);
  // Writes the file; reports a failure on standard error (there is nobody else to tell).
  void Write() const;

 private:
  struct TFrame {
    std::int64_t nanoseconds;
    std::int64_t pixels;
  };
  // A program left running for days must not grow without bound: later frames are dropped.
  static constexpr std::size_t kMaxFrames = 1 << 20;

  std::string path_;
  std::vector<TFrame> frames_;
};

}  // namespace ui::backends
