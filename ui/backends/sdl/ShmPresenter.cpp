#include "ui/backends/sdl/ShmPresenter.h"

#include <SDL_syswm.h>

#include "ui/backends/sdl/SdlLibrary.h"

#if defined(BRINDLOW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#define BRINDLOW_X11 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#endif

namespace ui::sdl {

#ifdef BRINDLOW_X11

struct TShmPresenter::TImpl {
  Display* display = nullptr;  // SDL's connection
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  // The presenter's own connection to the same server, spoken to through xcb, once open: the
  // presents go there from then on and leave SDL's connection alone (see OpenOwnConnection). Its
  // flush only sends, where Xlib's reads the connection twice after sending.
  xcb_connection_t* own = nullptr;
  xcb_gcontext_t ownGc = 0;
  bool ownTried = false;
  // The current image; `image` is null while there is none. It is attached on either connection
  // or both: on SDL's through `segment`, on the presenter's own as `ownSegment` (0 when not).
  XShmSegmentInfo segment{};
  xcb_shm_seg_t ownSegment = 0;
  XImage* image = nullptr;
  bool attachedOnSdl = false;
  cairo_surface_t* surface = nullptr;

  // Whether the server took the current image's segment on the presenter's own connection.
  bool AttachOwn() {
    ownSegment = xcb_generate_id(own);
    xcb_generic_error_t* error = xcb_request_check(
        own, xcb_shm_attach_checked(own, ownSegment, std::uint32_t(segment.shmid), 1));
    if (!error) return true;
    std::free(error);
    ownSegment = 0;
    return false;
  }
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

// Pixels of 32 bits in the host's byte order, with red, green and blue where Cairo's RGB24 and
// ARGB32 formats keep them. SDL may give its windows a DirectColor visual (for gamma ramps), whose
// colour map it fills with straight ramps: its pixels mean what a TrueColor visual's do.
bool HasCairoLayout(const Visual* visual, int depth) {
  return (depth == 24 || depth == 32) &&
         (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
         visual->blue_mask == 0x0000FF;
}

bool HostIsLittleEndian() {
  return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

}  // namespace

std::unique_ptr<TShmPresenter> TShmPresenter::Create(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  if (!display || !XShmQueryExtension(display)) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
      !HasCairoLayout(attributes.visual, attributes.depth))
    return nullptr;

  auto impl = std::make_unique<TImpl>();
  impl->display = display;
  impl->window = info.info.x11.window;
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
  if (impl_->own) {
    xcb_free_gc(impl_->own, impl_->ownGc);
    xcb_flush(impl_->own);
    xcb_disconnect(impl_->own);
  }
}

void TShmPresenter::ReleaseImage() {
  TImpl& d = *impl_;
  wholeFrame_ = false;
  if (d.surface) cairo_surface_destroy(d.surface);
  d.surface = nullptr;
  if (!d.image) return;
  // The server handles a detach after every put of its connection that still reads the segment,
  // and keeps its own mapping until the last attachment goes; the program's mapping may go at
  // once.
  if (d.ownSegment) {
    xcb_shm_detach(d.own, d.ownSegment);
    xcb_flush(d.own);
    d.ownSegment = 0;
  }
  if (d.attachedOnSdl) {
    XShmDetach(d.display, &d.segment);
    XFlush(d.display);
    d.attachedOnSdl = false;
  }
  XDestroyImage(d.image);  // the image's own structure only; the pixels are the segment's
  d.image = nullptr;
  shmdt(d.segment.shmaddr);
  d.segment = {};
}

cairo_surface_t* TShmPresenter::Image(int width, int height) {
  TImpl& d = *impl_;
  if (d.image && d.image->width == width && d.image->height == height) return d.surface;
  ReleaseImage();
  if (width <= 0 || height <= 0) return nullptr;

  XImage* image = XShmCreateImage(d.display, d.visual, unsigned(d.depth), ZPixmap, nullptr,
                                  &d.segment, unsigned(width), unsigned(height));
  if (!image) return nullptr;
  if (image->bits_per_pixel != 32 || (image->byte_order == LSBFirst) != HostIsLittleEndian()) {
    XDestroyImage(image);
    return nullptr;
  }
  const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(height);
  d.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (d.segment.shmid < 0) {
    XDestroyImage(image);
    return nullptr;
  }
  void* address = shmat(d.segment.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(d.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return nullptr;
  }
  d.segment.shmaddr = image->data = static_cast<char*>(address);
  d.segment.readOnly = True;
  const bool attached = d.own ? d.AttachOwn() : (d.attachedOnSdl = Attach(d.display, d.segment));
  // The segment lives on only while attached: it goes when the last process lets go of it, even
  // if this one ends abruptly.
  shmctl(d.segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    XDestroyImage(image);
    shmdt(address);
    d.segment = {};
    return nullptr;
  }
  d.image = image;
#ifdef MADV_POPULATE_WRITE
  // The pages in one go, rather than one fault at a time during the first paint (costly on a
  // virtual machine). Only a head start: where the kernel cannot, the paint faults them in.
  madvise(address, bytes, MADV_POPULATE_WRITE);
#endif
  d.surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(address),
                                          d.depth == 32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                          width, height, image->bytes_per_line);
  if (cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) {
    ReleaseImage();
    return nullptr;
  }
  return d.surface;
}

void TShmPresenter::Present(std::span<const render::TRectI> rects) {
  TImpl& d = *impl_;
  if (!d.image) return;
  const int width = d.image->width, height = d.image->height;
  for (const render::TRectI& r : rects) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, width);
    const int bottom = std::min(r.y + r.height, height);
    if (right <= left || bottom <= top) continue;
    if (left == 0 && top == 0 && right == width && bottom == height) wholeFrame_ = true;
    if (d.own)
      xcb_shm_put_image(d.own, xcb_drawable_t(d.window), d.ownGc, std::uint16_t(width),
                        std::uint16_t(height), std::uint16_t(left), std::uint16_t(top),
                        std::uint16_t(right - left), std::uint16_t(bottom - top),
                        std::int16_t(left), std::int16_t(top), std::uint8_t(d.depth),
                        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, d.ownSegment, 0);
    else
      XShmPutImage(d.display, d.window, d.gc, d.image, left, top, left, top, unsigned(right - left),
                   unsigned(bottom - top), False);
  }
  if (d.own) {
    xcb_flush(d.own);
    return;
  }
  XFlush(d.display);
  // Once the first frame is on its way.
  if (!d.ownTried) OpenOwnConnection();
}

