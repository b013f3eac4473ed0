#include "ui/backends/win32/DibPresenter.h"

#include <algorithm>
#include <cstdint>

namespace ui::win32 {

void TDibPresenter::Release() {
  if (memory_) {
    SelectObject(memory_, previous_);
    DeleteDC(memory_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  memory_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
  whole_ = false;
}

TImageView TDibPresenter::Image(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  if (bits_ && width == width_ && height == height_) {
    // GDI may still be reading the section for a blit it has queued.
    GdiFlush();
    return {static_cast<std::uint8_t*>(bits_), width_, height_, 4 * width_};
  }
  Release();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // Negative: rows top to bottom, as the renderer writes them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return {};
  }
  HDC memory = CreateCompatibleDC(nullptr);
  if (!memory) {
    DeleteObject(bitmap);
    return {};
  }
  bitmap_ = bitmap;
  memory_ = memory;
  previous_ = SelectObject(memory_, bitmap_);
  bits_ = bits;
  width_ = width;
  height_ = height;
  // 32-bit DIB rows need no padding: the stride is 4 * width.
  return {static_cast<std::uint8_t*>(bits_), width_, height_, 4 * width_};
}

void TDibPresenter::Present(std::span<const render::TRectI> rects) {
  if (!bits_) return;
  Invalidate(rects);
  // The rectangles reach the screen now, not when the queue next runs dry: a paint is one frame.
  UpdateWindow(window_);
}

void TDibPresenter::Invalidate(std::span<const render::TRectI> rects) {
  if (!bits_) return;
  for (const render::TRectI& r : rects) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, width_), bottom = std::min(r.y + r.height, height_);
    if (right <= left || bottom <= top) continue;
    if (left == 0 && top == 0 && right == width_ && bottom == height_) whole_ = true;
    const RECT area{left, top, right, bottom};
    InvalidateRect(window_, &area, FALSE);
  }
}

void TDibPresenter::Blit(HDC dc, const RECT& area) const {
  if (!memory_) return;
  const LONG left = std::max<LONG>(area.left, 0), top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, width_);
  const LONG bottom = std::min<LONG>(area.bottom, height_);
  if (right <= left || bottom <= top) return;
  BitBlt(dc, left, top, right - left, bottom - top, memory_, left, top, SRCCOPY);
}

}  // namespace ui::win32
