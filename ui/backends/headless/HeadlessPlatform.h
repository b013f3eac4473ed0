#pragma once
// The deterministic platform for tests: a clock the test sets, ticks the test fires, a message
// queue the test fills, offscreen windows that paint into images in memory, and message boxes
// that are recorded instead of shown.

#include <deque>
#include <string>
#include <vector>

#include "ui/base/Geometry.h"
#include "ui/base/Image.h"
#include "ui/platform/DescriptorWatch.h"
#include "ui/platform/Platform.h"

namespace ui {

class THeadlessPlatform;

class THeadlessWindow : public IWindow {
 public:
  THeadlessWindow(TForm& form, THeadlessPlatform& platform);
  ~THeadlessWindow() override;

  void SetCaption(std::string_view caption) override { caption_ = caption; }
  void SetClientSize(int width, int height) override;
  float ScaleFactor() const override { return scale_; }
  void Show() override;
  void Invalidate() override { ++invalidations_; }

  // Paints the form's marked areas into the offscreen surface; returns the physical rectangles
  // presented, like a real window would.
  void Paint();
  // The colour of the physical pixel (x, y) as 0xAARRGGBB.
  std::uint32_t PixelAt(int x, int y);
  // The same at a logical client position (the pixel whose area contains it).
  std::uint32_t PixelAtLogical(float x, float y);
  // The window's pixels, as the last paint left them.
  TImageView Pixels() const { return image_.View(); }

  void SetScaleFactor(float scale);
  // As if the user resized the window (logical pixels).
  void Resize(int width, int height);

  const std::string& Caption() const { return caption_; }
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }
  bool Shown() const { return shown_; }
  // The areas the form had marked when the window was first shown: what a real window paints
  // while it is being mapped.
  const std::vector<TRectF>& MarkedAtShow() const { return markedAtShow_; }
  int Invalidations() const { return invalidations_; }
  // The physical rectangles of every paint since the last call.
  struct Presented {
    int x, y, width, height;
  };
  std::vector<Presented> TakePresented();
  TForm& Form() { return form_; }

 private:
  void Reallocate();

  TForm& form_;
  THeadlessPlatform& platform_;
  std::string caption_;
  int width_ = 0, height_ = 0;
  float scale_ = 1;
  bool shown_ = false;
  std::vector<TRectF> markedAtShow_;
  int invalidations_ = 0;
  TImage image_;
  std::vector<Presented> presented_;
};

class THeadlessPlatform : public IPlatform {
 public:
  THeadlessPlatform() = default;
  ~THeadlessPlatform() override;

  // --- clock and ticks ---
  double Now() override { return now_; }
  void SetNow(double seconds) { now_ = seconds; }
  void StartTimer(int periodMs, std::function<void()> onTick) override;
  void StopTimer() override;
  bool TimerActive() const override { return static_cast<bool>(onTick_); }
  int TimerPeriodMs() const { return periodMs_; }
  // Moves the clock on by `seconds` and, if the timer is active, delivers one tick.
  void AdvanceAndTick(double seconds);
  // Delivers one tick at the present time (if the timer is active).
  void Tick();
  int TimerStarts() const { return timerStarts_; }

  // --- messages ---
  // Queues a message whose dispatch runs `work`.
  void PostMessage(std::function<void()> work);
  TMessageResult ProcessMessage() override;
  void PaintPending() override;
  // With nothing left in the queue the run would wait forever: the headless loop instead ends
  // itself with a quit message and remembers that it ran dry.
  void WaitMessage() override;
  void PostQuitMessage() override;
  bool RanDry() const { return ranDry_; }
  int QuitMessagesPosted() const { return quitPosts_; }

  // --- windows and boxes ---
  std::unique_ptr<IWindow> CreateFormWindow(TForm& form) override;
  THeadlessWindow* WindowOf(const TForm& form) const;
  void ShowMessage(TMessageKind kind, std::string_view title, std::string_view text) override;
  struct Message {
    TMessageKind kind;
    std::string title, text;
  };
  const std::vector<Message>& Messages() const { return *messages_; }
  // The same record, kept alive beyond the platform (start-up tests end with the process).
  std::shared_ptr<const std::vector<Message>> SharedMessages() const { return messages_; }

  // --- watched descriptors: real ones, dispatched by ProcessMessage before the queue ---
  void WatchDescriptor(int fd, std::function<void()> onReadable) override {
    watches_.Add(fd, std::move(onReadable));
  }
  void UnwatchDescriptor(int fd) override { watches_.Remove(fd); }

  // The scale factor new windows get (1 by default).
  void SetDefaultScaleFactor(float scale) { defaultScale_ = scale; }
  float DefaultScaleFactor() const { return defaultScale_; }

 private:
  friend class THeadlessWindow;
  double now_ = 0;
  int periodMs_ = 0;
  int timerStarts_ = 0;
  std::function<void()> onTick_;
  struct Queued {
    bool quit;
    std::function<void()> work;
  };
  std::deque<Queued> queue_;
  bool ranDry_ = false;
  int quitPosts_ = 0;
  std::shared_ptr<std::vector<Message>> messages_ = std::make_shared<std::vector<Message>>();
  std::vector<THeadlessWindow*> windows_;
  float defaultScale_ = 1;
  TDescriptorWatch watches_;
};

}  // namespace ui
