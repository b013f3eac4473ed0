// Draws the program's icon: the window's three shapes (a blue circle, the blue-to-green rectangle
// turned a little, the translucent red square) on a light rounded tile. Writes a PNG for every
// size the desktop icon theme and the Windows icon want, and a scalable SVG, all from one drawing
// so they never drift apart. Usage: mkicon OUTPUT_DIR
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <string>

namespace {

// The drawing is made on a 256-unit square and scaled to each size.
constexpr double kDesignSize = 256.0;

struct Rgba {
  double r, g, b, a;
};

constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

void SetColor(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgba c) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double halfPi = std::numbers::pi / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -halfPi, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, halfPi);
  cairo_arc(cr, x + radius, y + h - radius, radius, halfPi, 2 * halfPi);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * halfPi, 3 * halfPi);
  cairo_close_path(cr);
}

// Outlines must stay visible at 16 px, where the design's widths would shrink below a pixel.
// `pixelsPerUnit` is the device scale; the result is a width in design units.
double StrokeWidth(double designWidth, double pixelsPerUnit, double minPixels) {
  return std::max(designWidth, minPixels / pixelsPerUnit);
}

void DrawTile(cairo_t* cr, double pixelsPerUnit) {
  const double inset = 8, size = kDesignSize - 2 * inset, radius = 44;

  // A soft shadow below the tile lifts it off dark panels; too fine to matter at the small sizes.
  if (pixelsPerUnit * kDesignSize >= 48) {
    for (int i = 3; i >= 1; --i) {
      RoundedRectPath(cr, inset, inset + 2 * i, size, size, radius);
      SetColor(cr, Hex(0x000000, 0.05));
      cairo_fill(cr);
    }
  }

  RoundedRectPath(cr, inset, inset, size, size, radius);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, inset, 0, inset + size);
  AddStop(face, 0, Hex(0xFCFCFC));
  AddStop(face, 1, Hex(0xE4E6EA));
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  SetColor(cr, Hex(0x9EA3AB));
  cairo_set_line_width(cr, StrokeWidth(3, pixelsPerUnit, 1));
  cairo_stroke(cr);
}

void DrawCircle(cairo_t* cr, double pixelsPerUnit) {
  const double cx = 90, cy = 98, radius = 57;
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  // A light from the upper left keeps the flat blue of the window recognisable but less harsh.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - 20, cy - 24, 4, cx, cy, radius);
  AddStop(body, 0, Hex(0x5C7CFF));
  AddStop(body, 1, Hex(0x0000F0));
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  SetColor(cr, Hex(0x0A0A50));
  cairo_set_line_width(cr, StrokeWidth(3, pixelsPerUnit, 1));
  cairo_stroke(cr);
}

void DrawGradientRectangle(cairo_t* cr, double pixelsPerUnit) {
  const double w = 150, h = 62;
  cairo_save(cr);
  cairo_translate(cr, 146, 138);
  cairo_rotate(cr, 16 * std::numbers::pi / 180);  // clockwise on screen
  cairo_translate(cr, -w / 2, -h / 2);

  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(fill, 0, Hex(0x082EE7));
  AddStop(fill, 1, Hex(0x06BA39));
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);

  cairo_pattern_t* outline = cairo_pattern_create_linear(w, 0, 0, h);
  AddStop(outline, 0, Hex(0xE40505));
  AddStop(outline, 1, Hex(0xFBF836));
  cairo_set_source(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_width(cr, StrokeWidth(7, pixelsPerUnit, 1));
  cairo_stroke(cr);
  cairo_pattern_destroy(outline);
  cairo_restore(cr);
}

void DrawRedSquare(cairo_t* cr) {
  // In the window the square has a pure red outline round an almost pure red fill, both at 0.6
  // opacity; at icon sizes the two cannot be told apart, so one translucent fill over the
  // outline's outer edge draws it. That needs no group, which keeps the SVG a plain document.
  const double x = 134, y = 142, side = 84, outline = 5;
  cairo_rectangle(cr, x - outline / 2, y - outline / 2, side + outline, side + outline);
  SetColor(cr, Hex(0xF50202, 0.6));
  cairo_fill(cr);
}

void DrawIcon(cairo_t* cr, double pixels) {
  const double pixelsPerUnit = pixels / kDesignSize;
  cairo_scale(cr, pixelsPerUnit, pixelsPerUnit);
  DrawTile(cr, pixelsPerUnit);
  DrawCircle(cr, pixelsPerUnit);
  DrawGradientRectangle(cr, pixelsPerUnit);
  DrawRedSquare(cr);
}

bool Check(cairo_status_t status, const std::string& what) {
  if (status == CAIRO_STATUS_SUCCESS) return true;
  std::fprintf(stderr, "mkicon: %s: %s\n", what.c_str(), cairo_status_to_string(status));
  return false;
}

bool WritePng(const std::filesystem::path& dir, int pixels) {
  const std::string file = (dir / ("brindlow-" + std::to_string(pixels) + ".png")).string();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
  cairo_t* cr = cairo_create(surface);
  DrawIcon(cr, pixels);
  bool ok = Check(cairo_status(cr), file);
  cairo_destroy(cr);
  ok = ok && Check(cairo_surface_write_to_png(surface, file.c_str()), file);
  cairo_surface_destroy(surface);
  return ok;
}

bool WriteSvg(const std::filesystem::path& dir) {
  const std::string file = (dir / "brindlow.svg").string();
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kDesignSize, kDesignSize);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  DrawIcon(cr, kDesignSize);
  bool ok = Check(cairo_status(cr), file);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  ok = ok && Check(cairo_surface_status(surface), file);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkicon OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "mkicon: %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  bool ok = true;
  for (int pixels : {16, 24, 32, 48, 64, 128, 256}) ok = WritePng(dir, pixels) && ok;
  ok = WriteSvg(dir) && ok;
  return ok ? 0 : 1;
}
