// Shapes of solid colours laid straight onto an image's pixels give, bit for bit, the pixels of
// compositing their coverage masks through Cairo: for every coverage and colour, for runs of every
// length, for bands of every kind, with the widest vector registers and without, and through the
// painter.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "RenderScene.h"
#include "ui/render/BandCompositor.h"
#include "ui/render/BrushSource.h"
#include "ui/render/Coverage.h"
#include "ui/render/DeviceMatrix.h"
#include "ui/render/ShapeGeometry.h"
#include "ui/render/SolidColor.h"
#include "ui/render/SolidShapePainter.h"

namespace ui::render {
namespace {

// A colour as a Cairo source takes it: unpremultiplied channels 0 to 1.
struct TRgba {
  // The same four doubles go to cairo_set_source_rgba and to TSolidColor::FromRgba, so both sides
  // of a comparison start from one unrounded colour and any rounding is each side's own.
  double r, g, b, a;
};

// An ARGB32 image whose pixels the test reads and writes directly.
class TImage {
 public:
  // The image owns its surface and releases it in the destructor, which is why copying is deleted:
  // a second owner would release it twice. Cairo hands out new image surfaces cleared to zero.
  TImage(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}
  ~TImage() { cairo_surface_destroy(surface_); }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  int Height() const { return cairo_image_surface_get_height(surface_); }
  int Stride() const { return cairo_image_surface_get_stride(surface_); }
  // Flushing first completes any drawing Cairo still holds back, so the bytes are current. Whoever
  // writes through the pointer must mark the surface dirty before Cairo uses it again, as SetPixel
  // does and as the tests do after compositing directly.
  std::uint8_t* Data() {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
  }
  // Reads the pixel as one native 32-bit word with alpha in the top byte, the layout Patterned and
  // kDestinations are written in. The coordinates are not checked, so they must lie inside the
  // image.
  std::uint32_t Pixel(int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, Data() + std::ptrdiff_t(y) * Stride() + 4 * x, 4);
    return p;
  }
  void SetPixel(int x, int y, std::uint32_t p) {
    std::memcpy(Data() + std::ptrdiff_t(y) * Stride() + 4 * x, &p, 4);
    cairo_surface_mark_dirty(surface_);
  }

 private:
  cairo_surface_t* surface_;
};

// Premultiplied pixels that differ from their neighbours, opaque, translucent and clear.
std::uint32_t Patterned(int x, int y) {
  // Multiplication binds tighter than ^, so the two products are mixed last. Unsigned arithmetic
  // wraps, which keeps the value well defined and the same on every run, so two images filled from
  // the same coordinates start out equal.
  const std::uint32_t h = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
  const std::uint32_t alphas[] = {255, 255, 255, 128, 1, 0, 200};
  const std::uint32_t a = alphas[h % 7];
  // Scaling by a / 255 keeps each channel at or below alpha, as premultiplied pixels require. A
  // byte of 200 under alpha 128 gives 200 * 128 / 255 = 100; under alpha 0 every channel becomes
  // 0.
  auto channel = [&](int shift) { return ((h >> shift) & 0xFF) * a / 255; };
  return a << 24 | channel(8) << 16 | channel(16) << 8 | channel(24);
}

// Premultiplied as well: no channel exceeds its alpha. Four are opaque, one is clear and three are
// translucent, so the destination's own alpha has to come out right too.
const std::uint32_t kDestinations[] = {0xFFF0F0F0, 0xFF000000, 0xFFFFFFFF, 0xFF123456,
                                       0x80402010, 0x00000000, 0x7F7F7F7F, 0xC0102030};

TEST(RenderSolidCompositeTest, OverGivesCairosPixelsForEveryCoverage) {
  std::vector<TRgba> colors = {{0, 128 / 255.0, 1, 0.75},
                               {128 / 255.0, 128 / 255.0, 0, 0.7475},
                               {245 / 255.0, 2 / 255.0, 2 / 255.0, 0.6000000238418579},
                               {0, 0, 0, 1},
                               {1, 1, 1, 1},
                               {0.3, 0.7, 0.2, 0},
                               {0.9, 0.1, 0.3, 0.01},
                               {1, 0.5, 0.25, 0.999}};
  // Adds two colours for each 8-bit alpha, 512 on top of the eight above. The second of each pair
  // scales the alpha by 0.7475, so most of those fall between 8-bit steps and test how alpha is
  // rounded.
  for (int alpha = 0; alpha < 256; ++alpha) {
    colors.push_back({0.2, 0.5, 0.9, alpha / 255.0});
    colors.push_back({1, 1, 1, alpha / 255.0 * 0.7475});
  }
  const int rows = int(std::size(kDestinations));
  // Column c of the mask covers at c: every coverage over every destination in one composite.
  cairo_surface_t* maskSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 256, rows);
  // Writing A8 bytes by hand needs the flush before and the mark-dirty after, or Cairo could go on
  // using what it knew of the surface earlier. Rows are stepped by the stride, which Cairo
  // chooses.
  cairo_surface_flush(maskSurface);
  for (int y = 0; y < rows; ++y)
    for (int c = 0; c < 256; ++c)
      cairo_image_surface_get_data(
          maskSurface)[y * cairo_image_surface_get_stride(maskSurface) + c] = std::uint8_t(c);
  cairo_surface_mark_dirty(maskSurface);

