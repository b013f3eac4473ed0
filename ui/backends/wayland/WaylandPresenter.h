#pragma once
// The pixels of a Wayland window in buffers of memory shared with the compositor (wl_shm),
// attached to the surface that SDL made for the window. SDL's own window surface on Wayland goes
// through a GL context, which software rendering makes slow to start and costly per frame; this
// is the analogue of the X11 presenter in ShmPresenter.h.
//
// The compositor reads a buffer until it releases it, so a frame is painted into a buffer it does
// not hold: the last one presented when it was released already (the usual case), else another
// one, first brought up to date by copying from the last frame the rectangles presented since it
// was shown. A present asks for the compositor's frame callback, and the next frame waits for it:
// at most one present per refresh of the output that shows the window, and none while it is
// hidden.
//
// Requests and events of the presenter go through an event queue of its own, so that SDL's
// handlers never see them; whoever reads the connection (SDL's event pump, or the loop's wait)
// sorts them into that queue, and ReadyForFrame dispatches it.

#include <memory>
#include <optional>
#include <span>

#include "ui/backends/common/Presenter.h"

namespace ui::sdl {

class TWaylandPresenter : public TPresenter {
 public:
  // Null when `window` does not run on Wayland or the compositor offers no shared memory.
  static std::unique_ptr<TWaylandPresenter> Create(SDL_Window* window);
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

// Waits for the Wayland connection behind `window` to have something to read, for at most
// `timeoutMs` milliseconds (negative: without limit), after sending what is buffered; at once when
// events already wait for SDL. What arrives is read and sorted into its queues, for SDL's pump and
// the presenters to dispatch. True when the wait ended early, false when it timed out, nothing (and
// no wait) when the window does not run on Wayland. Something to read on one of `alsoWatch` ends
// the wait early too.
std::optional<bool> WaitForWaylandInput(SDL_Window* window, int timeoutMs,
                                        std::span<const int> alsoWatch = {});

}  // namespace ui::sdl
