#include "ui/backends/wayland/WaylandPresenter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ui::wayland {
namespace {

// More buffers than this only pile up frames the compositor has not shown yet.
constexpr std::size_t kMaxBuffers = 3;
// A buffer behind by more rectangles than this is brought up to date whole.
constexpr std::size_t kMaxStaleRects = 16;

// One shared-memory buffer of the client area and what it lacks of the last frame.
struct TBuffer {
  wl_buffer* buffer = nullptr;
  void* pixels = nullptr;
  std::size_t bytes = 0;
  int stride = 0;
  // Held by the compositor between a present and its release.
  bool busy = false;
  // Presented elsewhere since this buffer last was: to copy from the last frame before painting.
  std::vector<render::TRectI> stale;
  bool staleAll = false;

  ~TBuffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels) munmap(pixels, bytes);
  }
};

void OnBufferRelease(void* data, wl_buffer*) {
  static_cast<TBuffer*>(data)->busy = false;
}
constexpr wl_buffer_listener kBufferListener{&OnBufferRelease};

}  // namespace

struct TWaylandPresenter::TImpl {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  wl_event_queue* queue = nullptr;
  // The display and the surface as seen from this queue: objects they make answer here.
  wl_display* displayWrapper = nullptr;
  wl_surface* surfaceWrapper = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  wl_callback* frame = nullptr;

  int width = 0, height = 0;
  std::vector<std::unique_ptr<TBuffer>> buffers;
  // The buffer of the last frame presented, and the one the next frame is painted into.
  TBuffer* front = nullptr;
  TBuffer* back = nullptr;
  bool wholeFrame = false;
  int bufferScale = 1;
  int sentBufferScale = 1;

  ~TImpl() {
    buffers.clear();
    if (frame) wl_callback_destroy(frame);
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (surfaceWrapper) wl_proxy_wrapper_destroy(surfaceWrapper);
    if (displayWrapper) wl_proxy_wrapper_destroy(displayWrapper);
    if (queue) {
      // Whatever is still queued (a release, a callback) goes with the queue.
      wl_display_flush(display);
      wl_event_queue_destroy(queue);
    }
  }

  void Dispatch() {
    if (wl_display_dispatch_queue_pending(display, queue) < 0) {
      // The connection is gone: its owner reports it; nothing here waits for it any more.
      if (frame) wl_callback_destroy(frame);
      frame = nullptr;
    }
  }

  std::unique_ptr<TBuffer> MakeBuffer() {
    auto b = std::make_unique<TBuffer>();
    const int stride = 4 * width;
    b->stride = stride;
    b->bytes = std::size_t(stride) * std::size_t(height);
    const int fd = memfd_create("brindlow-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, off_t(b->bytes)) != 0) {
      close(fd);
      return nullptr;
    }
    // The size is fixed for good: the compositor maps it, and a shrinking file would fault there.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
    void* pixels = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
      close(fd);
      return nullptr;
    }
    b->pixels = pixels;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(b->bytes));
    b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the memory; neither the pool nor the descriptor is needed after it.
    wl_shm_pool_destroy(pool);
    close(fd);
    if (!b->buffer) return nullptr;
    wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
    return b;
  }

  // Copies from the last frame what `to` lacks of it.
  void CatchUp(TBuffer& to) {
    if (!front || &to == front || (!to.staleAll && to.stale.empty())) {
      to.stale.clear();
      to.staleAll = false;
      return;
    }
    const int stride = to.stride;
    const auto* from = static_cast<const unsigned char*>(front->pixels);
    auto* into = static_cast<unsigned char*>(to.pixels);
    if (to.staleAll) {
      std::memcpy(into, from, to.bytes);
    } else {
      for (const render::TRectI& r : to.stale) {
        for (int y = r.y; y < r.y + r.height; ++y) {
          const std::size_t at = std::size_t(y) * std::size_t(stride) + std::size_t(r.x) * 4;
          std::memcpy(into + at, from + at, std::size_t(r.width) * 4);
        }
      }
    }
    to.stale.clear();
    to.staleAll = false;
  }

  // The buffer the next frame is painted into: one the compositor does not hold.
  TBuffer* PickBack() {
    if (front && !front->busy) return front;
    for (const auto& b : buffers)
      if (!b->busy) return b.get();
    if (buffers.size() >= kMaxBuffers) return nullptr;
    std::unique_ptr<TBuffer> made = MakeBuffer();
    if (!made) return nullptr;
    made->staleAll = front != nullptr;
    buffers.push_back(std::move(made));
    return buffers.back().get();
  }
};

