#pragma once
// Runs of 32-bit pixels set to one value, with the widest registers the processor has.

#include <cstddef>
#include <cstdint>

namespace ui::render {

// Sets the `count` pixels at `pixels` to `pixel`.
void FillRun(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel);

}  // namespace ui::render
