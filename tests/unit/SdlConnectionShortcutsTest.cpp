// The loop's shortcuts around the connection to the window system, against a fake connection that
// knows what a real one would do: requests written but not sent, events sent by the server but
// not read, and events read into the client's queue but not taken. A shortcut must never make the
// wait sleep with requests unsent (the server would never answer them) or with events it does not
// look at, and must never make the loop miss an event.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/backends/sdl/ConnectionShortcuts.h"

namespace {

using ui::sdl::TConnectionShortcuts;

struct TFakeConnection {
  int unsent = 0;     // requests written into the client's buffer
  int inSocket = 0;   // events the server sent that nobody read yet
  int inQueue = 0;    // events read into the client's queue, not yet taken
  int reads = 0;      // reads of the socket, the cost the shortcuts save
  bool hung = false;  // a wait slept while an answer could never come or an event waited unseen

  // What a flush does (XFlush): sends the requests and reads what the server sent meanwhile.
  void FlushAndRead() {
    unsent = 0;
    inQueue += inSocket;
    inSocket = 0;
    ++reads;
  }
  // A present through the shared image: one request per rectangle, then a flush.
  void PresentShared() {
    ++unsent;
    FlushAndRead();
  }
  // A present through SDL's window surface: a request that SDL sends later.
  void PresentThroughSdl() { ++unsent; }
  // A handler that talks to the server (sets a title, say), left unsent.
  void HandlerRequest() { ++unsent; }
  // SDL_PollEvent: flushes, reads, takes one event.
  bool Poll() {
    FlushAndRead();
    if (inQueue == 0) return false;
    --inQueue;
    return true;
  }
  // The wait for input (x11::WaitForInput): true when input ends it, false when it times out.
  bool Wait(bool justRead) {
    if (!justRead) FlushAndRead();
    if (inQueue > 0) return true;
    // Only the queue was looked at: what is unsent or unread before now is never seen.
    if (unsent > 0) hung = true;
    if (inSocket > 0) return true;  // the socket is readable: poll ends
    return false;
  }
};

// One platform as the loop drives it: the same calls the SDL platform makes, in its order.
struct TLoop {
  TFakeConnection connection;
  TConnectionShortcuts shortcuts;
  int taken = 0;

  // ProcessMessage with SDL's own queue empty.
  void ProcessMessage() {
    shortcuts.PassStarted();
    if (shortcuts.ShouldPoll() && connection.Poll()) ++taken;
  }
  // PaintPending: `shared` per window painted, whether it presents through the shared image.
  void PaintPending(const std::vector<bool>& shared) {
    shortcuts.PassStarted();
    for (bool s : shared) {
      s ? connection.PresentShared() : connection.PresentThroughSdl();
      shortcuts.Presented(s);
    }
  }
  // WaitMessage until input, or one time-out.
  bool WaitMessage() {
    const bool input = connection.Wait(shortcuts.TakeJustRead());
    shortcuts.WaitEnded(input);
    return input;
  }
};

TEST(SdlConnectionShortcutsTest, APresentThroughTheSharedImageSparesTheWaitItsRead) {
  TLoop loop;
  loop.PaintPending({true});
  const int reads = loop.connection.reads;
  EXPECT_FALSE(loop.WaitMessage());
  EXPECT_EQ(loop.connection.reads, reads) << "the wait read the connection again";
  EXPECT_FALSE(loop.connection.hung);
}

TEST(SdlConnectionShortcutsTest, EveryOtherUseOfTheConnectionMakesTheWaitReadIt) {
  struct Row {
    std::string name;
    std::vector<bool> paints;
    bool handlerAfterPaint;
  };
  for (const Row& row : {
           Row{"a paint through SDL's surface", {false}, false},
           Row{"a shared present, then a paint without it", {true, false}, false},
           Row{"no paint at all", {}, false},
           Row{"a message handled after the shared present", {true}, true},
       }) {
    SCOPED_TRACE(row.name);
    TLoop loop;
    loop.PaintPending(row.paints);
    if (row.handlerAfterPaint) {
      loop.ProcessMessage();
      loop.connection.HandlerRequest();
    }
    loop.WaitMessage();
    EXPECT_FALSE(loop.connection.hung) << "the wait slept with requests unsent";
    EXPECT_EQ(loop.connection.unsent, 0);
  }
}

TEST(SdlConnectionShortcutsTest, APaintWithoutTheSharedImageAfterOneWithItIsNotSkipped) {
  // Two windows: the first presents through its shared image, the second through SDL's surface;
  // the second's request is still in the buffer when the wait begins.
  TLoop loop;
  loop.PaintPending({true, false});
  loop.WaitMessage();
  EXPECT_FALSE(loop.connection.hung);
  // The other order is safe to shortcut: the shared present's flush sent both.
  TLoop other;
  other.PaintPending({false, true});
  const int reads = other.connection.reads;
  other.WaitMessage();
  EXPECT_FALSE(other.connection.hung);
  EXPECT_EQ(other.connection.reads, reads);
}

TEST(SdlConnectionShortcutsTest, AQuietTimeOutSparesOnePollAndNothingIsMissed) {
  TLoop loop;
  loop.PaintPending({true});
  EXPECT_FALSE(loop.WaitMessage());  // the tick is due
  const int reads = loop.connection.reads;
  loop.ProcessMessage();  // the tick's pass: no poll
  EXPECT_EQ(loop.connection.reads, reads);

  // An event arrives while the tick runs; the pass after polls again and the wait sees it anyway.
  loop.connection.inSocket = 1;
  loop.ProcessMessage();
  EXPECT_EQ(loop.taken, 1);

  loop.connection.inSocket = 1;
  loop.PaintPending({true});  // the present's flush reads the event into the queue
  EXPECT_TRUE(loop.WaitMessage()) << "an event read by the present was not seen";
  loop.ProcessMessage();
  EXPECT_EQ(loop.taken, 2);
}

TEST(SdlConnectionShortcutsTest, AWaitThatGoesOnAfterATimeOutNeedsNoSecondRead) {
  TLoop loop;
  EXPECT_FALSE(loop.WaitMessage());  // not yet due: the wait goes on
  const int reads = loop.connection.reads;
  loop.connection.inSocket = 1;
  EXPECT_TRUE(loop.WaitMessage());
  EXPECT_EQ(loop.connection.reads, reads);
  // Input ended the wait: the next pass polls and takes it.
  loop.ProcessMessage();
  EXPECT_EQ(loop.taken, 1);
}

}  // namespace
