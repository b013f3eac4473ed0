#pragma once
// Named byte blobs embedded into the program at build time (the form description, the icon).
// Generated sources register them at static initialisation; start-up looks them up by name.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

// Registers `bytes` under `name`; a later registration of the same name replaces the earlier one
// (tests use this to feed a corrupt form through the real start-up path).
void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes);
// The bytes registered under `name`, or an empty span when there are none.
std::span<const std::uint8_t> FindResource(std::string_view name);
// Whether anything is registered under `name`.
bool HasResource(std::string_view name);

struct ResourceRegistration {
  ResourceRegistration(std::string_view name, const unsigned char* data, std::size_t size) {
    RegisterResource(name, {reinterpret_cast<const std::uint8_t*>(data), size});
  }
};

}  // namespace ui
