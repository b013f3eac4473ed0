// UiFont on Linux: DejaVu Sans where fontconfig finds it, read with FreeType.

#include "ui/text/UiFont.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/text/freetype/FindFontFile.h"
#include "ui/text/freetype/FreeTypeFontFace.h"

namespace ui::text {

namespace {

constexpr const char* kUiFamily = "DejaVu Sans";

TFont OpenUiFont() {
  try {
    return TFont(std::make_unique<TFreeTypeFontFace>(FindFontFile(kUiFamily)));
  } catch (const std::runtime_error& e) {
    // Whatever went wrong (missing, incomplete, unreadable), the package puts it right.
    throw std::runtime_error(std::string(e.what()) + " (on Debian: fonts-dejavu-core)");
  }
}

}  // namespace

const TFont& UiFont() {
  // A static whose initialisation throws is initialised again at the next call.
  static const TFont font = OpenUiFont();
  return font;
}

}  // namespace ui::text
