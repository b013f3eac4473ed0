#include "ui/text/freetype/FindFontFile.h"

#include <memory>
#include <new>
#include <stdexcept>

#include <fontconfig/fontconfig.h>

#include "ui/base/Text.h"

namespace ui::text {

namespace {

struct TPatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternRelease>;

// Family names as fontconfig matches them: blanks do not count, nor the case of ASCII letters.
std::string FamilyKey(std::string_view family) {
  std::string key;
  for (const char c : family)
    if (c != ' ') key.push_back(AsciiLower(c));
  return key;
}

bool HasFamily(FcPattern* font, std::string_view family) {
  const std::string wanted = FamilyKey(family);
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FamilyKey(reinterpret_cast<const char*>(name)) == wanted) return true;
  return false;
}

// Whether the font's value of `object` (a number, or a range for a variable font) takes in
// `wanted`; a font that does not say is taken at its word.
bool Covers(FcPattern* font, const char* object, double wanted) {
  FcValue value;
  if (FcPatternGet(font, object, 0, &value) != FcResultMatch) return true;
  switch (value.type) {
    case FcTypeInteger:
      return value.u.i == wanted;
    case FcTypeDouble:
      return value.u.d == wanted;
    case FcTypeRange: {
      double begin = 0, end = 0;
      return FcRangeGetDouble(value.u.r, &begin, &end) && begin <= wanted && wanted <= end;
    }
    default:
      return true;
  }
}

}  // namespace

std::string FindFontFile(std::string_view family) {
  const std::string name(family);
  // Messages show a NUL as \0: the text of an exception ends at the first one.
  std::string quoted = "font \"";
  for (const char c : name) {
    if (c == '\0')
      quoted += "\\0";
    else
      quoted += c;
  }
  quoted += '"';
  if (FamilyKey(name).empty()) throw std::runtime_error("a font family name cannot be blank");
  if (name.find('\0') != std::string::npos)
    throw std::runtime_error(quoted + " cannot be looked up: its name holds a NUL character");

  const TPattern pattern(FcPatternCreate());
  if (!pattern) throw std::bad_alloc();
  if (!FcPatternAddString(pattern.get(), FC_FAMILY,
                          reinterpret_cast<const FcChar8*>(name.c_str())) ||
      !FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) ||
      !FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN) ||
      !FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue))
    throw std::bad_alloc();
  // The null configuration is fontconfig's current one, which it reads at its first use.
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
    throw std::runtime_error("cannot look up " + quoted +
                             ": the font configuration cannot be read");
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  const TPattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || !HasFamily(match.get(), name))
    throw std::runtime_error(quoted + " is not installed");
  if (!Covers(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) ||
      !Covers(match.get(), FC_SLANT, FC_SLANT_ROMAN))
    throw std::runtime_error(quoted + " is installed without its regular upright face");

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file || !*file)
    throw std::runtime_error(quoted + " is installed, but fontconfig gives no file for it");
  const std::string path(reinterpret_cast<const char*>(file));
  // The faces open the first face of a file; a later face of a collection would be another font.
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch && index != 0)
    throw std::runtime_error(quoted + " is installed only as face " + std::to_string(index) +
                             " of the collection " + path + ", which cannot be opened");
  return path;
}

}  // namespace ui::text
