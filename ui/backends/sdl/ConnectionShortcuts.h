#pragma once
// What the loop knows about the connection to the window system between its steps, so that it
// reads the connection no more often than it must (each read is a dozen system calls, once per
// frame of an animation):
//
// - after a present whose flush also read the connection (the X11 shared image), the wait that
//   follows need only look at what is already queued: whatever arrives later is still in the
//   socket, where the wait sees it;
// - after a wait that timed out with nothing to read, the next pass need not poll the connection
//   again: anything that arrives meanwhile ends the next wait at once.
//
// Every other use of the connection in between (a paint through SDL's own surface, which writes
// requests without sending them; taking a message, whose handler may do anything) clears what the
// loop knew. Plain state without SDL, so that every path can be checked against a fake connection;
// it stays with the SDL backend all the same, as what it keeps is the bargain between SDL's event
// queue and the loop's own wait on the connection beneath it. A backend that owns its connection
// reads it in one place and has nothing of the kind to keep.

#include <utility>

namespace ui::sdl {

class TConnectionShortcuts {
 public:
  // A pass of the loop begins to take a message or to paint: what happens next may use the
  // connection in any way.
  void PassStarted() { read_ = false; }

  // ProcessMessage found SDL's queue empty: whether it should poll the connection. Not right after
  // a wait that timed out with nothing to read. Answers once; the poll after it happens again.
  bool ShouldPoll() { return !std::exchange(quiet_, false); }

  // A window was painted; `readConnection` when its present flushed and read the connection. The
  // last window painted decides, whatever the windows before it did.
  void Presented(bool readConnection) { read_ = readConnection; }

  // The wait begins, or goes on: whether the connection was read since anything last used it, so
  // that only the queue needs a look. Answers once.
  bool TakeJustRead() { return std::exchange(read_, false); }

  // A wait on the connection ended: with something to read, or timed out having read it and
  // found nothing (which the next look and the next pass may rely on).
  void WaitEnded(bool input) {
    quiet_ = !input;
    read_ = !input;
  }

 private:
  bool read_ = false;
  bool quiet_ = false;
};

}  // namespace ui::sdl
