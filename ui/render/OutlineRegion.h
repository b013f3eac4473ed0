#pragma once
// Outlines as line segments on the device, whose nonzero winding is the region to paint: the
// inside of the outline for a fill, the ring between the outline's two offsets for a stroke.

#include "ui/base/Affine.h"

#include <optional>
#include <span>
#include <vector>

#include "ui/render/Segment.h"
#include "ui/render/Stroker.h"
#include "ui/scene/Outline.h"

namespace ui::render {

// The smallest box in device pixels around `segments`: left, top, right, bottom. Nothing for no
// segments, or when an end is not finite.
struct TSegmentBounds {
  double left, top, right, bottom;
};
std::optional<TSegmentBounds> BoundsOf(std::span<const TSegment> segments);

// Appends the segments of the fill of `outline` under `device` (local units -> device pixels).
void AppendFillRegion(const TOutline& outline, const TAffine& device, std::vector<TSegment>& out);

// Appends the segments of the stroke of `outline` drawn with `pen`, a box only along its Sides
// (each side on its own with square ends, dashed alike, as the reference draws them). For a solid
// pen on an outline of some width and height whose ring the join and cap cannot change (circles,
// rounded boxes with circular corners, all of them rounded unless mitred) or change simply (plain
// boxes: their corners mitred square, rounded or cut), the exact ring between the two offset
// outlines; otherwise the outline is flattened and stroked by TStroker.
void AppendStrokeRegion(const TOutline& outline, const TPen& pen, const TAffine& device,
                        std::vector<TSegment>& out);

}  // namespace ui::render
