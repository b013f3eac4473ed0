#pragma once
// How many physical pixels a logical pixel takes on a display, and the conversions of window sizes
// between the two, for every backend. Plain arithmetic that asks no window system, so the rules
// can be checked on their own.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace ui::backends {

// The scale factors that BRINDLOW_SCALE may ask for; outside them the window would be a few
// physical pixels wide or far larger than any screen.
inline constexpr float kMinScaleOverride = 0.25f;
inline constexpr float kMaxScaleOverride = 8.0f;

// The value of BRINDLOW_SCALE ("1.5", "2"): the scale factor to use instead of the display's, or
// nothing unless the whole text is one number in range (the caller then keeps the display's).
inline std::optional<float> ParseScaleOverride(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  // from_chars, unlike strtof, reads "1.5" the same under every locale.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  if (value < kMinScaleOverride || value > kMaxScaleOverride) return std::nullopt;
  return value;
}

// BRINDLOW_SCALE of the environment, as ParseScaleOverride reads it: nothing when it is unset or
// empty, and nothing, named on standard error after `program`, when it is no factor to use.
inline std::optional<float> ScaleOverrideFromEnvironment(const char* program) {
  const char* text = std::getenv("BRINDLOW_SCALE");
  if (!text || !*text) return std::nullopt;
  const std::optional<float> scale = ParseScaleOverride(text);
  if (!scale)
    std::fprintf(stderr, "%s: BRINDLOW_SCALE=%s ignored; expected a number from %g to %g\n",
                 program, text, double(kMinScaleOverride), double(kMaxScaleOverride));
  return scale;
}

// A display's scale factor from its density in dots per inch: 96 dpi is 1, in steps of a quarter
// (the steps desktop settings offer), never below 1. A display that reports no usable figure (a
// virtual frame buffer reports a size of 0 mm) has scale 1.
inline float ScaleFromDpi(float dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return 1.0f;
  const float quarters = std::round(dpi / 96.0f * 4.0f);
  return std::max(1.0f, quarters / 4.0f);
}

// Logical window length -> physical pixels, to the nearest whole pixel.
inline int ToPhysicalLength(int logical, float scale) {
  return int(std::lround(double(logical) * double(scale)));
}

// Physical window length -> logical pixels. A length that `ToPhysicalLength(currentLogical)`
// produced maps back to `currentLogical`, so a size the form asked for survives the round trip
// through the window system; any other length is rounded up, so that the logical client area
// covers every physical pixel the painter has to fill.
inline int ToLogicalLength(int physical, float scale, int currentLogical) {
  if (physical == ToPhysicalLength(currentLogical, scale)) return currentLogical;
  // Quotients such as 960 / 1.5 are exact in double; the margin only keeps a rounding error of
  // the division from adding a whole pixel.
  return int(std::ceil(double(physical) / double(scale) - 1e-9));
}

// Physical pixels per unit of a window's size, from its size in pixels and in the window system's
// units: 1 where the two are the same (X11), the output's integer scale where the window system
// measures windows in logical units of its own (Wayland). Never below 1, also for a window of no
// size yet.
inline int PixelsPerUnit(int pixels, int units) {
  if (units <= 0 || pixels <= units) return 1;
  return int(std::lround(double(pixels) / double(units)));
}

// The scale factor of a window: the user's override where there is one; where the window system
// measures windows in logical units of its own (Wayland), its scale for the output that shows the
// window, the user's choice whatever the screen's density; elsewhere the scale of the display's
// density.
inline float WindowScale(std::optional<float> scaleOverride, bool unitsAreLogical,
                         int pixelsPerUnit, float densityScale) {
  if (scaleOverride) return *scaleOverride;
  return unitsAreLogical ? float(std::max(1, pixelsPerUnit)) : densityScale;
}

// Physical length -> units of the window's size, never below 1: a window system makes no window of
// size 0 (X11 refuses one).
inline int UnitsForPhysical(int physical, int pixelsPerUnit) {
  if (pixelsPerUnit <= 1) return std::max(1, physical);
  return std::max(1, int(std::lround(double(physical) / double(pixelsPerUnit))));
}

}  // namespace ui::backends
