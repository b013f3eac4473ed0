#pragma once
// Builds a component tree from its binary component stream through the reflection tables.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace ui {
class TComponent;
}

namespace ui::stream {

struct FormNode;

struct TLoadOptions {
  // Called for every event whose handler the root's class does not publish, which then stays
  // unbound, instead of failing the load: for tools that show forms without their code.
  // `offset`: where the handler's name stands.
  std::function<void(std::string_view component, std::string_view event, std::string_view handler,
                     std::size_t offset)>
      unboundHandler;
};

// Reads the stream `bytes` into `root` (whose class must match the stream's root object): creates
// the child components depth-first in stored order, sets every stored property through its
// ordinary setter, binds events to the root's published methods, fills the root's published
// references, then tells every component that loading has ended (children before their parents,
// the root last). Throws StreamError naming the byte offset and what was expected on bad input.
void LoadComponent(TComponent& root, std::span<const std::uint8_t> bytes,
                   const TLoadOptions& options = {});
// The same from a model already read (from a stream, or from form text by TextReader); errors name
// the offsets that the model carries.
void LoadComponent(TComponent& root, const FormNode& node, const TLoadOptions& options = {});

// Reads the form description embedded under the upper-cased class name of `root` ("TFORM1").
// Throws when there is none.
void ReadComponentResource(TComponent& root);

}  // namespace ui::stream
