// UiFont on Windows: DejaVu Sans as the program carries it, the RCDATA resource BRINDLOW_UI_FONT
// of the executable, registered for this process alone and read through GDI.

#include "ui/text/UiFont.h"

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/text/win32/FontResource.h"
#include "ui/text/win32/GdiFontFace.h"

namespace ui::text {

namespace {

constexpr const char* kUiFamily = "DejaVu Sans";
constexpr const wchar_t* kUiFontResource = L"BRINDLOW_UI_FONT";

std::unique_ptr<TFont>& Open() {
  static std::unique_ptr<TFont> font;
  return font;
}

}  // namespace

const TFont& UiFont() {
  std::unique_ptr<TFont>& font = Open();
  if (!font) {
    try {
      // The executable's own resources, wherever this code is linked.
      const auto file = FindFontResource(GetModuleHandleW(nullptr), kUiFontResource);
      font = std::make_unique<TFont>(std::make_unique<TGdiFontFace>(file, kUiFamily));
    } catch (const std::runtime_error& e) {
      // The font is part of the program: without it, the program was built or copied wrongly.
      throw std::runtime_error("the user-interface font \"" + std::string(kUiFamily) +
                               "\" cannot be had: " + e.what() +
                               " (the program is incomplete; build or install it again)");
    }
  }
  return *font;
}

// Nothing to start early here. On Linux the font configuration reads its caches before the font's
// file is known, which a thread can do while the window system starts; here the file is in the
// executable's image and registering it takes well under a millisecond. The rest is GDI's font
// mapper starting, which making the window does as well (under Wine the first font costs about
// 25 ms before any window and about 1 ms after one), and the device context that reads the glyphs
// is kept for the GUI thread that uses it.
void PreloadUiFont() {}

}  // namespace ui::text
