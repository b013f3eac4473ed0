#pragma once
// Exceptions of the work a window procedure does. None may unwind through the system's frames
// between DispatchMessageW (or the API call that sent the message) and the window procedure: the
// procedure keeps the first and returns, and the code that called into the system throws it once
// the call has returned, as if the work had been done there.

#include <exception>
#include <utility>

namespace ui::win32 {

class TDispatchErrors {
 public:
  // Keeps `error` unless one is kept already: what followed the first failure may be its
  // consequence.
  void Keep(std::exception_ptr error) {
    if (!first_) first_ = std::move(error);
  }
  bool Pending() const { return static_cast<bool>(first_); }
  // Throws the kept exception, if any, and forgets it.
  void Rethrow() {
    if (std::exception_ptr error = std::exchange(first_, nullptr)) std::rethrow_exception(error);
  }

 private:
  std::exception_ptr first_;
};

}  // namespace ui::win32