  for (const TRgba& color : colors) {
    SCOPED_TRACE(testing::Message() << "colour " << color.r << ", " << color.g << ", " << color.b
                                    << " at " << color.a);
    TImage image(256, rows);
    for (int y = 0; y < rows; ++y)
      for (int c = 0; c < 256; ++c) image.SetPixel(c, y, kDestinations[y]);
    // A new context composites with the OVER operator, so this one call lays the colour over all
    // 256 * 8 pixels, each weighted by its mask byte. It gives the reference values that Over must
    // reproduce one pixel at a time.
    cairo_t* cr = cairo_create(image.Surface());
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_mask_surface(cr, maskSurface, 0, 0);
    cairo_destroy(cr);

    const TSolidColor solid = TSolidColor::FromRgba(color.r, color.g, color.b, color.a);
    int mismatches = 0;
    for (int y = 0; y < rows; ++y)
      for (int c = 0; c < 256; ++c) {
        const std::uint32_t expected = image.Pixel(c, y);
        const std::uint32_t got = solid.Over(kDestinations[y], std::uint8_t(c));
        // The count is raised only when the pixels differ, because && stops early. Only the first
        // three are printed, yet the total stays exact for the check below.
        if (got != expected && mismatches++ < 3)
          ADD_FAILURE() << std::hex << "over 0x" << kDestinations[y] << " at coverage " << std::dec
                        << c << std::hex << ": 0x" << got << ", Cairo 0x" << expected;
      }
    EXPECT_EQ(mismatches, 0);
  }
  cairo_surface_destroy(maskSurface);
}

// Over is checked against Cairo in the test above; here it serves as the reference for OverRun,
// with coverage fixed at 255.
TEST(RenderSolidCompositeTest, RunsOfEveryLengthAreOverAtFullCoverage) {
  const TSolidColor colors[] = {TSolidColor::FromRgba(0, 0.5, 1, 0.7475),
                                TSolidColor::FromRgba(1, 0, 0, 1),
                                TSolidColor::FromRgba(0.5, 0.5, 0.5, 0)};
  // Lengths from 0 to 40 take in the empty run, runs shorter than a vector and runs that leave a
  // remainder after whole vectors. Both vector settings must give the same pixels.
  for (TVectors vectors : {TVectors::Widest, TVectors::Baseline})
    for (const TSolidColor& color : colors)
      for (int length = 0; length <= 40; ++length) {
        SCOPED_TRACE(testing::Message() << (vectors == TVectors::Widest ? "widest" : "baseline")
                                        << " vectors, colour 0x" << std::hex << color.Pixel()
                                        << std::dec << ", " << length << " pixels");
        // Three pixels before the run and five after, which must stay as they are.
        std::vector<std::uint32_t> pixels(std::size_t(length) + 8);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Patterned(int(i), length);
        std::vector<std::uint32_t> expected = pixels;
        for (int i = 0; i < length; ++i)
          expected[std::size_t(3 + i)] = color.Over(pixels[std::size_t(3 + i)], 255);
        // The run starts three pixels, or 12 bytes, into the buffer. Comparing the whole buffer
        // afterwards also catches a write before or past the run; at length 0 all eight pixels
        // must be unchanged.
        color.OverRun(reinterpret_cast<std::uint8_t*>(pixels.data() + 3), std::size_t(length),
                      vectors);
        EXPECT_EQ(pixels, expected);
      }
}

