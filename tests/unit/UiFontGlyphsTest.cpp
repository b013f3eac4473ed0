// The user-interface font as every system's reader must give it: metrics, glyph indices, advances
// and outlines against values recorded once from the Linux build (FreeType), so that the Windows
// build (GDI) is held to the same captions to the last bit. Each outline is recorded as a hash of
// its verbs and the bits of its points; a mismatch prints the row as this system reads it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/base/Path.h"
#include "ui/text/Font.h"
#include "ui/text/FontFace.h"
#include "ui/text/UiFont.h"

namespace ui::text {
namespace {

// FNV-1a over each verb's byte and each point's two floats as their bits, low byte first.
std::uint64_t OutlineHash(const TPath& path) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (const TPath::TVerb verb : path.Verbs()) add(std::uint8_t(verb));
  for (const TPointF p : path.Points()) {
    for (const float value : {p.X, p.Y}) {
      std::uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      for (int shift = 0; shift < 32; shift += 8) add(std::uint8_t(bits >> shift));
    }
  }
  return hash;
}

struct TGlyphRow {
  char32_t codePoint;
  std::uint32_t glyph;
  int advance;
  std::size_t verbs, points;
  std::uint64_t hash;
};

std::string RowText(const TGlyphRow& r) {
  char text[128];
  std::snprintf(text, sizeof text, "{0x%04X, %u, %d, %zu, %zu, 0x%016llXull},",
                unsigned(r.codePoint), r.glyph, r.advance, r.verbs, r.points,
                static_cast<unsigned long long>(r.hash));
  return text;
}

TGlyphRow ReadRow(const TFont& font, char32_t codePoint) {
  const TFontFace& face = font.Face();
  const std::uint32_t glyph = face.GlyphIndex(codePoint);
  const TPath& outline = font.GlyphOutline(glyph);
  return {codePoint,
          glyph,
          face.Advance(glyph),
          outline.Verbs().size(),
          outline.Points().size(),
          OutlineHash(outline)};
}

TEST(UiFontGlyphsTest, MetricsAreDejaVuSansInItsOwnUnits) {
  const TFontMetrics& m = UiFont().Face().Metrics();
  EXPECT_EQ(m.unitsPerEm, 2048);
  EXPECT_EQ(m.ascender, 1901);
  EXPECT_EQ(m.descender, -483);
  EXPECT_EQ(m.lineGap, 0);
}

// Where a code point has no glyph, a caption shows the missing glyph: a box within a box, here
// point by point, each figure closed by a line back to its start.
TEST(UiFontGlyphsTest, TheMissingGlyphIsABoxInABox) {
  const TFont& font = UiFont();
  EXPECT_EQ(font.Face().GlyphIndex(U'\u0378'), 0u) << "an unassigned code point";
  EXPECT_EQ(font.Face().Advance(0), 1229);
  const TPath& box = font.GlyphOutline(0);
  using V = TPath::TVerb;
  const std::vector<V> verbs(box.Verbs().begin(), box.Verbs().end());
  EXPECT_EQ(verbs, (std::vector<V>{V::Move, V::Line, V::Line, V::Line, V::Line, V::Close, V::Move,
                                   V::Line, V::Line, V::Line, V::Line, V::Close}));
  const std::vector<TPointF> points(box.Points().begin(), box.Points().end());
  EXPECT_EQ(points, (std::vector<TPointF>{{102, -362},
                                          {102, 1444},
                                          {1126, 1444},
                                          {1126, -362},
                                          {102, -362},
                                          {217, -248},
                                          {1012, -248},
                                          {1012, 1329},
                                          {217, 1329},
                                          {217, -248}}));
}

// The glyphs that captions use: all of printable ASCII (the program's "Button" among them), letters
// of Western European languages, composites of a letter and an accent, contours of one point in
// the file ("u" and its accented forms), points given twice (U+03B0), U+FFFD, code points beyond
// the BMP, and code points without a glyph, which take the missing glyph (0).
//
// Not here: glyphs with a contour that starts at a control point in the file (none below U+0221,
// such as U+0238 or U+27AE). Wine's GDI, which the Windows build is tested on, starts such a
// contour at that control point as though it were on the curve, which is another outline.
TEST(UiFontGlyphsTest, GlyphsAreThoseTheLinuxBuildReads) {
  const TGlyphRow expected[] = {
      {0x0020, 3, 651, 0, 0, 0xCBF29CE484222325ull},
      {0x0021, 4, 821, 14, 12, 0x5E7580A1F4FDDF91ull},
      {0x0022, 5, 942, 12, 10, 0xFBF524D932233D45ull},
      {0x0023, 6, 1716, 36, 34, 0x9894A4AAAC3C42E7ull},
      {0x0024, 7, 1303, 42, 87, 0x40939D42D57A2C0Cull},
      {0x0025, 8, 1946, 46, 105, 0x344474E3BD4C5597ull},
      {0x0026, 9, 1597, 39, 93, 0x639AB448C6BCC22Full},
      {0x0027, 10, 563, 6, 5, 0x983B82AD0DFA1698ull},
      {0x0028, 11, 799, 12, 27, 0x7EA688B8EB969CADull},
      {0x0029, 12, 799, 12, 27, 0xC3EEA56E3BD189A1ull},
      {0x002A, 13, 1024, 20, 19, 0x9DDE0C7C862242CDull},
      {0x002B, 14, 1716, 14, 13, 0x9B697AF8D3081FF7ull},
      {0x002C, 15, 651, 8, 7, 0x4BA86ADAFA43FCF5ull},
      {0x002D, 16, 739, 6, 5, 0x4FFFE72E0CCB22EAull},
      {0x002E, 17, 651, 6, 5, 0xF487036D7FAA1A95ull},
      {0x002F, 18, 690, 6, 5, 0xC0812162E5273989ull},
      {0x0030, 19, 1303, 20, 50, 0xF2A3B13EF0AA6956ull},
      {0x0031, 20, 1303, 13, 12, 0x94B81F87E1B69B18ull},
      {0x0032, 21, 1303, 23, 54, 0xC9777B7792E6F430ull},
      {0x0033, 22, 1303, 31, 78, 0x977349CC6C76E1A6ull},
      {0x0034, 23, 1303, 18, 16, 0xE4D88C4CD385663Bull},
      {0x0035, 24, 1303, 24, 55, 0x4F172B847B1AEB2Cull},
      {0x0036, 25, 1303, 29, 75, 0x20EB9CA8EBC9C003ull},
      {0x0037, 26, 1303, 9, 8, 0xDA7ACE381927F5A0ull},
      {0x0038, 27, 1303, 38, 99, 0xC566FA0C786D5437ull},
      {0x0039, 28, 1303, 29, 75, 0x02B52C7934294E00ull},
      {0x003A, 29, 690, 12, 10, 0x9CC62EDC3A32BBFAull},
      {0x003B, 30, 690, 14, 12, 0x367AC466BB6EE669ull},
      {0x003C, 31, 1716, 9, 8, 0xDF843952F6297251ull},
      {0x003D, 32, 1716, 12, 10, 0x362E0BB5A78B6D73ull},
      {0x003E, 33, 1716, 9, 8, 0x97A894B92E6BC1D5ull},
      {0x003F, 34, 1087, 32, 66, 0x96F70D82E7436986ull},
      {0x0040, 35, 2048, 57, 151, 0x64C88436E045E701ull},
      {0x0041, 36, 1401, 15, 13, 0x034BA8E3EC8B79D0ull},
      {0x0042, 37, 1405, 31, 60, 0xCF2A73810DBFCDCBull},
      {0x0043, 38, 1430, 20, 51, 0x0A8E0DB08381249Cull},
      {0x0044, 39, 1577, 18, 32, 0xE66DF9A43DD88DF1ull},
      {0x0045, 40, 1294, 14, 13, 0x7F89A0154DCF175Aull},
      {0x0046, 41, 1178, 12, 11, 0x857C0532922156E0ull},
      {0x0047, 42, 1587, 24, 55, 0x0F7E7494126E4D82ull},
      {0x0048, 43, 1540, 14, 13, 0xF32CA2E696DB14E2ull},
      {0x0049, 44, 604, 6, 5, 0xFEDF008A802760FAull},
      {0x004A, 45, 604, 12, 19, 0x5072C8066F623786ull},
      {0x004B, 46, 1343, 13, 12, 0x636C097B8F4E0269ull},
      {0x004C, 47, 1141, 8, 7, 0x71F4FDFB51956CA8ull},
      {0x004D, 48, 1767, 15, 14, 0xFCA614DB57319547ull},
      {0x004E, 49, 1532, 12, 11, 0x8DD419004CA48C04ull},
      {0x004F, 50, 1612, 20, 50, 0x618B1D4FC15FCD00ull},
      {0x0050, 51, 1235, 20, 34, 0xDCBE8DC5B01F3C47ull},
      {0x0051, 52, 1612, 25, 59, 0x3364DB404140CB91ull},
      {0x0052, 53, 1423, 27, 49, 0xAD814558356CBD6Full},
      {0x0053, 54, 1300, 30, 77, 0x3041988B2F3FFDEAull},
      {0x0054, 55, 1251, 10, 9, 0x04E506488DAA8E7Aull},
      {0x0055, 56, 1499, 16, 31, 0xA3E13E56C951F712ull},
      {0x0056, 57, 1401, 9, 8, 0x37F4EF37D72D8FFAull},
      {0x0057, 58, 2025, 15, 14, 0x6DA958ECB5795EABull},
      {0x0058, 59, 1403, 14, 13, 0x2C9BD1D6CFB33B89ull},
      {0x0059, 60, 1251, 11, 10, 0x4FC39C9FC0CC85FBull},
      {0x005A, 61, 1403, 12, 11, 0xE6816CC1367D8658ull},
      {0x005B, 62, 799, 10, 9, 0xFF103DC4CCFF53FBull},
      {0x005C, 63, 690, 6, 5, 0xDB4F798BE455ADE0ull},
      {0x005D, 64, 799, 10, 9, 0x786619C9BC7C86C5ull},
      {0x005E, 65, 1716, 9, 8, 0xC2145CB3D5A7366Cull},
      {0x005F, 66, 1024, 6, 5, 0xBE7E1675B301E9B9ull},
      {0x0060, 67, 1024, 6, 5, 0x44069BD9C4D65390ull},
      {0x0061, 68, 1255, 32, 70, 0x66CFEC46AC969E6Bull},
      {0x0062, 69, 1300, 25, 55, 0x33F6E1B08C070A6Eull},
      {0x0063, 70, 1126, 20, 51, 0x2ABBFC016DC33249ull},
      {0x0064, 71, 1300, 25, 55, 0xBC878A2B54FE9698ull},
      {0x0065, 72, 1260, 24, 54, 0xE97602027938BB6Dull},
      {0x0066, 73, 721, 20, 27, 0x0DC12E12078CAA8Bull},
      {0x0067, 74, 1300, 33, 79, 0x5DD99D0794D5436Cull},
      {0x0068, 75, 1298, 18, 33, 0x52363E3119FC4B63ull},
      {0x0069, 76, 569, 12, 10, 0x498F69A103D05617ull},
      {0x006A, 77, 569, 18, 24, 0x0D39939A120BA8EEull},
      {0x006B, 78, 1186, 13, 12, 0xCB1442B15A025418ull},
      {0x006C, 79, 569, 6, 5, 0xA24323388BB954AAull},
      {0x006D, 80, 1995, 29, 60, 0xC456425ED07BE69Bull},
      {0x006E, 81, 1298, 18, 33, 0x744176C8FBDE5077ull},
      {0x006F, 82, 1253, 20, 50, 0x55BC0A830EC43A19ull},
      {0x0070, 83, 1300, 25, 55, 0x9F248A0ED1E99D90ull},
      {0x0071, 84, 1300, 25, 55, 0xCA8ED4E3D7EDDA3Aull},
      {0x0072, 85, 842, 16, 31, 0x68195A7E9722698Eull},
      {0x0073, 86, 1067, 30, 77, 0xE98228BABEF0EACFull},
      {0x0074, 87, 803, 20, 27, 0x141A754EDB81E798ull},
      {0x0075, 88, 1298, 18, 33, 0x2D74C416D3483930ull},
      {0x0076, 89, 1212, 9, 8, 0xD5FBEB118CFF61B1ull},
      {0x0077, 90, 1675, 15, 14, 0x82EB6E0161A4B113ull},
      {0x0078, 91, 1212, 14, 13, 0x391F8E2E929FD490ull},
      {0x0079, 92, 1212, 16, 23, 0x306B8F1F60320D0Dull},
      {0x007A, 93, 1075, 12, 11, 0x7F9F918373CE7D28ull},
      {0x007B, 94, 1303, 31, 62, 0xBD455521CE0913DEull},
      {0x007C, 95, 690, 6, 5, 0x69DF3399E25CFB9Dull},
      {0x007D, 96, 1303, 31, 62, 0xB5CC82E6CA4C72E7ull},
      {0x007E, 97, 1716, 20, 51, 0xDEB7DFF7E4C88F73ull},
      {0x00E9, 171, 1260, 30, 59, 0x3DCAE4FD37D53350ull},
      {0x00F6, 184, 1253, 32, 60, 0xDF0CE7BB04EF6EC1ull},
      {0x00F1, 179, 1298, 40, 86, 0xD62A5EA8B09A9FDAull},
      {0x00C5, 135, 1401, 32, 61, 0x45179445287BF7A0ull},
      {0x00E7, 169, 1126, 36, 90, 0xAEFD96EC8AFBC341ull},
      {0x00FC, 190, 1298, 30, 43, 0x969F0E16DC348F3Aull},
      {0x00EC, 174, 569, 12, 10, 0x99892C84F83FBCC6ull},
      {0x00DF, 161, 1290, 36, 91, 0x6C2025FFDFD818D0ull},
      {0x00C6, 136, 1995, 24, 22, 0x2C3DAD8B4FD8727Dull},
      {0x0131, 243, 569, 6, 5, 0xFAC15549F518A0A0ull},
      {0x0161, 291, 1067, 39, 85, 0xB30DAA43ECE68527ull},
      {0x03B0, 837, 1185, 36, 56, 0x008F41D079EC0A52ull},
      {0x20AC, 2948, 1303, 40, 87, 0x37708F0B06158542ull},
      {0xFFFD, 5372, 2100, 38, 71, 0xB8F911C1052A161Bull},
      {0x1F600, 5857, 2135, 69, 140, 0xCEC26F5AF1B1BA84ull},
      {0x10300, 5373, 1550, 15, 13, 0x08912B3AD01616C2ull},
      {0x1D546, 5506, 1612, 32, 68, 0x9924B6400536FEC5ull},
      {0x0378, 0, 1229, 12, 10, 0x745BAD609EBB0F4Aull},
      {0x10FFFF, 0, 1229, 12, 10, 0x745BAD609EBB0F4Aull},
      {0xD800, 0, 1229, 12, 10, 0x745BAD609EBB0F4Aull},
  };
  const TFont& font = UiFont();
  std::vector<char32_t> codePoints;
  for (char32_t c = 0x20; c < 0x7F; ++c) codePoints.push_back(c);
  for (const char32_t c : std::u32string(U"\u00E9\u00F6\u00F1\u00C5\u00E7\u00FC\u00EC\u00DF\u00C6"
                                         U"\u0131\u0161\u03B0\u20AC\uFFFD"
                                         U"\U00010300\U0001D546\U0001F600"
                                         U"\u0378\U0010FFFF"))
    codePoints.push_back(c);
  codePoints.push_back(0xD800);  // half of a character, not one
  for (const char32_t c : codePoints) {
    const TGlyphRow actual = ReadRow(font, c);
    const TGlyphRow* row = nullptr;
    for (const TGlyphRow& e : expected)
      if (e.codePoint == c) row = &e;
    if (!row) {
      ADD_FAILURE() << "no row for " << RowText(actual);
      continue;
    }
    SCOPED_TRACE(RowText(actual));
    EXPECT_EQ(actual.glyph, row->glyph);
    EXPECT_EQ(actual.advance, row->advance);
    EXPECT_EQ(actual.verbs, row->verbs);
    EXPECT_EQ(actual.points, row->points);
    EXPECT_EQ(actual.hash, row->hash);
  }
}

}  // namespace
}  // namespace ui::text
