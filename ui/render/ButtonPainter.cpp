/*
 * Draws a push button with Cairo, first the face and border, then the focus ring, then the
 * caption, and can load the caption's font ahead of time. Painting first settles a box and two
 * unit lengths, in device pixels or in the button's own units, and measures everything after in
 * those, so both cases share the drawing code. Painting and preloading select the font through one
 * helper, so they ask for the same face.
 */
#include "ui/render/ButtonPainter.h"

#include <algorithm>
#include <cmath>

#include "ui/render/CairoRenderer.h"
#include "ui/render/DeviceMatrix.h"
#include "ui/scene/Button.h"

namespace ui::render {

namespace {

void SetColor(cairo_t* cr, TAlphaColor c, float opacity) {
  cairo_set_source_rgba(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0,
                        AlphaOf(c) / 255.0 * opacity);
}

void RoundRect(cairo_t* cr, double l, double t, double r, double b, double radius) {
  const TRectF rect{float(l), float(t), float(r), float(b)};
  AppendPath(cr, TOutline::Box(rect, float(radius), float(radius)).ToPath());
}

constexpr const char* kButtonFontFamily = "DejaVu Sans";

void SelectButtonFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, kButtonFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

void PaintButton(cairo_t* cr, const TButton& button, float opacity, const cairo_matrix_t& device) {
  const double w = button.Width(), h = button.Height();
  // Negated so that a NaN size is turned away too.
  if (!(w > 0) || !(h > 0)) return;

  cairo_save(cr);
  // Work either in device pixels (edges snapped) or, for a turned button, in its local units.
  double l, t, r, b;
  double pixel;    // one device pixel in the units drawn in
  double logical;  // one logical pixel of the button in the units drawn in
  // The root of the area scale, which rotation leaves alone: a turned button at scale 2 has
  // determinant 4 and gives 2.
  const double devicePerLocal = std::sqrt(std::fabs(device.xx * device.yy - device.yx * device.xy));
  if (device.yx == 0 && device.xy == 0 && device.xx > 0 && device.yy > 0) {
    cairo_identity_matrix(cr);
    l = std::round(device.x0);
    t = std::round(device.y0);
    // The far edge is rounded from its own position, not from the width, so buttons sharing an
    // edge still meet: x0 10.4, scale 1.5 and width 20 give 10 to 40.
    r = std::max(l + 1, std::round(device.x0 + device.xx * w));
    b = std::max(t + 1, std::round(device.y0 + device.yy * h));
    pixel = 1;
    logical = devicePerLocal;
  } else {
    cairo_set_matrix(cr, &device);
    l = 0, t = 0, r = w, b = h;
    pixel = 1 / devicePerLocal;
    logical = 1;
  }
  const bool snapped = pixel == 1;
  // Whole device pixels, about one logical pixel.
  const double line = std::max(1.0, std::floor(devicePerLocal + 0.25)) * pixel;
  const double radius = kButtonCornerRadius * logical;

  const TButtonLook& look = button.IsPressed() ? kButtonPressed
                            : button.IsHot()   ? kButtonHot
                                               : kButtonNormal;
  cairo_new_path(cr);
  // A stroke lies half on each side of its path: with l = 10 and a line of 1 the path is at 10.5
  // and the border fills exactly column 10.
  RoundRect(cr, l + line / 2, t + line / 2, r - line / 2, b - line / 2, radius - line / 2);
  SetColor(cr, look.face, opacity);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_dash(cr, nullptr, 0, 0);
  SetColor(cr, button.IsFocused() ? kButtonFocusRing : look.border, opacity);
  cairo_stroke(cr);

  if (button.IsFocused()) {
    // With a line of 1 the ring covers 2 to 3 inside the edge, leaving one line of face between it
    // and the border.
    const double inset = 2 * line + line / 2;
    if (r - l > 2 * inset && b - t > 2 * inset) {
      RoundRect(cr, l + inset, t + inset, r - inset, b - inset, std::max(0.0, radius - inset));
      SetColor(cr, kButtonFocusRing, opacity * 0.5f);
      cairo_stroke(cr);
    }
  }

  const std::string& text = button.Text();
  if (!text.empty()) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_clip(cr);
    SelectButtonFont(cr, kButtonFontSize * logical);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const double padding = kButtonTextPadding * logical;
    double x;
    switch (button.TextSettings().HorzAlign()) {
      case TTextAlign::Leading:
        x = l + padding;
        break;
      case TTextAlign::Trailing:
        x = r - padding - extents.x_advance;
        break;
      case TTextAlign::Center:
      default:
        x = (l + r - extents.x_advance) / 2;
        break;
    }
    // Centres the font's full height, not this text's ink, so captions line up across buttons: a
    // box from 0 to 24, ascent 11 and descent 3 give 16.
    double baseline = (t + b + font.ascent - font.descent) / 2;
    if (snapped) {
      x = std::round(x);
      baseline = std::round(baseline);
    }
    SetColor(cr, button.AbsoluteEnabled() ? kButtonText : kButtonTextDisabled, opacity);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
  }
  cairo_restore(cr);
}

void PrepareButtonFont(float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return;
  // Image surfaces of every format share their font options, so this is the scaled font that the
  // window's surface asks for; Cairo keeps it after this context lets go of it.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  SelectButtonFont(cr, kButtonFontSize * scale);
  cairo_font_extents_t font;
  // The result is unused; asking for it makes Cairo resolve the font.
  cairo_font_extents(cr, &font);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace ui::render
