/*
 * Checks a face once on construction, then serves its outlines from a cache filled on demand and
 * its metrics scaled afresh at each call.
 */
#include "ui/text/Font.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace ui::text {

void CheckTextSize(float size) {
  // Zero passes; NaN and both infinities fail std::isfinite.
  if (std::isfinite(size) && size >= 0) return;
  std::ostringstream message;
  message << "text size must be finite and not negative, not " << size;
  throw std::invalid_argument(message.str());
}

TFont::TFont(std::unique_ptr<TFontFace> face) : face_(std::move(face)) {
  if (!face_) throw std::invalid_argument("a font needs a face");
  // MetricsAt divides by this value, so zero must be stopped here.
  if (face_->Metrics().unitsPerEm <= 0)
    throw std::invalid_argument("a font face needs positive units per em, not " +
                                std::to_string(face_->Metrics().unitsPerEm));
}

const TPath& TFont::GlyphOutline(std::uint32_t glyph) const {
  if (const auto found = outlines_.find(glyph); found != outlines_.end()) return found->second;
  // Made before it goes in, so that a face that throws leaves nothing half made behind.
  TPath outline = face_->Outline(glyph);
  return outlines_.emplace(glyph, std::move(outline)).first->second;
}

TTextMetrics TFont::MetricsAt(float size) const {
  CheckTextSize(size);
  const TFontMetrics& m = face_->Metrics();
  // With 1000 units per em and a descender of -200, size 10 gives 200 * 10 / 1000 = 2 as descent.
  const auto scaled = [&](int units) { return float(double(units) * size / m.unitsPerEm); };
  return {scaled(m.ascender), scaled(-m.descender), scaled(m.lineGap)};
}

}  // namespace ui::text
