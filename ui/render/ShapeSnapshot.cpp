#include "ui/render/ShapeSnapshot.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ui/scene/Control.h"

namespace ui::render {
namespace {

// The most bytes of pixels drawn to see what a control does.
constexpr std::size_t kMaxBytes = std::size_t(1) << 20;

// The colour bytes of a pixel; the top byte is alpha (opaque here) or unused.
constexpr std::uint32_t kColour = 0x00FFFFFF;

// The opaque backdrops a control is drawn over to see what each of its pixels does: the lowest
// and the highest there are (see Classify).
constexpr int kBackdrops = 2;
constexpr std::uint32_t kBackdrop[kBackdrops] = {0xFF000000, 0xFFFFFFFF};

struct TSnapshotKey {
  std::uint64_t version = 0;
  cairo_matrix_t device{};
  float opacity = 0;
  cairo_format_t format = CAIRO_FORMAT_INVALID;
  TRectI bounds;

  friend bool operator==(const TSnapshotKey& a, const TSnapshotKey& b) {
    return a.version == b.version && a.device.xx == b.device.xx && a.device.yx == b.device.yx &&
           a.device.xy == b.device.xy && a.device.yy == b.device.yy && a.device.x0 == b.device.x0 &&
           a.device.y0 == b.device.y0 && a.opacity == b.opacity && a.format == b.format &&
           a.bounds == b.bounds;
  }
};

class TSnapshot final : public TControl::TPaintMemo {
 public:
  explicit TSnapshot(const TSnapshotKey& key) : key_(key) {}

  const TSnapshotKey& Key() const { return key_; }
  bool Taken() const { return taken_; }
  bool Usable() const { return usable_; }

  // Draws the control over the backdrops and keeps what it can.
  void Take(const std::function<void(cairo_t*)>& draw) {
    taken_ = true;
    const TRectI& b = key_.bounds;
    if (b.width <= 0 || b.height <= 0 ||
        std::size_t(b.width) * std::size_t(b.height) * 4 > kMaxBytes)
      return;
    std::vector<std::uint32_t> drawn[kBackdrops];
    for (int i = 0; i < kBackdrops; ++i) {
      drawn[i] = Drawn(draw, kBackdrop[i]);
      if (drawn[i].empty()) return;
    }
    for (int r = 0; r < b.height; ++r) {
      const std::size_t row = std::size_t(r) * std::size_t(b.width);
      int x = 0;
      while (x < b.width) {
        const int begin = x;
        for (; x < b.width; ++x) {
          const TPixel kind = Classify(drawn, row + std::size_t(x));
          if (kind == TPixel::Untouched) break;
          if (kind == TPixel::Mixed) {
            runs_.clear();
            pixels_.clear();
            return;
          }
        }
        if (x > begin) {
          runs_.push_back({b.y + r, b.x + begin, b.x + x, pixels_.size()});
          pixels_.insert(pixels_.end(), drawn[0].begin() + std::ptrdiff_t(row) + begin,
                         drawn[0].begin() + std::ptrdiff_t(row) + x);
        } else {
          ++x;
        }
      }
    }
    usable_ = true;
  }

  void CopyOnto(const TPixelTarget& target) const {
    for (const TRectI& c : target.clip) {
      for (const TRun& run : runs_) {
        if (run.y < c.y || run.y >= c.y + c.height) continue;
        const int x0 = std::max(run.x0, c.x), x1 = std::min(run.x1, c.x + c.width);
        if (x1 <= x0) continue;
        std::memcpy(target.data + std::ptrdiff_t(run.y) * target.stride + 4 * std::ptrdiff_t(x0),
                    pixels_.data() + run.offset + std::size_t(x0 - run.x0),
                    4 * std::size_t(x1 - x0));
      }
    }
  }

 private:
  // A row's pixels [x0, x1) that the control covers, and where in pixels_ they start.
  struct TRun {
    int y, x0, x1;
    std::size_t offset;
  };

  // What the control does to a pixel: nothing, lays its own colour there whatever lies beneath, or
  // something in between.
  enum class TPixel { Untouched, Own, Mixed };

  // What the pixel at `i` of the drawings over the backdrops shows. Compositing a colour over
  // another never lowers a channel where the backdrop's is higher (each step adds the backdrop
  // scaled by a factor that does not depend on it, rounded), so a pixel that comes out the same
  // over black and over white comes out the same over every backdrop, and one that comes out as
  // black over black and as white over white was not touched.
  static TPixel Classify(const std::vector<std::uint32_t> (&drawn)[kBackdrops], std::size_t i) {
    bool untouched = true, own = true;
    for (int b = 0; b < kBackdrops; ++b) {
      untouched = untouched && (drawn[b][i] & kColour) == (kBackdrop[b] & kColour);
      own = own && drawn[b][i] == drawn[0][i];
    }
    if (untouched) return TPixel::Untouched;
    return own ? TPixel::Own : TPixel::Mixed;
  }

  // The control drawn at its place over the opaque `backdrop`, the pixels of its bounds row by
  // row; empty when Cairo fails. The image reaches from the origin to the far corner of the
  // bounds, so that every coordinate is the target's own and Cairo does exactly the same
  // arithmetic as there; the pages outside the bounds are never touched.
  std::vector<std::uint32_t> Drawn(const std::function<void(cairo_t*)>& draw,
                                   std::uint32_t backdrop) const {
    const TRectI& b = key_.bounds;
    std::vector<std::uint32_t> out;
    cairo_surface_t* surface =
        cairo_image_surface_create(key_.format, b.x + b.width, b.y + b.height);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, ((backdrop >> 16) & 0xFF) / 255.0, ((backdrop >> 8) & 0xFF) / 255.0,
                         (backdrop & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_matrix(cr, &key_.device);
    draw(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      const std::uint8_t* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      out.resize(std::size_t(b.width) * std::size_t(b.height));
      for (int r = 0; r < b.height; ++r)
        std::memcpy(out.data() + std::size_t(r) * std::size_t(b.width),
                    data + std::ptrdiff_t(b.y + r) * stride + 4 * std::ptrdiff_t(b.x),
                    4 * std::size_t(b.width));
    }
    cairo_surface_destroy(surface);
    return out;
  }

  TSnapshotKey key_;
  bool taken_ = false, usable_ = false;
  std::vector<TRun> runs_;
  std::vector<std::uint32_t> pixels_;  // the covered pixels, run after run
};

}  // namespace

bool PaintFromSnapshot(const TPixelTarget& target, cairo_format_t format, const TControl& control,
                       const cairo_matrix_t& device, float opacity, const TRectI& bounds,
                       const std::function<void(cairo_t*)>& draw) {
  const TSnapshotKey key{control.LookVersion(), device, opacity, format, bounds};
  std::unique_ptr<TControl::TPaintMemo>& memo = control.PaintMemo();
  auto* snapshot = dynamic_cast<TSnapshot*>(memo.get());
  if (!snapshot || !(snapshot->Key() == key)) {
    // First seen like this: drawn as usual. An animated control is seen anew at every step and
    // never costs more than this.
    memo = std::make_unique<TSnapshot>(key);
    return false;
  }
  if (!snapshot->Taken()) snapshot->Take(draw);
  if (!snapshot->Usable()) return false;
  snapshot->CopyOnto(target);
  return true;
}

}  // namespace ui::render
