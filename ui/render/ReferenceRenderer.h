#pragma once
// The reference renderer, which tests compare the fast one against: it is built only where the
// drawing library it stands on is there (the configure option BRINDLOW_REFERENCE_RENDERER).

#include <memory>

#include "ui/render/Renderer.h"

namespace ui::render {

// Whether this build has the reference renderer.
bool HasReferenceRenderer();

// A new reference renderer; null where the build has none.
std::unique_ptr<TRenderer> MakeReferenceRenderer();

}  // namespace ui::render