// The colour covers what lies inside outer but outside inner. Fill leaves inner empty, so nothing
// is cut out; Stroke puts the two boxes on either side of the outline.
struct TColoredBand {
  TRoundBox outer, inner;
  TRgba color;
};

struct BandsCase {
  const char* name;
  std::vector<TColoredBand> bands;
  int x0, y0, width, height;  // the block laid over
};

// A circle, a rounded box and their strokes: the fill's box, and the band of a stroke of half
// width `half` along it.
TColoredBand Fill(TRoundBox box, TRgba color) {
  return {box, {}, color};
}
TColoredBand Stroke(TRoundBox box, float half, TRgba color) {
  // The band is 2 * half wide in all, centred on the box's edge. With half = 1.89 the left edge of
  // kCircle at 16.6 gives a band from 14.71 to 18.49.
  return {Grown(box, half, half), Grown(box, -half, -half), color};
}

// Left, top, right, bottom and corner radius. Both sides are 188.6 long and the radius is half of
// that, 94.3, which turns the rounded box into a circle.
const TRoundBox kCircle{16.6f, 66.6f, 205.2f, 255.2f, 94.3f};
const TRoundBox kRounded{20.25f, 10.5f, 230.75f, 120.1f, 12.5f};
// Translucent colours make the order of the bands visible: the stroke's inner half lies over the
// fill, so swapping or merging the two would change those pixels.
const TRgba kBlue{0, 129 / 255.0, 1, 0.7475}, kOlive{129 / 255.0, 129 / 255.0, 0, 0.7475};
const TRgba kRed{1, 0, 0, 0.8}, kBlack{0, 0, 0, 1}, kOpaque{245 / 255.0, 2 / 255.0, 2 / 255.0, 1};

// Blocks are in image coordinates and must fit the 270 by 280 image of the test below, since
// compositing writes through a raw pointer. Several cut the shape on purpose: a block 203 wide
// ends before the circle's right edge at 205.2. The last starts at x = 220, beyond the circle, so
// nothing in it may change.
std::vector<BandsCase> Cases() {
  return {
      {"circle halfway grown",
       {Fill(kCircle, kBlue), Stroke(kCircle, 1.89f, kOlive)},
       0,
       50,
       260,
       220},
      {"circle cut by the block",
       {Fill(kCircle, kBlue), Stroke(kCircle, 1.89f, kOlive)},
       40,
       100,
       91,
       37},
      {"circle at the block's right edge",
       {Fill(kCircle, kBlue), Stroke(kCircle, 1.89f, kOlive)},
       0,
       60,
       203,
       200},
      {"thin ring", {Stroke(kCircle, 0.4f, kBlack)}, 0, 50, 260, 220},
      {"rounded box, stroke wider than its corners",
       {Fill(kRounded, kRed), Stroke(kRounded, 14.0f, kOlive)},
       0,
       0,
       260,
       140},
      {"rounded box, opaque",
       {Fill(kRounded, kOpaque), Stroke(kRounded, 5.0f, kBlack)},
       0,
       0,
       260,
       140},
      {"rounded box partly left of and above the block",
       {Fill(kRounded, kRed), Stroke(kRounded, 2.75f, kRed)},
       37,
       21,
       150,
       90},
      {"square corners", {Fill({20.25f, 10.5f, 230.75f, 120.1f, 0.3f}, kBlue)}, 0, 0, 260, 140},
      {"tiny circle",
       {Fill({50.3f, 40.2f, 55.3f, 45.2f, 2.5f}, kBlue),
        Stroke({50.3f, 40.2f, 55.3f, 45.2f, 2.5f}, 0.75f, kOlive)},
       40,
       30,
       30,
       30},
      {"shape outside the block", {Fill(kCircle, kBlue)}, 220, 0, 30, 30},
  };
}

