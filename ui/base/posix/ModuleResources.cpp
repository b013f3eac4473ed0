#include "ui/base/ModuleResources.h"

namespace ui {

// An ELF image has no resource section: what a program embeds, generated sources register.
std::span<const std::uint8_t> FindModuleResource(std::string_view) {
  return {};
}

}  // namespace ui
