// Text as outlines: UTF-8 decoding, quadratics as cubics, the FreeType face against the file's own
// points and FreeType's own scaler, the glyph cache, line layout, the line's path, and finding the
// font through fontconfig.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include "ui/scene/Outline.h"
#include "ui/text/Font.h"
#include "ui/text/OutlineBuilder.h"
#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"
#include "ui/text/Utf8.h"
#include "ui/text/freetype/FindFontFile.h"
#include "ui/text/freetype/FreeTypeFontFace.h"

namespace ui::text {
namespace {

namespace fs = std::filesystem;

// ---- helpers
// -------------------------------------------------------------------------------------

TRectF PointBounds(const TPath& path) {
  TRectF r{1e30f, 1e30f, -1e30f, -1e30f};
  for (const TPointF p : path.Points()) {
    r.Left = std::min(r.Left, p.X), r.Right = std::max(r.Right, p.X);
    r.Top = std::min(r.Top, p.Y), r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

struct TPointD {
  double x, y;
};

TPointD QuadAt(TPointF p0, TPointF c, TPointF p1, double t) {
  const double u = 1 - t;
  return {u * u * p0.X + 2 * u * t * c.X + t * t * p1.X,
          u * u * p0.Y + 2 * u * t * c.Y + t * t * p1.Y};
}

TPointD CubicAt(TPointF p0, TPointF c1, TPointF c2, TPointF p1, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.X + b * c1.X + c * c2.X + d * p1.X, a * p0.Y + b * c1.Y + c * c2.Y + d * p1.Y};
}

// The largest distance, over 65 samples, between the quadratic (p0, c, p1) and the cubic
// (p0, c1, c2, p1) at the same parameter: 0 for the exact conversion, up to rounding.
double QuadCubicDistance(TPointF p0, TPointF c, TPointF c1, TPointF c2, TPointF p1) {
  double worst = 0;
  for (int i = 0; i <= 64; ++i) {
    const TPointD q = QuadAt(p0, c, p1, i / 64.0), k = CubicAt(p0, c1, c2, p1, i / 64.0);
    worst = std::max(worst, std::hypot(q.x - k.x, q.y - k.y));
  }
  return worst;
}

// A segment of an outline: a line (no control points), a quadratic (one) or a cubic (two).
struct TSegment {
  TPointF from, to;
  std::vector<TPointF> controls;
};

// A path's segments, the edge that closes each figure included; zero-length lines left out.
std::vector<TSegment> PathSegments(const TPath& path) {
  std::vector<TSegment> out;
  auto points = path.Points().begin();
  TPointF current, start;
  const auto line = [&](TPointF to) {
    if (!(to == current)) out.push_back({current, to, {}});
    current = to;
  };
  for (const TPath::TVerb verb : path.Verbs()) {
    switch (verb) {
      case TPath::TVerb::Move:
        current = start = *points++;
        break;
      case TPath::TVerb::Line:
        line(*points++);
        break;
      case TPath::TVerb::Cubic: {
        const TPointF c1 = *points++, c2 = *points++, to = *points++;
        out.push_back({current, to, {c1, c2}});
        current = to;
        break;
      }
      case TPath::TVerb::Close:
        line(start);
        break;
    }
  }
  return out;
}

// The segments of a TrueType outline read from its points and on-curve flags directly, with the
// implied on-curve point halfway between two successive control points made here, not by FreeType.
std::vector<TSegment> FileSegments(const FT_Outline& outline) {
  std::vector<TSegment> out;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int last = outline.contours[c], n = last - first + 1;
    struct TFilePoint {
      TPointF p;
      bool on;
    };
    std::vector<TFilePoint> points;
    for (int i = 0; i < n; ++i) {
      const FT_Vector& v = outline.points[first + i];
      const FT_Vector& w = outline.points[first + (i + 1) % n];
      const int tag = FT_CURVE_TAG(outline.tags[first + i]);
      const int nextTag = FT_CURVE_TAG(outline.tags[first + (i + 1) % n]);
      EXPECT_NE(tag, FT_CURVE_TAG_CUBIC) << "a TrueType outline has quadratics only";
      points.push_back({{float(v.x), float(v.y)}, tag == FT_CURVE_TAG_ON});
      if (tag != FT_CURVE_TAG_ON && nextTag != FT_CURVE_TAG_ON)
        points.push_back({{float((v.x + w.x) / 2.0), float((v.y + w.y) / 2.0)}, true});
    }
    const std::size_t m = points.size();
    std::size_t k = 0;
    while (!points[k].on) ++k;
    for (std::size_t walked = 0; walked < m;) {
      const TFilePoint& from = points[(k + walked) % m];
      const TFilePoint& next = points[(k + walked + 1) % m];
      if (next.on) {
        if (!(next.p == from.p)) out.push_back({from.p, next.p, {}});
        walked += 1;
      } else {
        out.push_back({from.p, points[(k + walked + 2) % m].p, {next.p}});
        walked += 2;
      }
    }
    first = last + 1;
  }
  return out;
}

// The UI font's file opened with FreeType directly, for what the tests compare against.
class TFreeTypeFile {
 public:
  explicit TFreeTypeFile(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType does not start");
    library_.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face))
      throw std::runtime_error("cannot open " + path);
    face_.reset(face);
  }
  FT_Face Face() const { return face_.get(); }
  FT_GlyphSlot Load(std::uint32_t glyph, FT_Int32 flags) const {
    if (FT_Load_Glyph(face_.get(), glyph, flags)) throw std::runtime_error("cannot load a glyph");
    return face_->glyph;
  }
  // FreeType's own scaling, unhinted, to `pixels` per em.
  void SetPixelsPerEm(int pixels) const { FT_Set_Pixel_Sizes(face_.get(), 0, FT_UInt(pixels)); }

