#pragma once
// The faces of font files on Linux, read with FreeType. FreeType's own types stay in the .cpp:
// this header needs nothing but the standard library and ui/text.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/base/Path.h"
#include "ui/text/FontFace.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ui::text {

// The first face of the font file at `path`, unhinted and unscaled: metrics, advances and outlines
// in the file's own font units. Each face has its own FreeType library, so faces are independent
// of each other; one face is used on one thread (the GUI thread).
class TFreeTypeFontFace final : public TFontFace {
 public:
  // Throws std::runtime_error naming the path and FreeType's reason when the file cannot be read
  // as a font, and when its face has no outlines or no Unicode character map.
  explicit TFreeTypeFontFace(std::string path);
  ~TFreeTypeFontFace() override;
  TFreeTypeFontFace(const TFreeTypeFontFace&) = delete;
  TFreeTypeFontFace& operator=(const TFreeTypeFontFace&) = delete;

  const std::string& Path() const { return path_; }

  const TFontMetrics& Metrics() const override { return metrics_; }
  std::uint32_t GlyphIndex(char32_t codePoint) const override;
  int Advance(std::uint32_t glyph) const override;
  TPath Outline(std::uint32_t glyph) const override;

 private:
  struct TLibraryRelease {
    void operator()(FT_LibraryRec_* library) const;
  };
  struct TFaceRelease {
    void operator()(FT_FaceRec_* face) const;
  };

  std::string path_;
  // The face goes before its library: members are destroyed in the reverse order of these.
  std::unique_ptr<FT_LibraryRec_, TLibraryRelease> library_;
  std::unique_ptr<FT_FaceRec_, TFaceRelease> face_;
  TFontMetrics metrics_;
};

}  // namespace ui::text