TEST(RenderSolidCompositeTest, BandsGiveThePixelsOfTheirMasksThroughCairo) {
  constexpr int kWidth = 270, kHeight = 280;
  for (TVectors vectors : {TVectors::Widest, TVectors::Baseline})
    for (const BandsCase& c : Cases()) {
      SCOPED_TRACE(testing::Message()
                   << c.name << ", " << (vectors == TVectors::Widest ? "widest" : "baseline")
                   << " vectors");
      TImage expected(kWidth, kHeight), got(kWidth, kHeight);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          expected.SetPixel(x, y, Patterned(x, y));
          got.SetPixel(x, y, Patterned(x, y));
        }

      // Through Cairo: each band's mask over the block, one after the other.
      cairo_t* cr = cairo_create(expected.Surface());
      for (const TColoredBand& band : c.bands) {
        // The mask is only as large as the block, while the bands stay in image coordinates.
        // RasterizeBand therefore takes the block's origin, and the mask is later placed back at
        // that same origin.
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, c.width, c.height);
        cairo_surface_flush(mask);
        RasterizeBand(cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask),
                      c.x0, c.y0, c.width, c.height, band.outer, band.inner);
        cairo_surface_mark_dirty(mask);
        cairo_set_source_rgba(cr, band.color.r, band.color.g, band.color.b, band.color.a);
        cairo_mask_surface(cr, mask, c.x0, c.y0);
        cairo_surface_destroy(mask);
      }
      cairo_destroy(cr);

      std::vector<TSolidBand> bands;
      for (const TColoredBand& band : c.bands)
        bands.push_back(
            {band.outer, band.inner,
             TSolidColor::FromRgba(band.color.r, band.color.g, band.color.b, band.color.a)});
      // The pointer is to the block's top left pixel, and the origin is passed as well so that the
      // bands can be located. For a block at 40, 100 that is 100 strides plus 160 bytes into the
      // image.
      CompositeBands(got.Data() + std::ptrdiff_t(c.y0) * got.Stride() + 4 * c.x0, got.Stride(),
                     c.x0, c.y0, c.width, c.height, bands, vectors);
      cairo_surface_mark_dirty(got.Surface());

      // The whole image is compared, not just the block, so a write outside the block fails as
      // well.
      int mismatches = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (got.Pixel(x, y) != expected.Pixel(x, y) && mismatches++ < 3)
            ADD_FAILURE() << std::hex << "pixel " << std::dec << x << ", " << y << std::hex
                          << ": 0x" << got.Pixel(x, y) << ", Cairo 0x" << expected.Pixel(x, y);
      EXPECT_EQ(mismatches, 0);
    }
}

