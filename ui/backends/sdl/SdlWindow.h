#pragma once
// The native window of one form over SDL: its size in physical pixels, its scale factor (that of
// the display that shows it, followed from display to display), the painting of the form's marked
// areas into the window's pixels (shared memory of our own on X11 and Wayland, SDL's window
// surface elsewhere) at most once per refresh of the display, and the translation of the window's
// SDL events into the form's pointer, button, key, size and close notifications.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/backends/common/FrameLog.h"
#include "ui/backends/common/FramePacer.h"
#include "ui/backends/common/Presenter.h"
#include "ui/backends/sdl/SdlLibrary.h"
#include "ui/base/Geometry.h"
#include "ui/base/Image.h"
#include "ui/platform/Platform.h"

namespace ui {
class TForm;
}

namespace ui::sdl {

class TSdlWindow : public IWindow {
 public:
  // Enters the window into `registry` (the platform's list of live windows) until it is destroyed
  // or detached. The SDL window itself is made at the first show. `scale`: physical pixels per
  // logical pixel until the window knows its display; `scaleOverride`, when set, holds for good.
  // `frameLog` notes every present.
  TSdlWindow(TForm& form, std::vector<TSdlWindow*>& registry, float scale,
             std::optional<float> scaleOverride, backends::TFrameLog& frameLog);
  ~TSdlWindow() override;
  TSdlWindow(const TSdlWindow&) = delete;
  TSdlWindow& operator=(const TSdlWindow&) = delete;

  void SetCaption(std::string_view caption) override;
  void SetClientSize(int width, int height) override;
  float ScaleFactor() const override { return scale_; }
  // The first show makes the SDL window; throws with SDL's message when it cannot be made.
  void Show() override;
  // The marked areas are painted when the loop runs out of messages (TSdlPlatform::PaintPending);
  // there is nothing to schedule here.
  void Invalidate() override {}

  TForm& Form() const { return form_; }
  // Null until the first show.
  SDL_Window* Handle() const { return window_; }
  // 0, which no SDL window has, until the first show.
  std::uint32_t Id() const { return id_; }
  bool Shown() const { return shown_; }

  // Events addressed to this window. The form's handlers run inside them and may destroy the form
  // and with it this window; nothing of the window is used after the form was called.
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleMotion(const SDL_MouseMotionEvent& event);
  void HandleButton(const SDL_MouseButtonEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);
  // The pointer's position on the screen, asked of the window system.
  void PointerOnScreen(int& x, int& y) const;
  // Takes or releases SDL's capture of the pointer as the form's capturing control comes and goes.
  void FollowCapture();

  // Paints the form's marked areas into the window's image and presents the repainted rectangles.
  // Returns the number of pixels presented; 0 when nothing was.
  std::int64_t Paint();
  // Whether a frame presented now keeps to one per refresh of the display. While not, Paint waits:
  // until NextPresent where the window's own clock paces it, or until the window system says.
  bool ReadyToPresent(backends::TFramePacer::TClock::time_point now);
  // When a frame that is not ReadyToPresent may be; nothing when the window system says it.
  std::optional<backends::TFramePacer::TClock::time_point> NextPresent() const;
  // Whether presents go through the shared image, whose flush also reads the X connection.
  bool PresentsSharedImage() const {
    return presenter_ != nullptr && presenter_->PresentReadsConnection();
  }

  // The platform shuts down before the form: the SDL window goes now, the IWindow stays inert.
  void Detach();

 private:
  void Create();
  // Shows the window for the first time with the form's first frame, painted while the window
  // manager maps the window. False, having done nothing, where there is no shared image.
  bool ShowWithFirstFrame();
  // Paints the marked areas `dirty` into `target`; returns the repainted rectangles.
  std::vector<render::TRectI> PaintInto(const TImageView& target, const std::vector<TRectF>& dirty);
  // Sends the repainted rectangles of the shared image to the window.
  std::int64_t PresentShared(const std::vector<render::TRectI>& painted);
  void Resized();
  // Follows the display's scale factor and the window system's pixels per window unit; rescales
  // the form when either changed.
  // Returns whether either changed; the caller then has the form take the new factor (Rescaled).
  bool UpdateScale();
  void Rescaled();
  float DisplayScaleNow() const;
  void NoteFramePresented(std::int64_t pixels, backends::TFramePacer::TClock::time_point begun);
  void Exposed();
  std::int64_t PaintShared(std::vector<TRectF> dirty);
  std::int64_t PaintSurface(std::vector<TRectF> dirty);
  // The pixels the form is painted into for SDL's window surface, or empty when SDL has none.
  TImageView Target(SDL_Surface* surface);
  void ReleaseTarget();
  bool NextEventLeavesThisWindow() const;

  TForm& form_;
  std::vector<TSdlWindow*>* registry_;
  backends::TFrameLog& frameLog_;
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  float scale_ = 1;
  std::optional<float> scaleOverride_;
  // Physical pixels per unit of SDL's window sizes and positions: 1 on X11, the output's scale on
  // Wayland.
  int pixelsPerUnit_ = 1;
  backends::TFramePacer pacer_;
  // The logical client size the form last asked for. Only the events of the window system change
  // the size afterwards, and one that reports the physical size of this request brings back
  // exactly this size, even when events of an earlier request arrive in between.
  int askedWidth_ = 0, askedHeight_ = 0;
  // The physical client size as SDL last reported it or was asked for.
  int physicalWidth_ = 0, physicalHeight_ = 0;
  bool shown_ = false;
  bool detached_ = false;

  // X11 reports a motion when the window maps under a resting pointer. Until the pointer really
  // moves, a motion at the position it had when the window was shown is not a move.
  bool ignoreRestingPointer_ = false;
  TPointF pointerAtShow_;

  // Mouse buttons held down (SDL_BUTTON masks); the pointer is captured while any is.
  // Whether SDL keeps the pointer for this window (FollowCapture).
  bool capturing_ = false;

  // The window's pixels in memory shared with the window system, on X11 and Wayland. Elsewhere
  // null, and the form is painted into SDL's window surface instead.
  std::unique_ptr<backends::TPresenter> presenter_;

  // The view of SDL's window surface, valid while SDL keeps that surface. When the surface's pixel
  // layout is not ours, the form is painted into `stagingImage_` and copied through `staging_`.
  struct TTarget {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
  } targetOf_;
  TImageView target_;
  TImage stagingImage_;
  SDL_Surface* staging_ = nullptr;
};

}  // namespace ui::sdl
