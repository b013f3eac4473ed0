#include "ui/backends/win32/Win32Window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/backends/common/DisplayScale.h"
#include "ui/backends/win32/WindowDpi.h"
#include "ui/base/win32/Utf16.h"
#include "ui/render/FormPainter.h"
#include "ui/scene/Form.h"

namespace ui::win32 {

using backends::TFramePacer;
using backends::ToLogicalLength;
using backends::ToPhysicalLength;

namespace {

// The timer that serves the tick while a loop of the system's own holds the thread.
constexpr UINT_PTR kModalTimer = 1;

// BeginPaint and EndPaint as a pair: the update region is validated even when painting throws,
// so that a failing paint is not asked for again at once, forever.
class TPaintScope {
 public:
  explicit TPaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~TPaintScope() { EndPaint(window_, &paint_); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  HDC Dc() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace

LRESULT CALLBACK TWin32Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // Messages sent while CreateWindowExW has not returned yet.
  if (!self->window_) self->window_ = window;
  // Held apart: the work may destroy the window, never the platform that keeps these.
  TDispatchErrors& errors = self->services_.errors;
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    errors.Keep(std::current_exception());
    return 0;
  }
}

TWin32Window::TWin32Window(TForm& form, std::vector<TWin32Window*>& registry,
                           const TWindowServices& services)
    : form_(form), registry_(&registry), services_(services) {
  HWND window = CreateWindowExW(kExStyle, kClassName, ToUtf16(form.Caption()).c_str(), kStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                nullptr, GetModuleHandleW(nullptr), this);
  if (!window) throw std::runtime_error(SystemError("Cannot create the window"));
  window_ = window;
  presenter_ = std::make_unique<TDibPresenter>(window_);
  dpi_ = DpiOfWindow(window_);
  scale_ = services_.scaleOverride ? *services_.scaleOverride : ScaleOfDpi(dpi_);
  UpdateRefreshRate();
  registry_->push_back(this);
  form_.SetStyleBackground(services_.styleBackground);
  // A form without a size yet keeps the system's default until it has one.
  if (form.ClientWidth() > 0 && form.ClientHeight() > 0)
    SetClientSize(form.ClientWidth(), form.ClientHeight());
  services_.errors.Rethrow();
}

TWin32Window::~TWin32Window() {
  if (registry_) std::erase(*registry_, this);
  Detach();
}

void TWin32Window::Detach() {
  registry_ = nullptr;
  detached_ = true;
  presenter_.reset();
  if (window_) {
    // What the system still sends while the window goes (the capture's end, WM_DESTROY) is not
    // the form's any more.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  window_ = nullptr;
}

void TWin32Window::SetCaption(std::string_view caption) {
  if (window_) SetWindowTextW(window_, ToUtf16(caption).c_str());
}

void TWin32Window::SetClientSize(int width, int height) {
  askedWidth_ = std::max(0, width);
  askedHeight_ = std::max(0, height);
  sizeAsked_ = true;
  // A maximised or minimised window keeps its size; the asked one is its restored size.
  if (!window_ || IsZoomed(window_) || IsIconic(window_)) return;
  const int physicalWidth = ToPhysicalLength(askedWidth_, scale_);
  const int physicalHeight = ToPhysicalLength(askedHeight_, scale_);
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right == physicalWidth && client.bottom == physicalHeight) {
    Resized(false);
    return;
  }
  // WM_SIZE tells the form.
  SizeClientTo(physicalWidth, physicalHeight);
  services_.errors.Rethrow();
}

void TWin32Window::SizeClientTo(int width, int height, std::optional<POINT> position) {
  const SIZE outer = OuterSizeFor(width, height, kStyle, kExStyle, dpi_);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (position ? 0 : SWP_NOMOVE);
  const POINT at = position.value_or(POINT{0, 0});
  SetWindowPos(window_, nullptr, at.x, at.y, outer.cx, outer.cy, flags);
  RECT client{};
  GetClientRect(window_, &client);
  if (IsZoomed(window_) || (client.right == width && client.bottom == height)) return;
  SetWindowPos(window_, nullptr, 0, 0, outer.cx + width - client.right,
               outer.cy + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Window::Show() {
  if (detached_ || !window_) return;
  if (shown_) {
    ShowWindow(window_, SW_SHOW);
    services_.errors.Rethrow();
    return;
  }
  shown_ = true;
  GetCursorPos(&pointerAtShow_);
  ignoreRestingPointer_ = true;
  // The first frame is painted before the window maps, and shows the moment it appears.
  if (form_.NeedsPaint()) {
    const TFramePacer::TClock::time_point begun = TFramePacer::TClock::now();
    const std::vector<render::TRectI> painted = PaintIntoImage();
    presenter_->Invalidate(painted);
    NoteFramePresented(painted, begun);
  }
  ShowWindow(window_, services_.takeShowCommand());
  UpdateWindow(window_);
  services_.errors.Rethrow();
}

bool TWin32Window::CanPaint() const {
  return window_ && shown_ && !IsIconic(window_);
}

std::vector<render::TRectI> TWin32Window::PaintIntoImage() {
  // Taken first: a window that cannot be painted must not have the same areas offered again at
  // every pass of the loop.
  const std::vector<TRectF> dirty = form_.TakeDirtyRects();
  if (dirty.empty()) return {};
  const TImageView image = presenter_->Image(physicalWidth_, physicalHeight_);
  if (image.IsEmpty()) {
    if (physicalWidth_ <= 0 || physicalHeight_ <= 0) return {};
    throw std::runtime_error("Cannot paint the window: no memory for " +
                             std::to_string(physicalWidth_) + " x " +
                             std::to_string(physicalHeight_) + " pixels");
  }
  return render::PaintForm(image, form_, dirty, scale_);
}

void TWin32Window::NoteFramePresented(const std::vector<render::TRectI>& painted,
                                      TFramePacer::TClock::time_point begun) {
  std::int64_t pixels = 0;
  for (const render::TRectI& r : painted) pixels += std::int64_t(r.width) * r.height;
  if (pixels <= 0) return;
  services_.frameLog.NotePresent(pixels);
  pacer_.NotePresent(begun);
}

std::int64_t TWin32Window::Paint() {
  if (!CanPaint()) return 0;
  const TFramePacer::TClock::time_point begun = TFramePacer::TClock::now();
  const std::vector<render::TRectI> painted = PaintIntoImage();
  if (painted.empty()) return 0;
  presenter_->Present(painted);
  NoteFramePresented(painted, begun);
  services_.errors.Rethrow();
  std::int64_t pixels = 0;
  for (const render::TRectI& r : painted) pixels += std::int64_t(r.width) * r.height;
  return pixels;
}

void TWin32Window::OnPaint() {
  // The system asks for pixels it lost (a window moved away, a restore) or that a resize
  // uncovered: what the image holds is blitted, after what the form has marked is painted into it.
  if (!presenter_->HoldsWholeFrame() || presenter_->Width() != physicalWidth_ ||
      presenter_->Height() != physicalHeight_)
    form_.InvalidateAll();
  if (form_.NeedsPaint() && physicalWidth_ > 0 && physicalHeight_ > 0) {
    const TFramePacer::TClock::time_point begun = TFramePacer::TClock::now();
    const std::vector<render::TRectI> painted = PaintIntoImage();
    presenter_->Invalidate(painted);
    NoteFramePresented(painted, begun);
  }
  const TPaintScope paint(window_);
  if (paint.Dc()) presenter_->Blit(paint.Dc(), paint.Area());
}

void TWin32Window::Resized(bool rescaled) {
  RECT client{};
  GetClientRect(window_, &client);
  physicalWidth_ = client.right;
  physicalHeight_ = client.bottom;
  // Before the form has a size, the system's default size is not the form's.
  if (!sizeAsked_) return;
  const int width = ToLogicalLength(physicalWidth_, scale_, askedWidth_);
  const int height = ToLogicalLength(physicalHeight_, scale_, askedHeight_);
  if (!rescaled && width == form_.ClientWidth() && height == form_.ClientHeight()) return;
  // Realigns and marks the whole client area, which a new scale needs anyway.
  form_.ClientResized(width, height);
}

void TWin32Window::DpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
  scale_ = services_.scaleOverride ? *services_.scaleOverride : ScaleOfDpi(dpi_);
  UpdateRefreshRate();
  // The system suggests where the window goes and how large it is at the new DPI. With a scale of
  // the user's own, the client keeps its pixels and only the frame follows the DPI.
  if (services_.scaleOverride && !IsZoomed(window_))
    SizeClientTo(physicalWidth_, physicalHeight_, POINT{suggested.left, suggested.top});
  else
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Whether or not the size changed, the form takes the new scale now.
  Resized(true);
}

void TWin32Window::UpdateRefreshRate() {
  HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  int hertz = 0;
  if (monitor && GetMonitorInfoW(monitor, &info) &&
      EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode))
    hertz = RefreshRateOf(mode.dmDisplayFrequency);
  pacer_.SetRefreshRate(hertz);
}

bool TWin32Window::PointerInClient(POINT screen) const {
  if (WindowFromPoint(screen) != window_) return false;
  POINT client = screen;
  if (!ScreenToClient(window_, &client)) return false;
  RECT area{};
  GetClientRect(window_, &area);
  return PtInRect(&area, client) != FALSE;
}

void TWin32Window::TrackLeave() {
  // While the window holds the capture, the form sees the pointer leave by the moves themselves,
  // and the system's tracking is not to be relied on (Wine never reports a leave asked for then).
  if (tracking_ || capturing_) return;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = window_;
  tracking_ = TrackMouseEvent(&track) != FALSE;
}

void TWin32Window::PointerMoved(LPARAM lParam) {
  const TPointF client = ClientPointOf(lParam);
  // Asked anew after every move, processed or not.
  TrackLeave();
  POINT screen{LONG(client.X), LONG(client.Y)};
  ClientToScreen(window_, &screen);
  if (ignoreRestingPointer_) {
    if (screen.x == pointerAtShow_.x && screen.y == pointerAtShow_.y) return;
    ignoreRestingPointer_ = false;
  }
  form_.HandlePointerMove({float(screen.x), float(screen.y)}, client);
}

void TWin32Window::PointerLeft() {
  tracking_ = false;
  // A leave that was slow to come (Wine reports it by polling) may find the pointer back inside,
  // at a pixel that sends no move: it is still in the window, so no leave; the next one is asked
  // for.
  POINT screen{};
  if (!capturing_ && GetCursorPos(&screen) && PointerInClient(screen)) {
    TrackLeave();
    return;
  }
  form_.MouseLeave();
}

void TWin32Window::Button(TButtonMessage message, LPARAM lParam) {
  // A press or release means the pointer is in use, even if it has not moved since the show.
  ignoreRestingPointer_ = false;
  const TPointF physical = ClientPointOf(lParam);
  TForm& form = form_;
  // The window belongs to the form: a handler that destroys the form destroys this window too.
  TWeakRef alive = form.WeakRef();
  switch (message.action) {
    case TButtonAction::Press:
      form.HandleMouseDown(message.button, physical);
      break;
    case TButtonAction::DoubleClick:
      // The second press of a double click comes as this message instead of a press.
      form.HandleMouseDown(message.button, physical);
      if (alive.Get()) form.HandleDoubleClick(message.button, physical);
      break;
    case TButtonAction::Release:
      form.HandleMouseUp(message.button, physical);
      break;
  }
  if (alive.Get()) FollowCapture();
}

void TWin32Window::FollowCapture() {
  // Moves keep coming from outside the window exactly while a control of the form holds the
  // pointer. A press anywhere else must not capture: the form would be asked about places outside
  // its client area.
  const bool wanted = form_.Captured() != nullptr;
  if (wanted == capturing_) return;
  if (wanted) {
    SetCapture(window_);
    capturing_ = true;
    // Tracking asked for before does not survive the capture reliably: asked again at its end.
    tracking_ = false;
  } else {
    // WM_CAPTURECHANGED follows at once (CaptureEnded).
    ReleaseCapture();
  }
}

void TWin32Window::CaptureEnded() {
  if (!capturing_) return;
  capturing_ = false;
  tracking_ = false;
  // The capture ended (released, or taken by another window) with the pointer outside: the system
  // reports no leave for a pointer that left while the window held it, so this is the leave.
  POINT screen{};
  if (GetCursorPos(&screen) && PointerInClient(screen)) {
    TrackLeave();
    return;
  }
  form_.MouseLeave();
}

LRESULT TWin32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<TButtonMessage> button = ButtonMessageOf(message)) {
    Button(*button, lParam);
    return 0;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      PointerMoved(lParam);
      return 0;
    case WM_MOUSELEAVE:
      PointerLeft();
      return 0;
    case WM_CAPTURECHANGED:
      CaptureEnded();
      return 0;
    case WM_KEYDOWN:
      if (const std::optional<TKey> key = KeyOf(wParam)) form_.KeyDown(*key);
      return 0;
    case WM_CLOSE:
      // Whether the window goes, and the program with it, is the form's call.
      form_.Close();
      return 0;
    case WM_SIZE:
      // A minimised window has no client area; the form keeps its size for the restore.
      if (wParam != SIZE_MINIMIZED) Resized(false);
      return 0;
    case WM_DPICHANGED:
      DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DISPLAYCHANGE:
      UpdateRefreshRate();
      break;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Every pixel comes from the image: erasing first would only flicker.
      return 1;
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      // The system's own loop dispatches the messages now; the tick comes through a timer of the
      // window, which that loop dispatches too.
      inModalLoop_ = true;
      SetTimer(window_, kModalTimer, USER_TIMER_MINIMUM, nullptr);
      break;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      inModalLoop_ = false;
      KillTimer(window_, kModalTimer);
      // Dragged onto another display, perhaps, with another refresh rate.
      UpdateRefreshRate();
      break;
    case WM_TIMER:
      if (wParam == kModalTimer) {
        if (inModalLoop_ && services_.modalPass) services_.modalPass();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace ui::win32
