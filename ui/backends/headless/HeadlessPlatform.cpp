/*
 * Stands in for a window system: messages wait in an in-memory queue, time moves only when the
 * caller moves it, and windows paint into images. Each window enters itself in the platform's list
 * when built and leaves it when destroyed, so the platform must outlive its windows. Ticks bypass
 * the queue, as Tick calls the timer's callback directly.
 */
#include "ui/backends/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>

#include "ui/render/FormPainter.h"
#include "ui/scene/Form.h"

namespace ui {

THeadlessWindow::THeadlessWindow(TForm& form, THeadlessPlatform& platform)
    : form_(form), platform_(platform), scale_(platform.defaultScale_) {
  platform_.windows_.push_back(this);
}

THeadlessWindow::~THeadlessWindow() {
  auto& w = platform_.windows_;
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

void THeadlessWindow::Show() {
  if (!shown_) markedAtShow_ = form_.DirtyRects();
  shown_ = true;
}

void THeadlessWindow::SetClientSize(int width, int height) {
  // Keeps the painted pixels when nothing changes. The check for an empty image lets a first call
  // with 0 by 0, the initial size, still allocate.
  if (width == width_ && height == height_ && !image_.IsEmpty()) return;
  width_ = width;
  height_ = height;
  Reallocate();
}

void THeadlessWindow::Reallocate() {
  // Rounded up so that a partly covered last pixel has room: 101 logical pixels at scale 1.5 give
  // 151.5, so 152. A zero size still gets one pixel.
  const int pw = std::max(1, int(std::ceil(width_ * scale_)));
  const int ph = std::max(1, int(std::ceil(height_ * scale_)));
  image_ = TImage(pw, ph);
}

void THeadlessWindow::SetScaleFactor(float scale) {
  scale_ = scale;
  Reallocate();
  // The new image holds none of the old pixels, so the whole form must be painted again.
  form_.InvalidateAll();
}

void THeadlessWindow::Resize(int width, int height) {
  SetClientSize(width, height);
  form_.ClientResized(width, height);
}

void THeadlessWindow::Paint() {
  if (image_.IsEmpty()) Reallocate();
  std::vector<TRectF> dirty = form_.TakeDirtyRects();
  if (dirty.empty()) return;
  for (const render::TRectI& r : render::PaintForm(image_.View(), form_, dirty, scale_))
    presented_.push_back({r.x, r.y, r.width, r.height});
}

std::uint32_t THeadlessWindow::PixelAt(int x, int y) {
  const TImageView view = image_.View();
  if (view.IsEmpty() || x < 0 || y < 0 || x >= view.width || y >= view.height) return 0;
  // Premultiplied ARGB; the window's pixels are opaque, so no unpremultiplying.
  return view.At(x, y);
}

std::uint32_t THeadlessWindow::PixelAtLogical(float x, float y) {
  // Floor, not truncation: at scale 1, x = -0.5 becomes -1, which PixelAt answers with 0, instead
  // of landing on pixel 0.
  return PixelAt(int(std::floor(x * scale_)), int(std::floor(y * scale_)));
}

std::vector<THeadlessWindow::Presented> THeadlessWindow::TakePresented() {
  std::vector<Presented> out;
  out.swap(presented_);
  return out;
}

THeadlessPlatform::~THeadlessPlatform() = default;

void THeadlessPlatform::StartTimer(int periodMs, std::function<void()> onTick) {
  periodMs_ = periodMs;
  onTick_ = std::move(onTick);
  ++timerStarts_;
}

void THeadlessPlatform::StopTimer() {
  onTick_ = nullptr;
}

void THeadlessPlatform::AdvanceAndTick(double seconds) {
  now_ += seconds;
  Tick();
}

void THeadlessPlatform::Tick() {
  if (onTick_) {
    // A copy: the tick may stop the timer, which clears the stored callback.
    std::function<void()> tick = onTick_;
    tick();
  }
}

void THeadlessPlatform::PostMessage(std::function<void()> work) {
  queue_.push_back({false, std::move(work)});
}

TMessageResult THeadlessPlatform::ProcessMessage() {
  // Watched descriptors are real (a test's files change for real) and come before the queue.
  if (watches_.DispatchReady()) return TMessageResult::Dispatched;
  if (queue_.empty()) return TMessageResult::None;
  // Taken off the queue before it runs, since the work may post messages or call ProcessMessage
  // again.
  Queued next = std::move(queue_.front());
  queue_.pop_front();
  if (next.quit) return TMessageResult::Quit;
  next.work();
  return TMessageResult::Dispatched;
}

void THeadlessPlatform::PaintPending() {
  // Loops over a copy, so a window created during a paint can join windows_ without invalidating
  // the iteration; this pass does not reach it.
  for (THeadlessWindow* w : std::vector<THeadlessWindow*>(windows_))
    if (w->Form().NeedsPaint()) w->Paint();
}

void THeadlessPlatform::WaitMessage() {
  if (!queue_.empty()) return;
  ranDry_ = true;
  PostQuitMessage();
}

void THeadlessPlatform::PostQuitMessage() {
  ++quitPosts_;
  // Queued behind earlier messages, which still run first. The null work is never called, because
  // ProcessMessage returns at the quit flag.
  queue_.push_back({true, nullptr});
}

std::unique_ptr<IWindow> THeadlessPlatform::CreateFormWindow(TForm& form) {
  return std::make_unique<THeadlessWindow>(form, *this);
}

THeadlessWindow* THeadlessPlatform::WindowOf(const TForm& form) const {
  for (THeadlessWindow* w : windows_)
    if (&w->Form() == &form) return w;
  return nullptr;
}

void THeadlessPlatform::ShowMessage(TMessageKind kind, std::string_view title,
                                    std::string_view text) {
  messages_->push_back({kind, std::string(title), std::string(text)});
}

}  // namespace ui
