#include "ui/text/win32/GdiFontFace.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "ui/base/win32/Utf16.h"
#include "ui/text/OutlineBuilder.h"

namespace ui::text {

namespace {

// GDI names a font's table by its four letters, the first in the lowest byte.
constexpr DWORD TableTag(const char (&name)[5]) {
  return DWORD(std::uint8_t(name[0])) | DWORD(std::uint8_t(name[1])) << 8 |
         DWORD(std::uint8_t(name[2])) << 16 | DWORD(std::uint8_t(name[3])) << 24;
}

// Font tables are big-endian.
std::uint32_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 8 | b[at + 1];
}
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return ReadU16(b, at) << 16 | ReadU16(b, at + 2);
}

// The whole of the selected font's table `tag`; empty when the font has none.
std::vector<std::uint8_t> FontTable(HDC dc, DWORD tag) {
  const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return {};
  std::vector<std::uint8_t> table(size);
  if (GetFontData(dc, tag, 0, table.data(), size) != size) return {};
  return table;
}

// The groups of the font's full Unicode map (a format 12 subtable of 'cmap', for Windows' or
// Unicode's own platform), those beyond the BMP only: GDI maps the BMP itself. FreeType, which the
// Linux build reads the same file with, prefers such a map to the BMP-only one. A map that does not
// fit its table is not read: no code point beyond the BMP has a glyph then.
std::vector<TGdiFontFace::TCodeGroup> CodeGroupsBeyondBmp(const std::vector<std::uint8_t>& cmap) {
  std::vector<TGdiFontFace::TCodeGroup> groups;
  if (cmap.size() < 4) return groups;
  const std::size_t subtables = ReadU16(cmap, 2);
  for (std::size_t i = 0; i < subtables && 4 + 8 * i + 8 <= cmap.size(); ++i) {
    const std::size_t record = 4 + 8 * i;
    const std::uint32_t platform = ReadU16(cmap, record), encoding = ReadU16(cmap, record + 2);
    const std::size_t at = ReadU32(cmap, record + 4);
    const bool fullUnicode =
        (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
    if (!fullUnicode || at + 16 > cmap.size() || ReadU16(cmap, at) != 12) continue;
    const std::size_t count = ReadU32(cmap, at + 12);
    if (count > (cmap.size() - at - 16) / 12) continue;
    for (std::size_t g = 0; g < count; ++g) {
      const std::size_t group = at + 16 + 12 * g;
      const char32_t first = ReadU32(cmap, group), last = ReadU32(cmap, group + 4);
      std::uint32_t glyph = ReadU32(cmap, group + 8);
      if (last < first || last < 0x10000) continue;
      // A group that starts in the BMP counts from its first code point beyond it.
      const char32_t from = std::max<char32_t>(first, 0x10000);
      glyph += std::uint32_t(from - first);
      groups.push_back({from, last, glyph});
    }
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The format keeps its groups sorted and apart; a map that does not is not trusted.
    for (std::size_t g = 1; g < groups.size(); ++g)
      if (groups[g].first <= groups[g - 1].last) return {};
    return groups;
  }
  return groups;
}

// GDI does not always say why it fails (error 0); then there is no reason to give.
std::string ReasonOf(DWORD error) {
  return error ? win32::SystemReason(error) : std::string();
}
std::string WithReason(const std::string& what, DWORD error) {
  return error ? what + ": " + ReasonOf(error) : what;
}

// 16.16 fixed point as GDI gives outline points; exact in float for the font units at hand.
float ValueOf(FIXED f) {
  return float(double(f.value) + double(f.fract) / 65536.0);
}
TPointF PointOf(const POINTFX& p) {
  return {ValueOf(p.x), ValueOf(p.y)};
}
TPointF Middle(TPointF a, TPointF b) {
  return {float((double(a.X) + double(b.X)) / 2), float((double(a.Y) + double(b.Y)) / 2)};
}

constexpr MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
// The file's own points, not the hinted ones, and glyphs by index rather than by character.
constexpr UINT kOutlineFlags = GGO_NATIVE | GGO_UNHINTED | GGO_GLYPH_INDEX;
constexpr UINT kMetricsFlags = GGO_METRICS | GGO_UNHINTED | GGO_GLYPH_INDEX;

HFONT CreateFace(const std::wstring& family, LONG emHeight) {
  LOGFONTW font{};
  font.lfHeight = -emHeight;  // negative: the em, not the cell, in pixels
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  family.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

}  // namespace

void TGdiFontFace::TRegistrationRelease::operator()(void* registration) const {
  RemoveFontMemResourceEx(registration);
}
void TGdiFontFace::TFontRelease::operator()(HFONT__* font) const {
  DeleteObject(font);
}
void TGdiFontFace::TDcRelease::operator()(HDC__* dc) const {
  DeleteDC(dc);
}

std::string TGdiFontFace::Named() const {
  return "font \"" + family_ + "\"";
}

TGdiFontFace::TGdiFontFace(std::span<const std::uint8_t> fontFile, std::string family)
    : family_(std::move(family)) {
  const auto fail = [&](const std::string& why) {
    return std::runtime_error("cannot open " + Named() + ": " + why);
  };
  const std::wstring wideFamily = win32::ToUtf16(family_);
  if (wideFamily.empty() || wideFamily.size() >= LF_FACESIZE ||
      wideFamily.find(L'\0') != std::wstring::npos)
    throw fail("GDI takes family names of 1 to 31 characters without NUL");
  if (fontFile.empty() || fontFile.size() > MAXDWORD) throw fail("its file has no bytes");

  // Private to this process and not enumerated: no other program sees the font.
  DWORD registered = 0;
  void* registration = AddFontMemResourceEx(const_cast<std::uint8_t*>(fontFile.data()),
                                            DWORD(fontFile.size()), nullptr, &registered);
  if (!registration || registered == 0)
    throw fail(WithReason("the system does not take its file as a font", GetLastError()));
  registration_.reset(registration);

  dc_.reset(CreateCompatibleDC(nullptr));
  if (!dc_) throw fail(WithReason("no device context", GetLastError()));
  // Points at one pixel per font unit come out in font units. The units per em are the font's
  // own; a first font of any size says them.
  const auto select = [&](LONG emHeight) {
    HFONT font = CreateFace(wideFamily, emHeight);
    if (!font) throw fail(WithReason("GDI makes no font of it", GetLastError()));
    const HGDIOBJ previous = SelectObject(dc_.get(), font);
    if (!previous || previous == HGDI_ERROR) {
      DeleteObject(font);
      throw fail(WithReason("its font cannot be selected", GetLastError()));
    }
    font_.reset(font);  // the previous one is no longer selected, and goes
    const UINT size = GetOutlineTextMetricsW(dc_.get(), 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    if (size < sizeof(OUTLINETEXTMETRICW) ||
        !GetOutlineTextMetricsW(dc_.get(), size,
                                reinterpret_cast<OUTLINETEXTMETRICW*>(bytes.data())))
      throw fail("GDI gives it no outline metrics: its glyphs have no outlines");
    return bytes;
  };
  const auto emOf = [](const std::vector<std::uint8_t>& otm) {
    return reinterpret_cast<const OUTLINETEXTMETRICW*>(otm.data())->otmEMSquare;
  };
  std::vector<std::uint8_t> otmBytes = select(2048);
  const UINT em = emOf(otmBytes);
  if (em == 0 || em > 16384) throw fail("its units per em are " + std::to_string(em));
  if (em != 2048) otmBytes = select(LONG(em));
  const auto& otm = *reinterpret_cast<const OUTLINETEXTMETRICW*>(otmBytes.data());

  // GDI answers every request with some font, another family in place of a missing one: a
  // caption must have the same outlines everywhere, so only the registered file will do.
  wchar_t selected[LF_FACESIZE] = {};
  GetTextFaceW(dc_.get(), LF_FACESIZE, selected);
  if (wideFamily != selected)
    throw fail("GDI gives the font \"" + win32::ToUtf8(selected) +
               "\" in its place: the file registered holds another family");
  const DWORD selectedSize = GetFontData(dc_.get(), 0, 0, nullptr, 0);
  std::vector<std::uint8_t> selectedFile(selectedSize == GDI_ERROR ? 0 : selectedSize);
  if (selectedSize == GDI_ERROR || selectedSize != fontFile.size() ||
      GetFontData(dc_.get(), 0, 0, selectedFile.data(), selectedSize) != selectedSize ||
      !std::equal(selectedFile.begin(), selectedFile.end(), fontFile.begin()))
    throw fail(
        "GDI gives a file of that family other than the one registered: the registered "
        "file holds another family, or the system has another version of it installed");

  const std::vector<std::uint8_t> maxp = FontTable(dc_.get(), TableTag("maxp"));
  if (maxp.size() < 6) throw fail("it has no glyph count ('maxp' table)");
  glyphCount_ = ReadU16(maxp, 4);
  beyondBmp_ = CodeGroupsBeyondBmp(FontTable(dc_.get(), TableTag("cmap")));

  // As FreeType gives them: the horizontal header's ('hhea', which GDI gives as the Macintosh
  // values), else the OS/2 table's typographic ones, else its Windows ones; at this size they are
  // font units.
  metrics_.unitsPerEm = int(em);
  int height = 0;
  if (otm.otmMacAscent != 0 || otm.otmMacDescent != 0) {
    metrics_.ascender = otm.otmMacAscent;
    metrics_.descender = otm.otmMacDescent;
    height = metrics_.ascender - metrics_.descender + int(otm.otmMacLineGap);
  } else if (otm.otmAscent != 0 || otm.otmDescent != 0) {
    metrics_.ascender = otm.otmAscent;
    metrics_.descender = otm.otmDescent;
    height = metrics_.ascender - metrics_.descender + int(otm.otmLineGap);
  } else {
    metrics_.ascender = int(otm.otmTextMetrics.tmAscent);
    metrics_.descender = -int(otm.otmTextMetrics.tmDescent);
    height = metrics_.ascender - metrics_.descender;
  }
  metrics_.lineGap = std::max(0, height - (metrics_.ascender - metrics_.descender));
}

TGdiFontFace::~TGdiFontFace() = default;

std::uint32_t TGdiFontFace::GlyphIndex(char32_t codePoint) const {
  if (codePoint >= 0x10000) {
    const auto after =
        std::upper_bound(beyondBmp_.begin(), beyondBmp_.end(), codePoint,
                         [](char32_t c, const TCodeGroup& group) { return c < group.first; });
    if (after == beyondBmp_.begin()) return 0;
    const TCodeGroup& group = *(after - 1);
    if (codePoint > group.last) return 0;
    const std::uint32_t glyph = group.firstGlyph + std::uint32_t(codePoint - group.first);
    return glyph < glyphCount_ ? glyph : 0;
  }
  // A surrogate is half of a character, which GDI would look up on its own.
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  const wchar_t unit = wchar_t(codePoint);
  WORD glyph = 0;
  if (GetGlyphIndicesW(dc_.get(), &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != 1 ||
      glyph == 0xFFFF)
    return 0;
  return glyph;
}

void TGdiFontFace::CheckGlyph(std::uint32_t glyph, const char* what) const {
  // GDI takes an index beyond the font for another glyph (the number modulo 65536, or some other
  // one): it is refused here.
  if (glyph >= glyphCount_)
    throw std::runtime_error("cannot read " + std::string(what) + " glyph " +
                             std::to_string(glyph) + " of " + Named() + ": it has " +
                             std::to_string(glyphCount_) + " glyphs");
}

int TGdiFontFace::Advance(std::uint32_t glyph) const {
  CheckGlyph(glyph, "the advance of");
  GLYPHMETRICS metrics{};
  if (GetGlyphOutlineW(dc_.get(), glyph, kMetricsFlags, &metrics, 0, nullptr, &kIdentity) ==
      GDI_ERROR)
    throw std::runtime_error("cannot read the advance of glyph " + std::to_string(glyph) + " of " +
                             Named() + ": " + win32::SystemReason(GetLastError()));
  return metrics.gmCellIncX;
}

// GDI gives each contour as its start point and runs of lines, of quadratic B-splines (control
// points whose implied on-curve points lie halfway between two of them, the last point on the
// curve) or of cubics, closed by implication. They are walked in the order FreeType walks the
// file's points, so that the figures come out the same: from the start, segment by segment, and
// back to the start with a line.
TPath TGdiFontFace::Outline(std::uint32_t glyph) const {
  CheckGlyph(glyph, "the outline of");
  const auto failed = [&](const std::string& why) {
    return std::runtime_error("cannot read the outline of glyph " + std::to_string(glyph) + " of " +
                              Named() + ": " + why);
  };
  GLYPHMETRICS metrics{};
  const DWORD size =
      GetGlyphOutlineW(dc_.get(), glyph, kOutlineFlags, &metrics, 0, nullptr, &kIdentity);
  if (size == GDI_ERROR) throw failed(ReasonOf(GetLastError()));
  TOutlineBuilder builder;
  if (size == 0) return builder.Finish();
  // TTPOLYGONHEADER and TTPOLYCURVE are read from a buffer of DWORDs, aligned as they need.
  std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
  if (GetGlyphOutlineW(dc_.get(), glyph, kOutlineFlags, &metrics, size, buffer.data(),
                       &kIdentity) == GDI_ERROR)
    throw failed(ReasonOf(GetLastError()));

  const auto malformed = [&] { return failed("GDI gives a malformed outline"); };
  for (std::size_t at = 0; at < size;) {
    if (size - at < sizeof(TTPOLYGONHEADER)) throw malformed();
    TTPOLYGONHEADER header;
    std::memcpy(&header, bytes + at, sizeof header);
    if (header.dwType != TT_POLYGON_TYPE || header.cb < sizeof header || header.cb > size - at)
      throw malformed();
    const std::size_t end = at + header.cb;
    const TPointF start = PointOf(header.pfxStart);
    builder.MoveTo(start);
    for (std::size_t c = at + sizeof header; c < end;) {
      constexpr std::size_t kCurveHead = offsetof(TTPOLYCURVE, apfx);
      if (end - c < kCurveHead) throw malformed();
      TTPOLYCURVE curve;
      std::memcpy(&curve, bytes + c, kCurveHead);
      const std::size_t count = curve.cpfx;
      if (count == 0 || (end - c - kCurveHead) / sizeof(POINTFX) < count) throw malformed();
      std::vector<TPointF> points(count);
      for (std::size_t i = 0; i < count; ++i) {
        POINTFX p;
        std::memcpy(&p, bytes + c + kCurveHead + i * sizeof(POINTFX), sizeof p);
        points[i] = PointOf(p);
      }
      switch (curve.wType) {
        case TT_PRIM_LINE:
          for (const TPointF p : points) builder.LineTo(p);
          break;
        case TT_PRIM_QSPLINE:
          if (count < 2) throw malformed();
          for (std::size_t i = 0; i + 1 < count; ++i)
            builder.QuadTo(points[i],
                           i + 2 == count ? points[i + 1] : Middle(points[i], points[i + 1]));
          break;
        case TT_PRIM_CSPLINE:
          if (count % 3 != 0) throw malformed();
          for (std::size_t i = 0; i < count; i += 3)
            builder.CubicTo(points[i], points[i + 1], points[i + 2]);
          break;
        default:
          throw malformed();
      }
      c += kCurveHead + count * sizeof(POINTFX);
    }
    // Where the last point is the start, this line has no length and adds nothing.
    builder.LineTo(start);
    at = end;
  }
  return builder.Finish();
}

}  // namespace ui::text
