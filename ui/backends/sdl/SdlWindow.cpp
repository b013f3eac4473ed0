#include "ui/backends/sdl/SdlWindow.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/backends/common/DisplayScale.h"
#include "ui/backends/sdl/NativeWindow.h"
#include "ui/backends/sdl/WindowIcon.h"
#include "ui/base/Resources.h"
#include "ui/render/FormPainter.h"
#include "ui/scene/Form.h"

namespace ui::sdl {

using backends::PixelsPerUnit;
using backends::ScaleFromDpi;
using backends::TFrameLog;
using backends::TFramePacer;
using backends::ToLogicalLength;
using backends::ToPhysicalLength;
using backends::UnitsForPhysical;
using backends::WindowScale;

namespace {

std::optional<TMouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return TMouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return TMouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return TMouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// The window system SDL runs on, as users know it, for error messages.
std::string WindowSystemName() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name == "x11") return "X11";
  if (name == "wayland") return "Wayland";
  return name.empty() ? "no window system" : name;
}

bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == "wayland";
}

// Whether a client position in SDL's units lies on the outermost ring of a width x height client
// area, or beyond it: where SDL puts a position outside the window that it moves inside.
bool OnClientEdge(int x, int y, int width, int height) {
  return x <= 0 || y <= 0 || x >= width - 1 || y >= height - 1;
}

// SDL's reason, or a plain one where SDL left none.
std::string SdlReason() {
  const char* error = SDL_GetError();
  return error && *error ? error : "no reason given";
}

}  // namespace

TSdlWindow::TSdlWindow(TForm& form, std::vector<TSdlWindow*>& registry, float scale,
                       std::optional<float> scaleOverride, TFrameLog& frameLog)
    : form_(form),
      registry_(&registry),
      frameLog_(frameLog),
      scale_(scaleOverride ? *scaleOverride : scale),
      scaleOverride_(scaleOverride) {
  registry_->push_back(this);
  SetClientSize(form.ClientWidth(), form.ClientHeight());
}

void TSdlWindow::Create() {
  // Made at the first show, at the size the form has settled on by then: a hidden window that is
  // resized has the window manager approve each change, and SDL waits for its answer.
  // High density: on Wayland the window's sizes are the compositor's logical units, and its
  // pixels as many more as the output's scale says.
  window_ = SDL_CreateWindow(form_.Caption().c_str(), SDL_WINDOWPOS_UNDEFINED,
                             SDL_WINDOWPOS_UNDEFINED, physicalWidth_, physicalHeight_,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_)
    throw std::runtime_error("Cannot create a window on " + WindowSystemName() + ": " +
                             SdlReason());
  id_ = SDL_GetWindowID(window_);
  SetWindowIcon(window_, FindResource("MAINICON"));
  // On Wayland SDL 2 gives every window a GL context, which loads the GL libraries and a shader
  // compiler (most of the first frame's time there); our presenter does not use it, but SDL
  // makes no window without it.
  presenter_ = CreatePresenter(window_);
  // Without shared memory of our own, SDL's window surface is all there is to draw on: a window
  // that cannot have one would show nothing, so that is a start-up failure, not a paint's.
  if (!presenter_ && !SDL_GetWindowSurface(window_))
    throw std::runtime_error("Cannot draw in a window on " + WindowSystemName() + ": " +
                             SdlReason());
  UpdateScale();
  SDL_GetWindowSizeInPixels(window_, &physicalWidth_, &physicalHeight_);
}

TSdlWindow::~TSdlWindow() {
  if (registry_) std::erase(*registry_, this);
  Detach();
}

