#pragma once
// The faces of font files on Windows, read through GDI from the file's bytes, which the face
// registers for this process alone. GDI's own types stay in the .cpp: this header needs nothing
// but the standard library and ui/text.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/base/Path.h"
#include "ui/text/FontFace.h"

struct HDC__;
struct HFONT__;

namespace ui::text {

// The TrueType font in `fontFile`, unhinted and at an em of its own units per em, so that metrics,
// advances and outlines come in the file's own font units, as TFreeTypeFontFace reads them on
// Linux, and the same to the last bit. `family` is the family name the file gives (UTF-8); the
// face asks GDI for that family and refuses whatever else GDI offers in its place. The bytes are
// not copied and must outlive the face (the program's own resource lives as long as the process).
// One face is used on one thread (the GUI thread).
class TGdiFontFace final : public TFontFace {
 public:
  // Throws std::runtime_error naming the family when GDI does not take the bytes as a font, when
  // it gives another font for the family (a font of that name installed on the system, or none
  // registered under it), and when the font has no outlines.
  TGdiFontFace(std::span<const std::uint8_t> fontFile, std::string family);
  ~TGdiFontFace() override;
  TGdiFontFace(const TGdiFontFace&) = delete;
  TGdiFontFace& operator=(const TGdiFontFace&) = delete;

  const std::string& Family() const { return family_; }

  const TFontMetrics& Metrics() const override { return metrics_; }
  // Code points of the Basic Multilingual Plane through GDI (GetGlyphIndicesW), those beyond it
  // through the font's own full Unicode map (a format 12 'cmap' subtable, read through GDI), which
  // GDI does not consult for them; 0 where the font has no glyph, and for surrogates.
  std::uint32_t GlyphIndex(char32_t codePoint) const override;
  int Advance(std::uint32_t glyph) const override;
  TPath Outline(std::uint32_t glyph) const override;

  // Code points beyond the BMP that map to one glyph after another: a group of a format 12 map.
  struct TCodeGroup {
    char32_t first = 0, last = 0;
    std::uint32_t firstGlyph = 0;
  };

 private:
  struct TRegistrationRelease {
    void operator()(void* registration) const;
  };
  struct TFontRelease {
    void operator()(HFONT__* font) const;
  };
  struct TDcRelease {
    void operator()(HDC__* dc) const;
  };

  void CheckGlyph(std::uint32_t glyph, const char* what) const;
  std::string Named() const;

  std::string family_;
  // Destroyed in the reverse order: the device context, then the font selected into it, then the
  // registration of the font's bytes.
  std::unique_ptr<void, TRegistrationRelease> registration_;
  std::unique_ptr<HFONT__, TFontRelease> font_;
  std::unique_ptr<HDC__, TDcRelease> dc_;
  std::uint32_t glyphCount_ = 0;
  std::vector<TCodeGroup> beyondBmp_;  // sorted, not overlapping
  TFontMetrics metrics_;
};

}  // namespace ui::text
