#pragma once
// The pixels of a Wayland window in buffers of memory shared with the compositor (wl_shm),
// attached to the window's surface; the analogue of the X11 presenter in x11/ShmPresenter.h.
//
// The compositor reads a buffer until it releases it, so a frame is painted into a buffer it does
// not hold: the last one presented when it was released already (the usual case), else another
// one, first brought up to date by copying from the last frame the rectangles presented since it
// was shown. A present asks for the compositor's frame callback, and the next frame waits for it:
// at most one present per refresh of the output that shows the window, and none while it is
// hidden.
//
// Requests and events of the presenter go through an event queue of its own, so that the handlers
// of whoever owns the surface never see them; whoever reads the connection (the owner's event
// dispatch, or WaitForInput in WaylandSupport.h) sorts them into that queue, and ReadyForFrame
// dispatches it.

#include <memory>

#include "ui/backends/common/Presenter.h"

struct wl_display;
struct wl_surface;

namespace ui::wayland {

class TWaylandPresenter : public backends::TPresenter {
 public:
  // The presenter of `surface` on `display`, both the caller's: they must outlive the presenter,
  // which leaves no buffer of its own attached to the surface when it goes. Null when the
  // compositor offers no shared memory.
  static std::unique_ptr<TWaylandPresenter> Create(wl_display* display, wl_surface* surface);
  ~TWaylandPresenter() override;
  TWaylandPresenter(const TWaylandPresenter&) = delete;
  TWaylandPresenter& operator=(const TWaylandPresenter&) = delete;

  TImageView Image(int width, int height) override;
  bool HoldsWholeFrame() const override;
  void Present(std::span<const render::TRectI> rects) override;
  bool ReadyForFrame() override;
  bool PacedByWindowSystem() const override { return true; }

  // Sent with the next present as the surface's buffer scale.
  void SetPixelsPerUnit(int scale) override;

  // The presenter's Wayland objects; public only for the listeners in the source file.
  struct TImpl;

 private:
  explicit TWaylandPresenter(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};

}  // namespace ui::wayland