void TSdlWindow::Detach() {
  registry_ = nullptr;
  detached_ = true;
  ReleaseTarget();
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void TSdlWindow::SetCaption(std::string_view caption) {
  if (window_) SDL_SetWindowTitle(window_, std::string(caption).c_str());
}

void TSdlWindow::SetClientSize(int width, int height) {
  askedWidth_ = std::max(0, width);
  askedHeight_ = std::max(0, height);
  // SDL has no window of size 0; the form keeps its own figure either way.
  const int physicalWidth = std::max(1, ToPhysicalLength(askedWidth_, scale_));
  const int physicalHeight = std::max(1, ToPhysicalLength(askedHeight_, scale_));
  if (physicalWidth == physicalWidth_ && physicalHeight == physicalHeight_) return;
  physicalWidth_ = physicalWidth;
  physicalHeight_ = physicalHeight;
  // The size-changed event that follows tells the form and renews the surface. A window not made
  // yet is made at this size.
  if (window_)
    SDL_SetWindowSize(window_, UnitsForPhysical(physicalWidth, pixelsPerUnit_),
                      UnitsForPhysical(physicalHeight, pixelsPerUnit_));
}

void TSdlWindow::Show() {
  if (detached_) return;
  if (!window_) Create();
  if (!shown_) {
    // Only the first show places the window, and the window manager does it.
    ClearPositionHints(window_);
    int x = 0, y = 0;
    PointerOnScreen(x, y);
    pointerAtShow_ = {float(x), float(y)};
    ignoreRestingPointer_ = true;
  }
  const bool first = !shown_;
  shown_ = true;
  if (!(first && ShowWithFirstFrame())) SDL_ShowWindow(window_);
  // After the first frame: it costs a round trip to the server.
  if (first) IgnoreKeymapEvents(window_);
}

bool TSdlWindow::ShowWithFirstFrame() {
  if (!presenter_) return false;
  if (presenter_->PacedByWindowSystem()) {
    // Wayland: the surface may take no frame before the compositor has configured it, which
    // SDL_ShowWindow waits for, and its scale is known once it shows on an output.
    SDL_ShowWindow(window_);
    if (UpdateScale()) Rescaled();
    Paint();
    return true;
  }
  // X11: SDL_ShowWindow returns once the window manager has mapped the window; the frame is
  // painted before, and presented the moment the window can show it.
  const TFramePacer::TClock::time_point begun = TFramePacer::TClock::now();
  const TImageView target = presenter_->Image(physicalWidth_, physicalHeight_);
  if (target.IsEmpty()) return false;
  const std::vector<render::TRectI> painted = PaintInto(target, form_.TakeDirtyRects());
  SDL_ShowWindow(window_);
  NoteFramePresented(PresentShared(painted), begun);
  return true;
}

void TSdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      form_.Close();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Resized();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
      // Another display may have another scale factor and refresh rate.
      if (UpdateScale()) Rescaled();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Exposed();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      form_.MouseLeave();
      break;
    default:
      break;
  }
}

void TSdlWindow::Exposed() {
  // Pixels the window system lost: a whole frame in the shared image only needs sending again.
  if (presenter_ && presenter_->HoldsWholeFrame()) {
    const render::TRectI all{0, 0, physicalWidth_, physicalHeight_};
    presenter_->Present({&all, 1});
    return;
  }
  form_.InvalidateAll();
}

void TSdlWindow::Resized() {
  // SDL renews the window surface at the next SDL_GetWindowSurface; the old pixels are gone.
  ReleaseTarget();
  // The output's scale may have changed with the size (Wayland sends both in one configure).
  UpdateScale();
  SDL_GetWindowSizeInPixels(window_, &physicalWidth_, &physicalHeight_);
  // Realigns and marks the whole client area, which the new surface needs anyway.
  form_.ClientResized(ToLogicalLength(physicalWidth_, scale_, askedWidth_),
                      ToLogicalLength(physicalHeight_, scale_, askedHeight_));
  form_.InvalidateAll();
}

void TSdlWindow::Rescaled() {
  // The form keeps its logical size where the window system lets it: the window gets the number
  // of units that size takes at the new factor (on Wayland the same units, with more pixels).
  const int unitsWidth = UnitsForPhysical(ToPhysicalLength(askedWidth_, scale_), pixelsPerUnit_);
  const int unitsHeight = UnitsForPhysical(ToPhysicalLength(askedHeight_, scale_), pixelsPerUnit_);
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (std::max(1, unitsWidth) != width || std::max(1, unitsHeight) != height)
    SDL_SetWindowSize(window_, std::max(1, unitsWidth), std::max(1, unitsHeight));
  // Whether or not the size-changed event follows, the form takes the new factor now.
  Resized();
}

float TSdlWindow::DisplayScaleNow() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  float diagonal = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 1.0f;
  return ScaleFromDpi(diagonal);
}

