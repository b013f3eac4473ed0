#pragma once
// Resources that the system keeps in the program's own image: on Windows, the RCDATA resources
// of the executable (the form description "TFORM1", the user-interface font), read through the
// system's resource functions; elsewhere there are none, and generated sources register the
// embedded bytes instead (ui/base/Resources.h).

#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

// The bytes of the program's RCDATA resource `name` (compared case-insensitively, as the system
// does), which stay mapped for the life of the process; empty when there is none, or on a system
// without them. `name` is ASCII.
std::span<const std::uint8_t> FindModuleResource(std::string_view name);

}  // namespace ui
