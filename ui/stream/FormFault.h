#pragma once
// A fault found in a form while it is read and checked: where it stands (a byte offset of the
// stream or text it was read from) and what is wrong.

#include <cstddef>
#include <functional>
#include <string>

namespace ui::stream {

enum class TFaultLevel {
  // The form is wrong: the reader refuses it, or stores something the author cannot have meant
  // (a value beyond its property's range, a second component of one name).
  Error,
  // The reader takes it and it does nothing at run time (an animation path that names no
  // property, a trigger that never holds); the author most likely wants to hear of it.
  Warning,
};

struct TFormFault {
  TFaultLevel level = TFaultLevel::Error;
  std::size_t offset = 0;
  std::string message;
};

using TFaultSink = std::function<void(const TFormFault&)>;

}  // namespace ui::stream