bool TSdlWindow::UpdateScale() {
  if (!window_) return false;
  int units = 0, unitsHeight = 0, pixels = 0, pixelsHeight = 0;
  SDL_GetWindowSize(window_, &units, &unitsHeight);
  SDL_GetWindowSizeInPixels(window_, &pixels, &pixelsHeight);
  const int pixelsPerUnit = PixelsPerUnit(pixels, units);
  const float scale = WindowScale(scaleOverride_, OnWayland(), pixelsPerUnit,
                                  OnWayland() ? 1.0f : DisplayScaleNow());
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  pacer_.SetRefreshRate(
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
  if (presenter_) presenter_->SetPixelsPerUnit(pixelsPerUnit);
  if (scale == scale_ && pixelsPerUnit == pixelsPerUnit_) return false;
  scale_ = scale;
  pixelsPerUnit_ = pixelsPerUnit;
  return true;
}

bool TSdlWindow::NextEventLeavesThisWindow() const {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
  return next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_LEAVE &&
         next.window.windowID == id_;
}

void TSdlWindow::HandleMotion(const SDL_MouseMotionEvent& event) {
  // When the pointer leaves, SDL first reports it at the crossing point clamped into the window,
  // on the border, and queues the leave right behind: that motion is no move inside the window.
  if (NextEventLeavesThisWindow()) return;
  // The screen position of this very event. (Reading the pointer now would pair an old client
  // position with the pointer's latest screen position whenever motions queue up, and the motion
  // that brings the pointer to its final place would then be dropped as a repeat.)
  int windowX = 0, windowY = 0;
  SDL_GetWindowPosition(window_, &windowX, &windowY);
  int x = event.x, y = event.y;
  // Unless it holds the capture, SDL moves a position outside the window onto its edge, and after a
  // button is released outside it even reports the pointer back there: a position on an edge pixel
  // is taken from the pointer itself, so that the form sees it outside and hits nothing.
  if (!capturing_ && OnClientEdge(x, y, UnitsForPhysical(physicalWidth_, pixelsPerUnit_),
                                  UnitsForPhysical(physicalHeight_, pixelsPerUnit_))) {
    PointerOnScreen(x, y);
    x -= windowX;
    y -= windowY;
  }
  const TPointF screen{float(windowX + x), float(windowY + y)};
  if (ignoreRestingPointer_) {
    if (screen == pointerAtShow_) return;
    ignoreRestingPointer_ = false;
  }
  form_.HandlePointerMove(screen, {float(x * pixelsPerUnit_), float(y * pixelsPerUnit_)});
}

void TSdlWindow::PointerOnScreen(int& x, int& y) const {
  if (!QueryPointerPosition(window_, x, y)) SDL_GetGlobalMouseState(&x, &y);
}

void TSdlWindow::HandleButton(const SDL_MouseButtonEvent& event) {
  const std::optional<TMouseButton> button = ButtonOf(event.button);
  if (!button) return;
  // A press or release means the pointer is in use, even if it has not moved since the show.
  ignoreRestingPointer_ = false;
  const TPointF physical{float(event.x * pixelsPerUnit_), float(event.y * pixelsPerUnit_)};
  TForm& form = form_;
  // The window belongs to the form: a handler that destroys the form destroys this window too.
  TWeakRef alive = form.WeakRef();
  if (event.state == SDL_PRESSED) {
    form.HandleMouseDown(*button, physical);
    if (event.clicks == 2 && alive.Get()) form.HandleDoubleClick(*button, physical);
  } else {
    form.HandleMouseUp(*button, physical);
  }
  if (alive.Get()) FollowCapture();
}

void TSdlWindow::FollowCapture() {
  // Moves keep coming from outside the window exactly while a control of the form holds the
  // pointer. A press anywhere else must not capture: the form would be asked about places outside
  // its client area. (SDL captures only for a window with keyboard focus; on X11 the implicit grab
  // of a held button does the same.)
  const bool wanted = form_.Captured() != nullptr;
  if (wanted == capturing_) return;
  capturing_ = wanted;
  SDL_CaptureMouse(wanted ? SDL_TRUE : SDL_FALSE);
}

void TSdlWindow::HandleKey(const SDL_KeyboardEvent& event) {
  if (event.type != SDL_KEYDOWN) return;
  switch (event.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      form_.KeyDown(TKey::Enter);
      break;
    case SDLK_SPACE:
      form_.KeyDown(TKey::Space);
      break;
    default:
      break;
  }
}

TImageView TSdlWindow::Target(SDL_Surface* surface) {
  const TTarget current{surface, surface->pixels, surface->w, surface->h, surface->pitch};
  if (!target_.IsEmpty() && current.surface == targetOf_.surface &&
      current.pixels == targetOf_.pixels && current.width == targetOf_.width &&
      current.height == targetOf_.height && current.pitch == targetOf_.pitch)
    return target_;
  ReleaseTarget();
  // On X11 the surface is the shared-memory image of the window, 32 bits per pixel with red,
  // green and blue where our images keep them: the form is painted straight into it.
  const Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
    target_ = {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
  } else {
    // Any other layout (a 16-bit display): paint into an image of our own and let SDL convert.
    stagingImage_ = TImage(surface->w, surface->h);
    const TImageView own = stagingImage_.View();
    staging_ = SDL_CreateRGBSurfaceWithFormatFrom(own.pixels, own.width, own.height, 32, own.stride,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!staging_) {
      ReleaseTarget();
      return {};
    }
    SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
    target_ = own;
  }
  if (target_.IsEmpty()) {
    ReleaseTarget();
    return {};
  }
  targetOf_ = current;
  return target_;
}

void TSdlWindow::ReleaseTarget() {
  // The staging surface borrows the staging image's pixels: it goes first.
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  stagingImage_ = {};
  target_ = {};
  targetOf_ = {};
}

std::int64_t TSdlWindow::Paint() {
  if (!window_) return 0;
  const TFramePacer::TClock::time_point begun = TFramePacer::TClock::now();
  // Taken first: a window that cannot be painted must not have the same areas offered again at
  // every pass of the loop.
  std::vector<TRectF> dirty = form_.TakeDirtyRects();
  if (dirty.empty()) return 0;
  const std::int64_t pixels =
      presenter_ ? PaintShared(std::move(dirty)) : PaintSurface(std::move(dirty));
  NoteFramePresented(pixels, begun);
  return pixels;
}

void TSdlWindow::NoteFramePresented(std::int64_t pixels, TFramePacer::TClock::time_point begun) {
  if (pixels <= 0) return;
  frameLog_.NotePresent(pixels);
  pacer_.NotePresent(begun);
}

bool TSdlWindow::ReadyToPresent(TFramePacer::TClock::time_point now) {
  if (!window_) return true;
  if (presenter_ && presenter_->PacedByWindowSystem()) return presenter_->ReadyForFrame();
  return pacer_.Ready(now);
}

std::optional<TFramePacer::TClock::time_point> TSdlWindow::NextPresent() const {
  if (!window_ || (presenter_ && presenter_->PacedByWindowSystem())) return std::nullopt;
  return pacer_.NextPresent();
}

std::int64_t TSdlWindow::PaintShared(std::vector<TRectF> dirty) {
  const TImageView target = presenter_->Image(physicalWidth_, physicalHeight_);
  if (target.IsEmpty() && presenter_->PacedByWindowSystem() && presenter_->HoldsWholeFrame()) {
    // Every buffer is still the compositor's: the areas wait for the next frame.
    for (const TRectF& r : dirty) form_.Invalidate(r);
    return 0;
  }
  if (target.IsEmpty()) {
    // The window system refused the memory: SDL's window surface from now on.
    presenter_.reset();
    return PaintSurface(std::move(dirty));
  }
  return PresentShared(PaintInto(target, dirty));
}

std::vector<render::TRectI> TSdlWindow::PaintInto(const TImageView& target,
                                                  const std::vector<TRectF>& dirty) {
  return render::PaintForm(target, form_, dirty, scale_);
}

std::int64_t TSdlWindow::PresentShared(const std::vector<render::TRectI>& painted) {
  presenter_->Present(painted);
  std::int64_t pixels = 0;
  for (const render::TRectI& r : painted) pixels += std::int64_t(r.width) * r.height;
  return pixels;
}

std::int64_t TSdlWindow::PaintSurface(std::vector<TRectF> dirty) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) throw std::runtime_error(std::string("Cannot paint the window: ") + SDL_GetError());
  const TImageView target = Target(surface);
  if (target.IsEmpty()) throw std::runtime_error("Cannot paint the window: no drawing surface");

  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0)
    throw std::runtime_error(std::string("Cannot paint the window: ") + SDL_GetError());
  std::vector<render::TRectI> painted;
  try {
    painted = render::PaintForm(target, form_, dirty, scale_);
  } catch (...) {
    if (locked) SDL_UnlockSurface(surface);
    throw;
  }

  std::vector<SDL_Rect> rects;
  rects.reserve(painted.size());
  for (const render::TRectI& r : painted) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, surface->w);
    const int bottom = std::min(r.y + r.height, surface->h);
    if (right > left && bottom > top) rects.push_back({left, top, right - left, bottom - top});
  }
  if (locked) SDL_UnlockSurface(surface);
  if (staging_) {
    for (SDL_Rect r : rects) {
      SDL_Rect to = r;
      SDL_BlitSurface(staging_, &r, surface, &to);
    }
  }
  if (rects.empty()) return 0;
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) != 0)
    throw std::runtime_error(std::string("Cannot present the window: ") + SDL_GetError());
  std::int64_t pixels = 0;
  for (const SDL_Rect& r : rects) pixels += std::int64_t(r.w) * r.h;
  return pixels;
}

}  // namespace ui::sdl
