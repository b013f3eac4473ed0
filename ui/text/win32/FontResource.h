#pragma once
// A font file carried in a module's resources (RCDATA), as the Windows build embeds DejaVu Sans.

#include <cstdint>
#include <span>
#include <string_view>

struct HINSTANCE__;

namespace ui::text {

// The bytes of the RCDATA resource `name` of `module` (an executable or library loaded in this
// process), valid as long as the module stays loaded. Throws std::runtime_error naming the
// resource and the module's file when the module has no such resource or it cannot be read.
std::span<const std::uint8_t> FindFontResource(HINSTANCE__* module, std::wstring_view name);

}  // namespace ui::text
