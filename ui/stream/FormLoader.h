#pragma once
// Builds a component tree from its binary component stream through the reflection tables.

#include <cstdint>
#include <span>

namespace ui {
class TComponent;
}

namespace ui::stream {

// Reads the stream `bytes` into `root` (whose class must match the stream's root object): creates
// the child components depth-first in stored order, sets every stored property through its
// ordinary setter, binds events to the root's published methods, fills the root's published
// references, then tells every component that loading has ended (children before their parents,
// the root last). Throws StreamError naming the byte offset and what was expected on bad input.
void LoadComponent(TComponent& root, std::span<const std::uint8_t> bytes);

// Reads the form description embedded under the upper-cased class name of `root` ("TFORM1").
// Throws when there is none.
void ReadComponentResource(TComponent& root);

}  // namespace ui::stream
