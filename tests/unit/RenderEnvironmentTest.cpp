// Which renderer the environment chooses, and what it refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Environment.h"
#include "ui/render/ReferenceRenderer.h"
#include "ui/render/Renderer.h"

namespace ui::test {
namespace {

using render::TRendererKind;

TEST(RenderEnvironmentTest, TheEnvironmentChoosesTheRenderer) {
  struct Case {
    const char* value;  // null: unset
    bool valid;
    TRendererKind kind;
  };
  const Case cases[] = {
      {nullptr, true, TRendererKind::Fast},
      {"", true, TRendererKind::Fast},
      {"fast", true, TRendererKind::Fast},
      // Only where the build has the reference renderer; elsewhere a bad setting like any other.
      {"cairo", render::HasReferenceRenderer(), TRendererKind::Cairo},
      {"Cairo", false, TRendererKind::Fast},
      {"gl", false, TRendererKind::Fast}};
  const char* before = std::getenv("BRINDLOW_RENDER");
  const std::string saved = before ? before : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    testing_support::SetEnvironment("BRINDLOW_RENDER", c.value);
    if (c.valid)
      EXPECT_EQ(render::RendererKindFromEnvironment(), c.kind);
    else
      EXPECT_THROW(render::RendererKindFromEnvironment(), std::runtime_error);
  }
  testing_support::SetEnvironment("BRINDLOW_RENDER", before ? saved.c_str() : nullptr);
}

}  // namespace
}  // namespace ui::test
