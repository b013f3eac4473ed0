#include "ui/text/freetype/FreeTypeFontFace.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "ui/text/OutlineBuilder.h"

namespace ui::text {

namespace {

// FreeType's message for `error`. Its library carries no strings by default; its error header
// makes them where it is included with these macros.
const char* FreeTypeReason(FT_Error error) {
  // clang-format off
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) case v: return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  // clang-format on
  return "unknown FreeType error";
}

std::string Reason(FT_Error error) {
  return std::string(FreeTypeReason(error)) + " (FreeType error " + std::to_string(error) + ")";
}

// Unscaled and unhinted: the file's own font units, the same on every system.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// The decomposition's state. FreeType calls back through C code, which an exception must not
// cross: the first one is kept here, the walk stopped, and the exception thrown again after it.
struct TDecomposition {
  TOutlineBuilder builder;
  std::exception_ptr failure;
};

// FreeType finds the implied on-curve point between two control points by halving their sum in
// integers, which would put it half a unit off wherever the sum is odd. The points come doubled
// (the shift below), so that every halving is exact, and are halved back here.
constexpr int kPointShift = 1;

TPointF PointOf(const FT_Vector* v) {
  return {float(double(v->x) / (1 << kPointShift)), float(double(v->y) / (1 << kPointShift))};
}

template <class TStep>
int Step(void* user, TStep step) {
  auto& state = *static_cast<TDecomposition*>(user);
  try {
    step(state.builder);
    return 0;
  } catch (...) {
    state.failure = std::current_exception();
    return 1;
  }
}

// FreeType hands over the implied on-curve point between two successive quadratic control points
// as the end of a segment of its own, and closes each contour with a segment back to its start.
// Points are doubled font units (see PointOf).
const FT_Outline_Funcs kOutlineSteps = {
    [](const FT_Vector* to, void* user) {
      return Step(user, [&](TOutlineBuilder& b) { b.MoveTo(PointOf(to)); });
    },
    [](const FT_Vector* to, void* user) {
      return Step(user, [&](TOutlineBuilder& b) { b.LineTo(PointOf(to)); });
    },
    [](const FT_Vector* control, const FT_Vector* to, void* user) {
      return Step(user, [&](TOutlineBuilder& b) { b.QuadTo(PointOf(control), PointOf(to)); });
    },
    [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
      return Step(user,
                  [&](TOutlineBuilder& b) { b.CubicTo(PointOf(c1), PointOf(c2), PointOf(to)); });
    },
    kPointShift,
    0,  // delta
};

}  // namespace

void TFreeTypeFontFace::TLibraryRelease::operator()(FT_LibraryRec_* library) const {
  FT_Done_FreeType(library);
}

void TFreeTypeFontFace::TFaceRelease::operator()(FT_FaceRec_* face) const {
  FT_Done_Face(face);
}

TFreeTypeFontFace::TFreeTypeFontFace(std::string path) : path_(std::move(path)) {
  FT_Library library = nullptr;
  if (const FT_Error error = FT_Init_FreeType(&library))
    throw std::runtime_error("cannot open font " + path_ +
                             ": FreeType does not start: " + Reason(error));
  library_.reset(library);

  FT_Face face = nullptr;
  if (const FT_Error error = FT_New_Face(library, path_.c_str(), 0, &face))
    throw std::runtime_error("cannot open font " + path_ + ": " + Reason(error));
  face_.reset(face);
  if (!FT_IS_SCALABLE(face))
    throw std::runtime_error("cannot open font " + path_ + ": its glyphs have no outlines");
  // FreeType picks a Unicode map by itself when the file has one; this only says when it has not.
  if (!face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE) {
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
      throw std::runtime_error("cannot open font " + path_ + ": it has no Unicode character map");
  }
  if (face->units_per_EM == 0)
    throw std::runtime_error("cannot open font " + path_ + ": its units per em are 0");

  metrics_.unitsPerEm = face->units_per_EM;
  metrics_.ascender = face->ascender;
  metrics_.descender = face->descender;
  // FreeType's height is the distance between baselines, the gap included; a file whose height
  // is less than its ascender to its descender has no gap rather than lines that overlap.
  metrics_.lineGap = face->height - (face->ascender - face->descender);
  if (metrics_.lineGap < 0) metrics_.lineGap = 0;
}

TFreeTypeFontFace::~TFreeTypeFontFace() = default;

std::uint32_t TFreeTypeFontFace::GlyphIndex(char32_t codePoint) const {
  return FT_Get_Char_Index(face_.get(), FT_ULong(codePoint));
}

int TFreeTypeFontFace::Advance(std::uint32_t glyph) const {
  // Unscaled, the advance comes in font units rather than 16.16 fixed point.
  FT_Fixed advance = 0;
  if (const FT_Error error = FT_Get_Advance(face_.get(), glyph, kLoadFlags, &advance))
    throw std::runtime_error("cannot read the advance of glyph " + std::to_string(glyph) +
                             " of font " + path_ + ": " + Reason(error));
  return int(advance);
}

TPath TFreeTypeFontFace::Outline(std::uint32_t glyph) const {
  FT_Face face = face_.get();
  if (const FT_Error error = FT_Load_Glyph(face, glyph, kLoadFlags))
    throw std::runtime_error("cannot read glyph " + std::to_string(glyph) + " of font " + path_ +
                             ": " + Reason(error));
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    throw std::runtime_error("glyph " + std::to_string(glyph) + " of font " + path_ +
                             " has no outline");
  TDecomposition state;
  const FT_Error error = FT_Outline_Decompose(&face->glyph->outline, &kOutlineSteps, &state);
  if (state.failure) std::rethrow_exception(state.failure);
  if (error)
    throw std::runtime_error("cannot read the outline of glyph " + std::to_string(glyph) +
                             " of font " + path_ + ": " + Reason(error));
  return state.builder.Finish();
}

}  // namespace ui::text
