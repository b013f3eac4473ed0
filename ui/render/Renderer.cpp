/*
 * Chooses and makes the renderer that the process draws through. DefaultRenderer asks
 * RendererKindFromEnvironment for the kind and hands it to MakeRenderer, so a bad setting, or a
 * reference renderer that the build lacks, ends in an exception instead of a quiet switch to the
 * fast one.
 */
#include "ui/render/Renderer.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ui/render/FastRenderer.h"
#include "ui/render/ReferenceRenderer.h"

namespace ui::render {

std::unique_ptr<TRenderer> MakeRenderer(TRendererKind kind) {
  if (kind != TRendererKind::Cairo) return std::make_unique<TFastRenderer>();
  std::unique_ptr<TRenderer> reference = MakeReferenceRenderer();
  if (!reference) throw std::logic_error("this build has no reference renderer");
  return reference;
}

TRendererKind RendererKindFromEnvironment() {
  const char* value = std::getenv("BRINDLOW_RENDER");
  const std::string_view name = value ? value : "";
  if (name.empty() || name == "fast") return TRendererKind::Fast;
  if (name == "cairo") {
    if (!HasReferenceRenderer())
      throw std::runtime_error(
          "BRINDLOW_RENDER is \"cairo\", but this build has no reference renderer (configured "
          "with BRINDLOW_REFERENCE_RENDERER=OFF)");
    return TRendererKind::Cairo;
  }
  throw std::runtime_error("BRINDLOW_RENDER must be \"fast\" or \"cairo\", not \"" +
                           std::string(name) + "\"");
}

TRenderer& DefaultRenderer() {
  // Should the initializer throw, the static stays unmade, and the next call reads the environment
  // again.
  static const std::unique_ptr<TRenderer> renderer = MakeRenderer(RendererKindFromEnvironment());
  return *renderer;
}

void CheckOutlineKind(const TOutline& outline) {
  // Without a default label a compiler can warn of an enumerator left out here; other values fall
  // through to the throw.
  switch (outline.Kind()) {
    case TOutline::TKind::Box:
    case TOutline::TKind::Ellipse:
    case TOutline::TKind::Path:
      return;
  }
  throw std::logic_error("No renderer can draw an outline of kind " +
                         std::to_string(int(outline.Kind())));
}

}  // namespace ui::render
