#pragma once
// Checks a form against the class tables while it is read: everything the reader refuses, and
// what it takes but the author cannot have meant. One check for every reader of form text: the
// form compiler, the viewer, and through the loader's own words the program's reader too.
//
// Errors: a root that is no form, an unknown class, property, enumeration value or handler, a
// value of the wrong kind or beyond its property's range, a value a setter refuses, two components
// of one name. Warnings (the form works, but a part of it does nothing): an animation path that
// names no property its animation writes, a trigger that names no Boolean property of the
// animation's parent or can never start it, a handler of the form's class that no event names.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stream/FormFault.h"
#include "ui/stream/FormNode.h"

namespace ui {
class TComponent;
}

namespace ui::stream {

struct TCheckOptions {
  // The handlers that the form's class publishes, when they are known (the build names them to
  // the form compiler), for a root whose class publishes none of its own (a TNamedForm). An event
  // bound to another name is an error, and a handler that no event names a warning. When not
  // known, events are not checked against handlers.
  std::optional<std::vector<std::string>> handlers;
  // Called for every event whose handler is not known, when neither `handlers` nor the root's
  // class names any (the viewer lists them); the event stays unbound. `offset`: where the
  // handler's name stands.
  std::function<void(std::string_view component, std::string_view event, std::string_view handler,
                     std::size_t offset)>
      unboundHandler;
};

// Reads `node` into `root` as LoadComponent does, reporting every fault to `report` (not in order
// of offset) and reading on past it; a root that is no form is reported and nothing is read.
void LoadChecked(TComponent& root, const FormNode& node, const TCheckOptions& options,
                 const TFaultSink& report);

// Checks a form without its program, in the running process context: reads it into a form of its
// root's class name (TNamedForm), which is then destroyed. Every fault, in order of offset.
std::vector<TFormFault> CheckForm(const FormNode& node, const TCheckOptions& options = {});

}  // namespace ui::stream
