#include "ui/render/ShapeKey.h"

namespace ui::render {

namespace {

// A key that also writes brushes.
class TPaintKeyWriter : public TKeyWriter {
 public:
  using TKeyWriter::Put;
  using TKeyWriter::TKeyWriter;
  void Put(const TBrush* brush) {
    Put(brush != nullptr);
    if (!brush) return;
    Put(brush->Kind());
    Put(brush->Color());
    const TGradient& g = brush->Gradient();
    Put(g.Style());
    Put(g.StartPosition().X());
    Put(g.StartPosition().Y());
    Put(g.StopPosition().X());
    Put(g.StopPosition().Y());
    Put(g.Points().Count());
    for (std::size_t i = 0; i < g.Points().Count(); ++i) {
      Put(g.Points().Point(i).Color());
      Put(g.Points().Point(i).Offset());
    }
  }
};

}  // namespace

std::vector<std::uint8_t> ShapeKey(const TOutline& outline, bool filled, const TStrokeBrush* stroke,
                                   float width, const TAffine& device, int imageWidth,
                                   int imageHeight, std::vector<std::uint8_t> room) {
  TKeyWriter k(std::move(room), 128 + TKeyWriter::FigureBytes(outline));
  // The transform first: shapes that differ mostly differ there, and are told apart by the first
  // bytes compared.
  for (double v : {device.xx, device.yx, device.xy, device.yy, device.x0, device.y0}) k.Put(v);
  k.Put(outline);
  k.Put(filled);
  k.Put(stroke != nullptr);
  if (stroke) {
    k.Put(stroke->Dash());
    k.Put(stroke->Join());
    k.Put(stroke->Cap());
    k.Put(width);
  }
  k.Put(imageWidth);
  k.Put(imageHeight);
  return k.Take();
}

std::vector<std::uint8_t> PaintKey(const TBrush* fill, const TStrokeBrush* stroke,
                                   const TRectF& layout, float opacity,
                                   std::vector<std::uint8_t> room) {
  // Enough for two brushes of two gradient points each.
  TPaintKeyWriter k(std::move(room), 192);
  k.Put(fill);
  k.Put(static_cast<const TBrush*>(stroke));
  k.Put(layout);
  k.Put(opacity);
  return k.Take();
}

}  // namespace ui::render
