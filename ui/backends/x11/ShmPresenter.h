#pragma once
// The pixels of an X11 window kept in memory that the X server shares with the program. The form
// is painted straight into it, and a present is one request per rectangle that the server copies
// from there; nothing waits for the server.
//
// Not waiting is safe for what the window shows. The server copies a rectangle when it handles
// its request; should it still be copying when the next frame is painted over it, that next frame
// is presented over the same pixels right after, so the window always ends up with the last
// frame painted. Only an image that is going away is waited for: the server detaches it first.

#include <memory>

#include "ui/backends/common/Presenter.h"

// After our own headers: Xlib's macros (None, Bool, Status) would clash with names in them.
#include <X11/Xlib.h>

namespace ui::x11 {

class TShmPresenter : public backends::TPresenter {
 public:
  // The presenter of `window` on `display`, both the caller's: they must outlive the presenter.
  // Reads the window's visual and depth from the server. Null when the X server cannot share
  // memory with this process (it runs on another machine, or lacks the extension), or when the
  // window's pixels are not 32 bits with red, green and blue where our images keep them. A
  // DirectColor visual is taken as a TrueColor one: whoever made the window keeps straight ramps
  // in its colour map.
  static std::unique_ptr<TShmPresenter> Create(Display* display, Window window);
  ~TShmPresenter() override;
  TShmPresenter(const TShmPresenter&) = delete;
  TShmPresenter& operator=(const TShmPresenter&) = delete;

  TImageView Image(int width, int height) override;
  bool HoldsWholeFrame() const override { return wholeFrame_; }
  // The flush that sends the rectangles also moves what the server sent meanwhile into Xlib's
  // queue.
  void Present(std::span<const render::TRectI> rects) override;
  bool PresentReadsConnection() const override { return true; }

 private:
  struct TImpl;
  explicit TShmPresenter(std::unique_ptr<TImpl> impl);
  void ReleaseImage();

  std::unique_ptr<TImpl> impl_;
  bool wholeFrame_ = false;
};

}  // namespace ui::x11
