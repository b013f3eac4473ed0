// The build without the reference renderer: nothing draws with the reference library, and asking
// for it is a bad setting like any other.

#include "ui/render/ReferenceRenderer.h"

namespace ui::render {

bool HasReferenceRenderer() {
  return false;
}

std::unique_ptr<TRenderer> MakeReferenceRenderer() {
  return nullptr;
}

}  // namespace ui::render
