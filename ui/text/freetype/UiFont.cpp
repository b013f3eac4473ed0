// UiFont on Linux: DejaVu Sans where fontconfig finds it, read with FreeType.

#include "ui/text/UiFont.h"

#include <future>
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

// The font once open, and the opening under way on another thread, if any.
struct TUiFont {
  std::unique_ptr<TFont> open;
  std::future<std::unique_ptr<TFont>> opening;
};

TUiFont& State() {
  static TUiFont state;
  return state;
}

}  // namespace

const TFont& UiFont() {
  TUiFont& state = State();
  if (!state.open) {
    if (state.opening.valid()) {
      // Taken out first: should the opening have failed, the next call tries again here.
      std::future<std::unique_ptr<TFont>> opening = std::move(state.opening);
      state.open = opening.get();
    } else {
      state.open = std::make_unique<TFont>(OpenUiFont());
    }
  }
  return *state.open;
}

void PreloadUiFont() {
  TUiFont& state = State();
  if (state.open || state.opening.valid()) return;
  // Font configuration reads its caches and settings first (several milliseconds), which can
  // happen while the window system starts.
  state.opening =
      std::async(std::launch::async, [] { return std::make_unique<TFont>(OpenUiFont()); });
}

}  // namespace ui::text
