#pragma once
// How a window's frames reach the screen when the backend presents them itself: an image of the
// client area in memory that the window system shares with the program, painted straight into and
// presented rectangle by rectangle. One presenter per way of sharing it (x11/ShmPresenter.h for
// X11, wayland/WaylandPresenter.h for Wayland); a backend that has none paints another way.

#include <span>

#include "ui/base/Image.h"
#include "ui/render/Areas.h"

namespace ui::backends {

class TPresenter {
 public:
  virtual ~TPresenter() = default;

  // The image of the client area at `width` x `height` physical pixels, to paint into, holding
  // the last frame presented while the size stays; at a new size a new, blank one. Empty when it
  // cannot be made (the window system refused the memory, say). Valid until the next call.
  virtual TImageView Image(int width, int height) = 0;
  // Whether the image holds a whole frame: false for a new image until a present covered all of
  // it (the painter presents what it painted, so all of the image has been painted by then).
  virtual bool HoldsWholeFrame() const = 0;
  // Sends the rectangles of the image to the window (clipped to the image) and returns at once.
  virtual void Present(std::span<const render::TRectI> rects) = 0;

  // Whether a frame presented now would be shown at the display's next refresh. False while the
  // window system has not yet taken up the last frame, which it says itself; presenters whose
  // window system does not say leave pacing to the caller's clock (TFramePacer).
  virtual bool ReadyForFrame() { return true; }
  virtual bool PacedByWindowSystem() const { return false; }
  // Whether a present also reads the connection to the window system (an X11 flush does), so that
  // the wait that follows need only look at what is queued.
  virtual bool PresentReadsConnection() const { return false; }
  // Physical pixels per unit of the window's size (the output's scale on Wayland), for the
  // window system to show the image at.
  virtual void SetPixelsPerUnit(int) {}
};

}  // namespace ui::backends