 private:
  struct TLibraryRelease {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  };
  struct TFaceRelease {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
  };
  std::unique_ptr<FT_LibraryRec_, TLibraryRelease> library_;
  std::unique_ptr<FT_FaceRec_, TFaceRelease> face_;
};

const std::string& UiFontFile() {
  static const std::string path = FindFontFile("DejaVu Sans");
  return path;
}

constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// A face of a few glyphs with round advances in 1000 units per em: layout and the cache without
// a font file. Glyph 0 is the missing glyph; each outline is a triangle as wide as the glyph's
// advance (the missing glyph's for the glyphs beyond the five), and the face counts how often it
// is asked for one.
class TSmallFace : public TFontFace {
 public:
  explicit TSmallFace(int unitsPerEm = 1000) { metrics_ = {unitsPerEm, 800, -200, 100}; }
  const TFontMetrics& Metrics() const override { return metrics_; }
  std::uint32_t GlyphIndex(char32_t c) const override {
    switch (c) {
      case U'A':
        return 1;
      case U'V':
        return 2;
      case U' ':
        return 3;
      case kReplacementCharacter:
        return 4;
      default:
        return 0;
    }
  }
  int Advance(std::uint32_t glyph) const override {
    static const int advances[] = {500, 600, 700, 250, 1000};
    if (glyph >= std::size(advances)) throw std::runtime_error("no such glyph");
    return advances[glyph];
  }
  TPath Outline(std::uint32_t glyph) const override {
    ++outlineCalls[glyph];
    if (failing) throw std::runtime_error("the file went away");
    TPath path;
    if (glyph == 3) return path;
    const float w = float(glyph < 5 ? Advance(glyph) : Advance(0));
    path.MoveTo({0, 0});
    path.LineTo({w, 0});
    path.LineTo({w / 2, 700});
    path.Close();
    return path;
  }
  mutable std::map<std::uint32_t, int> outlineCalls;
  bool failing = false;

 private:
  TFontMetrics metrics_;
};

// ---- UTF-8
// ---------------------------------------------------------------------------------------

