#pragma once
// The pixels of a window's client area: a 32-bit top-down DIB section, whose memory the fast
// renderer paints straight into (a BI_RGB pixel of 32 bits is blue, green, red and a byte Windows
// ignores, which is our premultiplied ARGB in the machine's order), presented rectangle by
// rectangle: each is marked invalid and the window's WM_PAINT blits what the system asks for.

#include "ui/backends/win32/SystemHeaders.h"

#include <span>

#include "ui/backends/common/Presenter.h"

namespace ui::win32 {

class TDibPresenter final : public backends::TPresenter {
 public:
  explicit TDibPresenter(HWND window) : window_(window) {}
  ~TDibPresenter() override { Release(); }
  TDibPresenter(const TDibPresenter&) = delete;
  TDibPresenter& operator=(const TDibPresenter&) = delete;

  // Empty when GDI refuses the memory (the caller reports it).
  TImageView Image(int width, int height) override;
  bool HoldsWholeFrame() const override { return whole_; }
  // Invalidates each rectangle and has the window paint them at once (UpdateWindow).
  void Present(std::span<const render::TRectI> rects) override;
  // Only invalidates them: for a frame painted while the window paints or before it shows.
  void Invalidate(std::span<const render::TRectI> rects);

  // Copies `area` (client pixels) of the image onto `dc`, the window's paint DC, which clips to
  // what the system wants painted. Parts outside the image are left alone.
  void Blit(HDC dc, const RECT& area) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();

  HWND window_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0, height_ = 0;
  bool whole_ = false;
};

}  // namespace ui::win32