void TShmPresenter::OpenOwnConnection() {
  TImpl& d = *impl_;
  d.ownTried = true;
  xcb_connection_t* own = xcb_connect(DisplayString(d.display), nullptr);
  const xcb_query_extension_reply_t* shm =
      xcb_connection_has_error(own) ? nullptr : xcb_get_extension_data(own, &xcb_shm_id);
  if (!shm || !shm->present) {
    xcb_disconnect(own);
    return;
  }
  const xcb_gcontext_t gc = xcb_generate_id(own);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(own, gc, xcb_drawable_t(d.window), XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // The server takes each connection's requests in order, but not those of two connections in
  // the order they were sent: the frames sent so far are handled before the next one is sent on
  // the new connection.
  XSync(d.display, False);
  d.own = own;
  d.ownGc = gc;
  if (d.image && !d.AttachOwn()) {
    xcb_disconnect(own);
    d.own = nullptr;
    d.ownGc = 0;
  }
}

#else

struct TShmPresenter::TImpl {};

std::unique_ptr<TShmPresenter> TShmPresenter::Create(SDL_Window*) {
  return nullptr;
}
TShmPresenter::TShmPresenter(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}
TShmPresenter::~TShmPresenter() = default;
void TShmPresenter::ReleaseImage() {}
cairo_surface_t* TShmPresenter::Image(int, int) {
  return nullptr;
}
void TShmPresenter::Present(std::span<const render::TRectI>) {}
void TShmPresenter::OpenOwnConnection() {}

#endif

}  // namespace ui::sdl