namespace {

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* d = static_cast<TWaylandPresenter::TImpl*>(data);
  if (!d->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
    d->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener{&OnGlobal, &OnGlobalRemove};

void OnFrameDone(void* data, wl_callback* callback, uint32_t) {
  auto* d = static_cast<TWaylandPresenter::TImpl*>(data);
  wl_callback_destroy(callback);
  if (d->frame == callback) d->frame = nullptr;
}
constexpr wl_callback_listener kFrameListener{&OnFrameDone};

}  // namespace

std::unique_ptr<TWaylandPresenter> TWaylandPresenter::Create(wl_display* display,
                                                             wl_surface* surface) {
  if (!display || !surface) return nullptr;
  auto d = std::make_unique<TImpl>();
  d->display = display;
  d->surface = surface;
  d->queue = wl_display_create_queue(display);
  if (!d->queue) return nullptr;
  d->displayWrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  d->surfaceWrapper = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
  if (!d->displayWrapper || !d->surfaceWrapper) return nullptr;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(d->displayWrapper), d->queue);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(d->surfaceWrapper), d->queue);
  d->registry = wl_display_get_registry(d->displayWrapper);
  if (!d->registry) return nullptr;
  wl_registry_add_listener(d->registry, &kRegistryListener, d.get());
  // One round trip on this queue alone: the owner's handlers do not run meanwhile.
  if (wl_display_roundtrip_queue(display, d->queue) < 0 || !d->shm) return nullptr;
  return std::unique_ptr<TWaylandPresenter>(new TWaylandPresenter(std::move(d)));
}

TWaylandPresenter::TWaylandPresenter(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TWaylandPresenter::~TWaylandPresenter() {
  // Nothing of ours stays on the surface its owner goes on using.
  if (impl_->front) {
    wl_surface_attach(impl_->surface, nullptr, 0, 0);
    wl_surface_commit(impl_->surface);
  }
}

TImageView TWaylandPresenter::Image(int width, int height) {
  TImpl& d = *impl_;
  if (width != d.width || height != d.height) {
    d.buffers.clear();
    d.front = d.back = nullptr;
    d.wholeFrame = false;
    d.width = width;
    d.height = height;
  }
  if (width <= 0 || height <= 0) return {};
  d.Dispatch();
  if (!d.back) d.back = d.PickBack();
  if (!d.back) return {};
  d.CatchUp(*d.back);
  return {static_cast<std::uint8_t*>(d.back->pixels), width, height, d.back->stride};
}

bool TWaylandPresenter::HoldsWholeFrame() const {
  return impl_->wholeFrame;
}

void TWaylandPresenter::SetPixelsPerUnit(int scale) {
  impl_->bufferScale = std::max(1, scale);
}

void TWaylandPresenter::Present(std::span<const render::TRectI> rects) {
  TImpl& d = *impl_;
  TBuffer* b = d.back;
  if (!b) return;
  std::vector<render::TRectI> sent;
  for (const render::TRectI& r : rects) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, d.width);
    const int bottom = std::min(r.y + r.height, d.height);
    if (right <= left || bottom <= top) continue;
    sent.push_back({left, top, right - left, bottom - top});
  }
  if (sent.empty()) return;
  for (const render::TRectI& r : sent) {
    if (r.x == 0 && r.y == 0 && r.width == d.width && r.height == d.height) d.wholeFrame = true;
    wl_surface_damage_buffer(d.surface, r.x, r.y, r.width, r.height);
  }
  for (const auto& other : d.buffers) {
    if (other.get() == b || other->staleAll) continue;
    other->stale.insert(other->stale.end(), sent.begin(), sent.end());
    if (other->stale.size() > kMaxStaleRects) {
      other->stale.clear();
      other->staleAll = true;
    }
  }
  if (d.bufferScale != d.sentBufferScale) {
    wl_surface_set_buffer_scale(d.surface, d.bufferScale);
    d.sentBufferScale = d.bufferScale;
  }
  wl_surface_attach(d.surface, b->buffer, 0, 0);
  if (d.frame) wl_callback_destroy(d.frame);
  d.frame = wl_surface_frame(d.surfaceWrapper);
  if (d.frame) wl_callback_add_listener(d.frame, &kFrameListener, &d);
  wl_surface_commit(d.surface);
  b->busy = true;
  d.front = b;
  d.back = nullptr;
  wl_display_flush(d.display);
}

bool TWaylandPresenter::ReadyForFrame() {
  TImpl& d = *impl_;
  d.Dispatch();
  return d.frame == nullptr;
}

}  // namespace ui::wayland
