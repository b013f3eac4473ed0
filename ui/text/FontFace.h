#pragma once
// One font file's glyphs as the system reads them: the seam between the text layout, which is the
// same everywhere, and each system's own way of opening a font.

#include <cstdint>

#include "ui/base/Path.h"

namespace ui::text {

// Metrics of a face in its own font units; y grows upwards from the baseline, as in the file.
struct TFontMetrics {
  int unitsPerEm = 0;  // > 0 for every face that has outlines
  int ascender = 0;    // above the baseline
  int descender = 0;   // negative below the baseline
  int lineGap = 0;     // between the descender of one line and the ascender of the next
};

// A face of one font file, read unhinted in its own font units, so that a caption has the same
// outline on every system. Faces keep the state of the library that reads them: use one on one
// thread (the GUI thread).
class TFontFace {
 public:
  virtual ~TFontFace() = default;

  virtual const TFontMetrics& Metrics() const = 0;
  // The glyph of `codePoint`; 0 (the face's missing glyph) when it has none.
  virtual std::uint32_t GlyphIndex(char32_t codePoint) const = 0;
  // How far the pen moves after `glyph`, in font units, unhinted. Throws std::runtime_error for a
  // glyph the face does not have.
  virtual int Advance(std::uint32_t glyph) const = 0;
  // The glyph's outline in font units, y up, pen at the origin: closed figures of lines and cubics
  // (a quadratic segment as the cubic that is exactly the same curve), filled by nonzero winding.
  // Empty for a glyph without one (a space). Throws std::runtime_error for a glyph the face does
  // not have.
  virtual TPath Outline(std::uint32_t glyph) const = 0;
};

}  // namespace ui::text
