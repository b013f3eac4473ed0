#pragma once
// A font as captions use it: one face, the outlines of its glyphs made once and kept, and its
// metrics at any size.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/base/Path.h"
#include "ui/text/FontFace.h"

namespace ui::text {

// Vertical metrics in local units at some size, as distances from the baseline (a face's usual
// descender, below the baseline, gives a positive descent).
struct TTextMetrics {
  float ascent = 0;   // from the baseline up to the top of the line
  float descent = 0;  // from the baseline down to the bottom of the line
  float lineGap = 0;  // extra space between one line's bottom and the next one's top

  float LineHeight() const { return ascent + descent + lineGap; }
};

// Owns its face. GUI thread only: the glyph cache and the face's own reader are not guarded.
class TFont {
 public:
  // Throws std::invalid_argument when `face` is null or its units per em are not positive.
  explicit TFont(std::unique_ptr<TFontFace> face);

  const TFontFace& Face() const { return *face_; }

  // The glyph's outline in font units, y up (TFontFace::Outline), made at the first call and then
  // kept. The reference stays valid as long as the font. Throws what the face throws.
  const TPath& GlyphOutline(std::uint32_t glyph) const;

  // The face's metrics at `size` local units per em (descent positive below the baseline),
  // computed in double precision and rounded once. Throws std::invalid_argument when `size` is
  // negative or not finite.
  TTextMetrics MetricsAt(float size) const;

 private:
  std::unique_ptr<TFontFace> face_;
  // Node-based, so that the references handed out survive later insertions.
  mutable std::unordered_map<std::uint32_t, TPath> outlines_;
};

// Throws std::invalid_argument naming `size` when it is negative or not finite: text sizes are
// local units per em.
void CheckTextSize(float size);

}  // namespace ui::text
