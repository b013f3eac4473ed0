#pragma once
// Builds a component tree from its binary component stream through the reflection tables.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "ui/stream/FormFault.h"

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
  // When set, every fault is reported here and reading goes on past it, leaving out what it
  // cannot take: an object of an unknown class with everything it holds, a property, a value.
  // Values beyond their property's range are reported too, and stored (the setter clamps them or
  // keeps them, as at run time). When not set, the first fault that the reader refuses throws
  // StreamError, and a value beyond its range is stored unseen.
  TFaultSink report;
  // Called for every component created, with the object it was read from, once its properties
  // and children are read.
  std::function<void(const FormNode& node, TComponent& component)> created;
};

// The reader's words for an event bound to a handler that the form's class does not publish.
std::string UnknownHandlerMessage(std::string_view handler, std::string_view formClass);

// Reads the stream `bytes` into `root` (whose class must match the stream's root object): creates
// the child components depth-first in stored order, sets every stored property through its
// ordinary setter, binds events to the root's published methods, fills the root's published
// references, then tells every component that loading has ended (children before their parents,
// the root last). Throws StreamError naming the byte offset and what was expected on bad input,
// unless `options.report` takes the faults.
void LoadComponent(TComponent& root, std::span<const std::uint8_t> bytes,
                   const TLoadOptions& options = {});
// The same from a model already read (from a stream, or from form text by TextReader); errors name
// the offsets that the model carries.
void LoadComponent(TComponent& root, const FormNode& node, const TLoadOptions& options = {});

// Reads the form description embedded under the upper-cased class name of `root` ("TFORM1").
// Throws when there is none.
void ReadComponentResource(TComponent& root);

}  // namespace ui::stream
