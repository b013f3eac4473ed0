#pragma once
// What outlines become on the device: directed line segments, whose nonzero winding is the region
// painted, with curves and arcs flattened to within kFlatness.

namespace ui::render {

// A directed segment in device pixels.
struct TSegment {
  double ax, ay, bx, by;
};

// Curves are flattened to within this many device pixels of their true course, as finely as the
// reference renderer flattens them (Cairo's default tolerance). A chord lies up to that far inside
// a convex curve, so an edge pixel may lose up to a tenth of its coverage there; each finer step
// costs segments (their number grows with the inverse square root of the flatness).
inline constexpr double kFlatness = 0.1;

}  // namespace ui::render