TEST(TextUtf8Test, DecodesWellFormedTextAndEachBadByteToOneReplacement) {
  constexpr char32_t R = kReplacementCharacter;
  struct TCase {
    const char* name;
    std::string_view bytes;
    std::u32string expected;
  };
  const TCase cases[] = {
      {"ASCII", "Ok 1", U"Ok 1"},
      {"NUL is a character", std::string_view("a\0b", 3), std::u32string(U"a\0b", 3)},
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"smallest and largest of each length",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       U"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"overlong two bytes", "\xC0\xAF", {R, R}},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
      {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"lead byte of no sequence", "\xF5\x80\x80\x80", {R, R, R, R}},
      {"FE and FF", "\xFE\xFF", {R, R}},
      {"stray continuation byte",
       "\x80"
       "A",
       {R, U'A'}},
      {"cut short by a wrong byte",
       "\xE2\x82"
       "A",
       {R, R, U'A'}},
      {"cut short by the end", "ab\xF0\x9F\x98", {U'a', U'b', R, R, R}},
      // The view ends inside a sequence whose last byte lies just beyond it: a decoder that read
      // past the end would find the euro sign.
      {"end of the view mid-sequence", std::string_view("\xE2\x82\xAC", 2), {R, R}},
      {"empty", "", U""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  }
}

// ---- quadratics as cubics
// ------------------------------------------------------------------------

TEST(TextOutlineBuilderTest, AQuadraticBecomesTheSameCurve) {
  struct TCase {
    TPointF from, control, to;
  };
  // Font-unit sized coordinates, control points whose thirds are not exact, a cusp-like turn.
  const TCase cases[] = {
      {{0, 0}, {1024, 2048}, {2048, 0}},
      {{115, 745}, {115, 1520}, {806, 1520}},
      {{-483, 1901}, {7, -29}, {1497, 1}},
      {{10, 10}, {1000, 10}, {20, 11}},
  };
  for (const TCase& c : cases) {
    TOutlineBuilder builder;
    builder.MoveTo(c.from);
    builder.QuadTo(c.control, c.to);
    const TPath path = builder.Finish();
    ASSERT_EQ(path.Verbs().size(), 3u);
    ASSERT_EQ(path.Verbs()[1], TPath::TVerb::Cubic);
    const auto p = path.Points();
    EXPECT_EQ(p[3], c.to);
    // Exact but for rounding the control points to float once: far below a thousandth of a unit,
    // where an approximate conversion is off by units.
    EXPECT_LT(QuadCubicDistance(c.from, c.control, p[1], p[2], p[3]), 1e-3);
  }
}

TEST(TextOutlineBuilderTest, ClosesEveryFigureAndLeavesOutWhatIsNoSegment) {
  using V = TPath::TVerb;
  TOutlineBuilder builder;
  EXPECT_THROW(builder.LineTo({1, 1}), std::logic_error);
  builder.MoveTo({5, 5});  // a contour of one point: nothing of it remains
  builder.MoveTo({0, 0});
  builder.LineTo({10, 0});
  builder.LineTo({10, 10});
  builder.MoveTo({20, 0});
  builder.QuadTo({25, 10}, {30, 0});
  builder.MoveTo({40, 0});
  // A contour of one point as FreeType gives it (a move and a line back to it), and lines of no
  // length within a figure, as GDI gives points twice: none of them is a segment.
  builder.MoveTo({50, 50});
  builder.LineTo({50, 50});
  builder.MoveTo({60, 0});
  builder.LineTo({60, 0});
  builder.LineTo({70, 0});
  builder.LineTo({70, 0});
  builder.LineTo({70, 5});
  builder.LineTo({60, 0});
  const TPath path = builder.Finish();
  const std::vector<V> verbs(path.Verbs().begin(), path.Verbs().end());
  EXPECT_EQ(verbs, (std::vector<V>{V::Move, V::Line, V::Line, V::Close, V::Move, V::Cubic, V::Close,
                                   V::Move, V::Line, V::Line, V::Line, V::Close}));
  EXPECT_EQ(path.Points()[0], (TPointF{0, 0}));
  EXPECT_EQ(path.Points()[3], (TPointF{20, 0}));
  const std::vector<TPointF> last(path.Points().end() - 4, path.Points().end());
  EXPECT_EQ(last, (std::vector<TPointF>{{60, 0}, {70, 0}, {70, 5}, {60, 0}}));
  // Finished, the builder starts again from nothing.
  EXPECT_TRUE(builder.Finish().IsEmpty());
  EXPECT_THROW(builder.QuadTo({1, 1}, {2, 2}), std::logic_error);
}

// ---- the FreeType face
// ---------------------------------------------------------------------------

TEST(TextFreeTypeFaceTest, ReadsDejaVuSansInItsOwnUnits) {
  const TFreeTypeFontFace face(UiFontFile());
  // DejaVu Sans's own figures: 2048 units per em, ascender 1901, descender -483, no line gap.
  const TFontMetrics& m = face.Metrics();
  EXPECT_EQ(m.unitsPerEm, 2048);
  EXPECT_EQ(m.ascender, 1901);
  EXPECT_EQ(m.descender, -483);
  EXPECT_EQ(m.lineGap, 0);

  EXPECT_NE(face.GlyphIndex(U'O'), 0u);
  EXPECT_NE(face.GlyphIndex(kReplacementCharacter), 0u);
  EXPECT_EQ(face.GlyphIndex(U'\U0010FFFF'), 0u) << "an unassigned code point has the missing glyph";
  const std::uint32_t space = face.GlyphIndex(U' ');
  EXPECT_GT(face.Advance(space), 0);
  EXPECT_TRUE(face.Outline(space).IsEmpty());
  EXPECT_FALSE(face.Outline(0).IsEmpty()) << "the missing glyph is a visible box";

  const std::uint32_t beyond = std::uint32_t(TFreeTypeFile(UiFontFile()).Face()->num_glyphs);
  for (const auto& read : {std::function<void()>([&] { face.Advance(beyond); }),
                           std::function<void()>([&] { face.Outline(beyond); })}) {
    try {
      read();
      ADD_FAILURE() << "a glyph beyond the face was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(UiFontFile()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::to_string(beyond)), std::string::npos) << e.what();
    }
  }
}

// Each glyph's outline against the file's points, decoded here on their own: every segment is
// there once, lines as lines, and each quadratic as the same curve.
TEST(TextFreeTypeFaceTest, OutlinesAreTheFilesQuadraticsExactly) {
  const TFreeTypeFontFace face(UiFontFile());
  const TFreeTypeFile file(UiFontFile());
  // Round and straight, a composite of two glyphs (e with an acute), contours of many points.
  for (const char32_t c : std::u32string(U"OSa\u00E9%8B")) {
    SCOPED_TRACE(std::to_string(std::uint32_t(c)));
    const std::uint32_t glyph = face.GlyphIndex(c);
    const std::vector<TSegment> expected = FileSegments(file.Load(glyph, kUnscaled)->outline);
    std::vector<TSegment> actual = PathSegments(face.Outline(glyph));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(actual.size(), expected.size());
    for (const TSegment& e : expected) {
      const auto found = std::find_if(actual.begin(), actual.end(), [&](const TSegment& a) {
        return a.from == e.from && a.to == e.to && (a.controls.empty() == e.controls.empty());
      });
      if (found == actual.end()) {
        ADD_FAILURE() << "no segment from (" << e.from.X << ", " << e.from.Y << ") to (" << e.to.X
                      << ", " << e.to.Y << ")";
        continue;
      }
      if (!e.controls.empty()) {
        ASSERT_EQ(found->controls.size(), 2u) << "a quadratic becomes a cubic";
        EXPECT_LT(
            QuadCubicDistance(e.from, e.controls[0], found->controls[0], found->controls[1], e.to),
            1e-3);
      }
      actual.erase(found);
    }
  }
}

TEST(TextFreeTypeFaceTest, FilesThatAreNoFontThrowNamingThePathAndTheReason) {
  const fs::path dir = fs::temp_directory_path() / ("brindlow-text-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "notes.ttf") << "These are not the glyphs you are looking for.\n";
  std::ofstream(dir / "empty.ttf");
  struct TCase {
    fs::path path;
    const char* reason;  // FreeType's words
  };
  const TCase cases[] = {
      {dir / "missing.ttf", "cannot open resource"},
      {dir / "notes.ttf", "unknown file format"},
      {dir / "empty.ttf", "unknown file format"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      TFreeTypeFontFace face(c.path.string());
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("cannot open font " + c.path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
  fs::remove_all(dir);
}

// ---- the font and its cache
// ----------------------------------------------------------------------

TEST(TextFontTest, MakesEachGlyphOutlineOnceAndKeepsIt) {
  auto owned = std::make_unique<TSmallFace>();
  TSmallFace& face = *owned;
  const TFont font(std::move(owned));
  const TPath& a = font.GlyphOutline(1);
  EXPECT_EQ(&font.GlyphOutline(1), &a);
  EXPECT_EQ(face.outlineCalls[1], 1);
  EXPECT_EQ(PointBounds(font.GlyphOutline(2)).Right, 700) << "each glyph its own outline";
  // A thousand more glyphs later, the cache has grown many times over, and the first reference
  // still holds the first outline.
  for (std::uint32_t g = 100; g < 1100; ++g) font.GlyphOutline(g);
  EXPECT_EQ(&font.GlyphOutline(1), &a);
  EXPECT_EQ(PointBounds(a).Right, 600);
  EXPECT_EQ(face.outlineCalls[1], 1);

  // A face that fails leaves nothing in the cache: the next call asks again.
  face.failing = true;
  EXPECT_THROW(font.GlyphOutline(7), std::runtime_error);
  face.failing = false;
  EXPECT_NO_THROW(font.GlyphOutline(7));
  EXPECT_EQ(face.outlineCalls[7], 2);
}

TEST(TextFontTest, MetricsScaleTheFontUnitsToTheSize) {
  const TFont& font = UiFont();
  const TTextMetrics atEm = font.MetricsAt(2048);
  EXPECT_EQ(atEm.ascent, 1901);
  EXPECT_EQ(atEm.descent, 483);
  EXPECT_EQ(atEm.lineGap, 0);
  // 1901 * 12 / 2048 and 483 * 12 / 2048, exact in binary.
  const TTextMetrics at12 = font.MetricsAt(12);
  EXPECT_EQ(at12.ascent, 11.138671875f);
  EXPECT_EQ(at12.descent, 2.830078125f);
  EXPECT_EQ(font.MetricsAt(0).ascent, 0);
}

TEST(TextFontTest, RefusesBadFacesAndSizes) {
  EXPECT_THROW(TFont(nullptr), std::invalid_argument);
  EXPECT_THROW(TFont(std::make_unique<TSmallFace>(0)), std::invalid_argument);
  const TFont font(std::make_unique<TSmallFace>());
  for (const float size : {-1.0f, NAN, INFINITY}) {
    SCOPED_TRACE(size);
    EXPECT_THROW(font.MetricsAt(size), std::invalid_argument);
    EXPECT_THROW(LayoutLine(font, "A", size), std::invalid_argument);
    TTextLine line;
    line.size = size;
    EXPECT_THROW(LinePath(font, line, {0, 0}), std::invalid_argument);
  }
}

// ---- layout
// --------------------------------------------------------------------------------------

TEST(TextLayoutTest, PlacesGlyphsAtTheRunningSumsOfTheirAdvances) {
  const TFont font(std::make_unique<TSmallFace>());
  // Advances in units of 1000 per em: A 600, V 700, space 250, U+FFFD 1000, missing glyph 500.
  struct TCase {
    const char* name;
    std::string_view text;
    float size;
    std::vector<std::pair<std::uint32_t, float>> glyphs;
    float advance;
  };
  const TCase cases[] = {
      {"letters and a space", "AV A", 10, {{1, 0}, {2, 6}, {3, 13}, {1, 15.5f}}, 21.5f},
      {"controls are spaces",
       "A\tV\r\n",
       10,
       {{1, 0}, {3, 6}, {2, 8.5f}, {3, 15.5f}, {3, 18}},
       20.5f},
      {"more controls and separators",
       std::string_view("\0\x7F\xC2\x85\xE2\x80\xA8", 7),
       10,
       {{3, 0}, {3, 2.5f}, {3, 5}, {3, 7.5f}},
       10},
      {"a malformed byte is U+FFFD", "A\xC3", 10, {{1, 0}, {4, 6}}, 16},
      {"a character the face lacks is its missing glyph",
       "A\xE2\x82\xAC"
       "V",
       10,
       {{1, 0}, {0, 6}, {2, 11}},
       18},
      {"another size", "AV", 3, {{1, 0}, {2, 1.8f}}, 3.9f},
      {"size 0", "AV", 0, {{1, 0}, {2, 0}}, 0},
      {"nothing", "", 10, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TTextLine line = LayoutLine(font, c.text, c.size);
    EXPECT_EQ(line.size, c.size);
    EXPECT_EQ(line.advance, c.advance);
    ASSERT_EQ(line.glyphs.size(), c.glyphs.size());
    for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
      EXPECT_EQ(line.glyphs[i].glyph, c.glyphs[i].first) << i;
      EXPECT_EQ(line.glyphs[i].x, c.glyphs[i].second) << i;
    }
  }
}

// The real face's advances against FreeType's own unhinted scaling of them (16.16 fixed point).
TEST(TextLayoutTest, AdvancesAgreeWithFreeTypesOwnScaler) {
  const TFreeTypeFile file(UiFontFile());
  for (const int size : {12, 100}) {
    file.SetPixelsPerEm(size);
    for (const std::string_view text : {"Button", "Wave \xC3\x96\xE2\x82\xAC ok"}) {
      SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
      const TTextLine line = LayoutLine(UiFont(), text, float(size));
      double pen = 0;
      for (const TGlyphPlace& place : line.glyphs) {
        EXPECT_NEAR(place.x, pen, 1e-3);
        pen += file.Load(place.glyph, FT_LOAD_NO_HINTING)->linearHoriAdvance / 65536.0;
      }
      EXPECT_NEAR(line.advance, pen, 1e-3);
    }
  }
}

// ---- the line's path
// -----------------------------------------------------------------------------

TEST(TextLinePathTest, AnOIsARingStandingOnTheBaseline) {
  const TFont& font = UiFont();
  const TPointF origin{20, 150};
  const TTextLine line = LayoutLine(font, "O", 100);
  const TPath path = LinePath(font, line, origin);
  const TRectF box = PointBounds(path);
  const TTextMetrics m = font.MetricsAt(100);
  // Within the line: between the ascent above the baseline and the descent below it, and within
  // the glyph's advance.
  EXPECT_GE(box.Left, origin.X);
  EXPECT_LE(box.Right, origin.X + line.advance);
  EXPECT_GE(box.Top, origin.Y - m.ascent);
  EXPECT_LE(box.Bottom, origin.Y + m.descent);
  // Upright: its top is a cap height above the baseline (smaller y), its bottom just below it.
  EXPECT_LT(box.Top, origin.Y - 70);
  EXPECT_NEAR(box.Bottom, origin.Y, 2);

  const TOutline outline = TOutline::FromPath(path);
  const float middle = (box.Top + box.Bottom) / 2;
  EXPECT_TRUE(outline.Contains({box.Left + 3, middle})) << "the ring's left stroke";
  EXPECT_TRUE(outline.Contains({box.Right - 3, middle})) << "the ring's right stroke";
  EXPECT_TRUE(outline.Contains({(box.Left + box.Right) / 2, box.Top + 3})) << "the ring's top";
  EXPECT_FALSE(outline.Contains({(box.Left + box.Right) / 2, middle})) << "the counter";
  EXPECT_FALSE(outline.Contains({box.Left + 1, box.Top + 1})) << "outside the ring's corner";
}

// Where each glyph of a line lands against FreeType's own unhinted outlines at the same size,
// placed at FreeType's own advances: scale, the flip of y and the pen positions all count.
TEST(TextLinePathTest, GlyphsLandWhereFreeTypesOwnScalerPutsThem) {
  const TFont& font = UiFont();
  const TFreeTypeFile file(UiFontFile());
  const int size = 100;
  file.SetPixelsPerEm(size);
  const TPointF origin{7, 90};
  const TTextLine line = LayoutLine(font, "Og\xC3\xA9&", float(size));
  double pen = origin.X;
  for (const TGlyphPlace& place : line.glyphs) {
    SCOPED_TRACE(place.glyph);
    const FT_GlyphSlot slot = file.Load(place.glyph, FT_LOAD_NO_HINTING);
    FT_BBox b;
    ASSERT_EQ(FT_Outline_Get_BBox(&slot->outline, &b), 0);
    TTextLine one = line;
    one.glyphs = {place};
    const TRectF box = PointBounds(LinePath(font, one, origin));
    // FreeType's points are in 1/64 of a pixel.
    EXPECT_NEAR(box.Left, pen + b.xMin / 64.0, 1 / 64.0);
    EXPECT_NEAR(box.Right, pen + b.xMax / 64.0, 1 / 64.0);
    EXPECT_NEAR(box.Top, origin.Y - b.yMax / 64.0, 1 / 64.0);
    EXPECT_NEAR(box.Bottom, origin.Y - b.yMin / 64.0, 1 / 64.0);
    pen += slot->linearHoriAdvance / 65536.0;
  }
}

TEST(TextLinePathTest, ScalingIsLinearAndTheOriginMovesEveryPoint) {
  const TFont& font = UiFont();
  for (const float size : {12.0f, 7.25f, 100.0f}) {
    SCOPED_TRACE(size);
    const TPath once = LinePath(font, LayoutLine(font, "Button", size), {0, 0});
    const TPath twice = LinePath(font, LayoutLine(font, "Button", 2 * size), {0, 0});
    const TPath moved = LinePath(font, LayoutLine(font, "Button", size), {13.5f, 40});
    ASSERT_FALSE(once.IsEmpty());
    ASSERT_TRUE(std::equal(once.Verbs().begin(), once.Verbs().end(), twice.Verbs().begin(),
                           twice.Verbs().end()));
    ASSERT_EQ(once.Points().size(), twice.Points().size());
    ASSERT_EQ(once.Points().size(), moved.Points().size());
    for (std::size_t i = 0; i < once.Points().size(); ++i) {
      const TPointF p = once.Points()[i];
      // Doubling is exact in binary, so one rounding of the exact value gives exactly twice.
      ASSERT_EQ(twice.Points()[i], (TPointF{2 * p.X, 2 * p.Y})) << i;
      ASSERT_NEAR(moved.Points()[i].X, p.X + 13.5f, 1e-4) << i;
      ASSERT_NEAR(moved.Points()[i].Y, p.Y + 40, 1e-4) << i;
    }
  }
}

TEST(TextLinePathTest, SpacesAndSizeZeroDrawNothing) {
  const TFont& font = UiFont();
  const TTextLine spaces = LayoutLine(font, " \t ", 12);
  EXPECT_GT(spaces.advance, 0);
  EXPECT_TRUE(LinePath(font, spaces, {5, 5}).IsEmpty());
  EXPECT_TRUE(LinePath(font, LayoutLine(font, "O", 0), {5, 5}).IsEmpty());
}

// ---- finding the font
// ----------------------------------------------------------------------------

TEST(TextFontFileTest, FindsDejaVuSansAndRefusesWhatFontconfigSubstitutes) {
  const std::string path = FindFontFile("DejaVu Sans");
  EXPECT_EQ(fs::path(path).filename(), "DejaVuSans.ttf");
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(FindFontFile("dejavu sans"), path) << "families compare without letter case";

  struct TCase {
    std::string family, message;
  };
  const TCase cases[] = {
      {"No Such Family 12345", "font \"No Such Family 12345\" is not installed"},
      {"  ", "a font family name cannot be blank"},
      {std::string("DejaVu\0Sans", 11), "font \"DejaVu\\0Sans\" cannot be looked up"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.family);
    try {
      FindFontFile(c.family);
      ADD_FAILURE() << "found";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(TextUiFontTest, IsDejaVuSansOpenedOnceForTheProcess) {
  const TFont& font = UiFont();
  EXPECT_EQ(&UiFont(), &font);
  const auto* face = dynamic_cast<const TFreeTypeFontFace*>(&font.Face());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Path(), UiFontFile());
}

// In a process whose font configuration knows no fonts at all, the UI font is missing and says
// which package brings it. The child process runs this test afresh, so neither fontconfig nor the
// UI font has been started in it when it changes the configuration.
TEST(TextUiFontDeathTest, AMissingFontSaysWhichPackageBringsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path config =
      fs::temp_directory_path() / ("brindlow-no-fonts-" + std::to_string(::getpid()) + ".conf");
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  EXPECT_EXIT(
      {
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
        try {
          UiFont();
        } catch (const std::runtime_error& e) {
          fs::remove(config);
          std::fputs(e.what(), stderr);
          std::exit(3);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(3),
      "font \"DejaVu Sans\" is not installed \\(on Debian: fonts-dejavu-core\\)");
  fs::remove(config);
}

}  // namespace
}  // namespace ui::text
