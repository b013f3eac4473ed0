#pragma once
// Outlines as line segments on the device, whose nonzero winding is the region to paint: the
// inside of the outline for a fill, the ring between the outline's two offsets for a stroke.

#include "ui/base/Affine.h"

#include <optional>
#include <span>
#include <vector>

#include "ui/scene/Outline.h"

namespace ui::render {

// A directed segment in device pixels.
struct TSegment {
  double ax, ay, bx, by;
};

// The smallest box in device pixels around `segments`: left, top, right, bottom. Nothing for no
// segments, or when an end is not finite.
struct TSegmentBounds {
  double left, top, right, bottom;
};
std::optional<TSegmentBounds> BoundsOf(std::span<const TSegment> segments);

// Curves are flattened to within this many device pixels of their true course, as finely as the
// reference renderer flattens them (Cairo's default tolerance). A chord lies up to that far inside
// a convex curve, so an edge pixel may lose up to a tenth of its coverage there; each finer step
// costs segments (their number grows with the inverse square root of the flatness).
inline constexpr double kFlatness = 0.1;

// Appends the segments of the fill of `outline` under `device` (local units -> device pixels).
void AppendFillRegion(const TOutline& outline, const TAffine& device, std::vector<TSegment>& out);

// Appends the segments of the stroke of `outline` with a pen `width` local units wide: mitred
// joins (limit 10) and flat caps, a box only along its Sides. Rounded boxes with circular corners,
// circles and plain boxes give the exact ring between the two offset outlines; other outlines are
// flattened first and stroked segment by segment.
void AppendStrokeRegion(const TOutline& outline, double width, const TAffine& device,
                        std::vector<TSegment>& out);

}  // namespace ui::render
