#include "ui/backends/x11/ShmPresenter.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>

namespace ui::x11 {

struct TShmPresenter::TImpl {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  // The current image; `image` is null while there is none.
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
};

namespace {

bool gAttachFailed = false;

int NoteAttachError(Display*, XErrorEvent*) {
  gAttachFailed = true;
  return 0;
}

// Whether the server took the segment. A server on another machine, or one that may not read this
// process's memory, answers with an error, which is caught here instead of ending the program.
bool Attach(Display* display, XShmSegmentInfo& segment) {
  XSync(display, False);
  gAttachFailed = false;
  const XErrorHandler previous = XSetErrorHandler(&NoteAttachError);
  const bool sent = XShmAttach(display, &segment);
  XSync(display, False);
  XSetErrorHandler(previous);
  return sent && !gAttachFailed;
}

// Pixels of 32 bits in the host's byte order, with red, green and blue where our images keep them.
// A DirectColor visual's pixels mean what a TrueColor visual's do while its colour map holds
// straight ramps, which the window's owner sees to (see the header).
bool HasImageLayout(const Visual* visual, int depth) {
  return (depth == 24 || depth == 32) &&
         (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
         visual->blue_mask == 0x0000FF;
}

bool HostIsLittleEndian() {
  return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

}  // namespace

std::unique_ptr<TShmPresenter> TShmPresenter::Create(Display* display, Window window) {
  if (!display || !window || !XShmQueryExtension(display)) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      !HasImageLayout(attributes.visual, attributes.depth))
    return nullptr;

  auto impl = std::make_unique<TImpl>();
  impl->display = display;
  impl->window = window;
  impl->visual = attributes.visual;
  impl->depth = attributes.depth;
  // Without exposure events: a put never generates any, and none are wanted.
  XGCValues values{};
  values.graphics_exposures = False;
  impl->gc = XCreateGC(display, impl->window, GCGraphicsExposures, &values);
  if (!impl->gc) return nullptr;
  return std::unique_ptr<TShmPresenter>(new TShmPresenter(std::move(impl)));
}

TShmPresenter::TShmPresenter(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TShmPresenter::~TShmPresenter() {
  ReleaseImage();
  XFreeGC(impl_->display, impl_->gc);
}

void TShmPresenter::ReleaseImage() {
  TImpl& d = *impl_;
  wholeFrame_ = false;
  if (!d.image) return;
  // The server handles the detach after every put that still reads the segment, and keeps its
  // own mapping until then; the program's mapping may go at once.
  XShmDetach(d.display, &d.segment);
  XFlush(d.display);
  XDestroyImage(d.image);  // the image's own structure only; the pixels are the segment's
  d.image = nullptr;
  shmdt(d.segment.shmaddr);
  d.segment = {};
}

TImageView TShmPresenter::Image(int width, int height) {
  TImpl& d = *impl_;
  auto view = [&] {
    return TImageView{reinterpret_cast<std::uint8_t*>(d.image->data), d.image->width,
                      d.image->height, d.image->bytes_per_line};
  };
  if (d.image && d.image->width == width && d.image->height == height) return view();
  ReleaseImage();
  if (width <= 0 || height <= 0) return {};

  XImage* image = XShmCreateImage(d.display, d.visual, unsigned(d.depth), ZPixmap, nullptr,
                                  &d.segment, unsigned(width), unsigned(height));
  if (!image) return {};
  if (image->bits_per_pixel != 32 || (image->byte_order == LSBFirst) != HostIsLittleEndian()) {
    XDestroyImage(image);
    return {};
  }
  const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(height);
  d.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (d.segment.shmid < 0) {
    XDestroyImage(image);
    return {};
  }
  void* address = shmat(d.segment.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(d.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return {};
  }
  d.segment.shmaddr = image->data = static_cast<char*>(address);
  d.segment.readOnly = True;
  const bool attached = Attach(d.display, d.segment);
  // The segment lives on only while attached: it goes when the last process lets go of it, even
  // if this one ends abruptly.
  shmctl(d.segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    XDestroyImage(image);
    shmdt(address);
    d.segment = {};
    return {};
  }
  d.image = image;
#ifdef MADV_POPULATE_WRITE
  // The pages in one go, rather than one fault at a time during the first paint (costly on a
  // virtual machine). Only a head start: where the kernel cannot, the paint faults them in.
  madvise(address, bytes, MADV_POPULATE_WRITE);
#endif
  return view();
}

void TShmPresenter::Present(std::span<const render::TRectI> rects) {
  TImpl& d = *impl_;
  if (!d.image) return;
  for (const render::TRectI& r : rects) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, d.image->width);
    const int bottom = std::min(r.y + r.height, d.image->height);
    if (right <= left || bottom <= top) continue;
    if (left == 0 && top == 0 && right == d.image->width && bottom == d.image->height)
      wholeFrame_ = true;
    XShmPutImage(d.display, d.window, d.gc, d.image, left, top, left, top, unsigned(right - left),
                 unsigned(bottom - top), False);
  }
  XFlush(d.display);
}

}  // namespace ui::x11