// A plain rectangle whose edges lie between whole pixels is laid onto the pixels too, and gives
// what Cairo's own filling and mitred stroking of its outline give; off the pixel grid, or with
// another join, it is left to Cairo.
TEST(RenderSolidCompositeTest, PlainRectanglesOnWholePixelsGiveCairosOwnBoxes) {
  struct Case {
    const char* name;
    float scale, thickness, opacity;
    TStrokeJoin join;
    bool stroked, onPixels;
  };
  // A stroke reaches thickness * scale / 2 pixels to either side of the outline, so outline and
  // stroke edges can share the pixel grid only when that is whole. Thickness 1 at scale 2 gives 1
  // and qualifies; thickness 1 at scale 1 gives 0.5, and thickness 2 at scale 1.5 gives 1.5, so
  // both are declined. Round joins are declined whatever the numbers.
  const Case cases[] = {
      {"the red rectangle at rest", 1, 2, 0.6f, TStrokeJoin::Miter, true, true},
      {"at display scale 2", 2, 2, 0.6f, TStrokeJoin::Miter, true, true},
      {"a hairline at display scale 2", 2, 1, 0.85f, TStrokeJoin::Miter, true, true},
      {"a thick opaque stroke", 1, 10, 1, TStrokeJoin::Miter, true, true},
      {"fill alone", 1, 2, 0.5f, TStrokeJoin::Miter, false, true},
      {"off the grid at display scale 1.5", 1.5f, 2, 0.6f, TStrokeJoin::Miter, true, false},
      {"a hairline at display scale 1", 1, 1, 0.6f, TStrokeJoin::Miter, true, false},
      {"round joins", 1, 2, 0.6f, TStrokeJoin::Round, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a scene of its own, so changes to the stroke don't carry over. They must be
    // made before the geometry is computed below, because it is derived from the fill and stroke.
    ui::test::TRenderScene scene(c.scale);
    TRectangle& shape = *scene.rectangle2;
    shape.Stroke().SetThickness(c.thickness);
    shape.Stroke().SetJoin(c.join);
    if (!c.stroked) shape.Stroke().SetKind(TBrushKind::None);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    const cairo_matrix_t device = *DeviceMatrix(shape.AbsoluteMatrix(), c.scale, identity);
    const TShapeGeometry g = ComputeShapeGeometry(shape.ShapeRect(), shape.Fill(), shape.Stroke());
    const int width = int(640 * c.scale), height = int(480 * c.scale);

    TImage direct(width, height), drawn(width, height);
    // Both images start from the same pattern, so at opacities below 1 the result also depends on
    // blending correctly with what was there.
    for (TImage* image : {&direct, &drawn})
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->SetPixel(x, y, Patterned(x, y));
    const TRectI all{0, 0, width, height};
    const TPixelTarget target{direct.Data(), direct.Stride(), width, height, {&all, 1}};
    // A null brush stands for a part that isn't drawn. The return value says whether the shape was
    // laid onto the pixels, and is checked for the declined cases too.
    EXPECT_EQ(PaintSolidOutline(target, shape.Outline(g.rect), g.drawFill ? &shape.Fill() : nullptr,
                                g.drawStroke ? &shape.Stroke() : nullptr, g.strokeWidth, device,
                                c.opacity),
              c.onPixels);
    cairo_surface_mark_dirty(direct.Surface());
    // A declined shape is left for Cairo to draw, so there are no direct pixels to compare.
    if (!c.onPixels) continue;

    cairo_t* cr = cairo_create(drawn.Surface());
    cairo_set_matrix(cr, &device);
    // The matrix is already set, so the rectangle is given in the shape's own units and Cairo maps
    // it to pixels.
    cairo_rectangle(cr, g.rect.Left, g.rect.Top, g.rect.Width(), g.rect.Height());
    // Filling with preserve keeps the path for the stroke that follows; a plain fill would clear
    // it and the stroke would draw nothing. The fill must come first, as the stroke's inner half
    // blends over it.
    if (g.drawFill && SetBrushSource(cr, shape.Fill(), g.rect, c.opacity)) cairo_fill_preserve(cr);
    if (g.drawStroke && SetBrushSource(cr, shape.Stroke(), g.rect, c.opacity)) {
      // The width is in the shape's units and the device matrix scales it when stroking: a width
      // of 2 at display scale 2 covers 4 pixels.
      cairo_set_line_width(cr, g.strokeWidth);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    int mismatches = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (direct.Pixel(x, y) != drawn.Pixel(x, y) && mismatches++ < 3)
          ADD_FAILURE() << std::hex << "pixel " << std::dec << x << ", " << y << std::hex << ": 0x"
                        << direct.Pixel(x, y) << ", Cairo's 0x" << drawn.Pixel(x, y);
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace ui::render
