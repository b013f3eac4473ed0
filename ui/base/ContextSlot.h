#pragma once
// Process-wide state (the platform, the posted calls, the class and resource registries, the
// remembered pointer, the animation timer, the application object) belongs to one process context
// (ui/application/ProcessContext.h), which starts and ends all of it. The layers below that context
// cannot name it without an upward include, so each reaches its own part through the slot of the
// part's type, which the context fills for exactly as long as it lives.
//
// One context at a time, on the GUI thread: the slots hold no state of their own beyond that
// binding, and a fresh context finds nothing of an earlier one.

#include <cassert>

namespace ui {

template <class T>
class TContextSlot {
 public:
  // The part of the living context, or null when none lives (or it has no part of this type).
  static T* Current() { return bound_; }

  // Binds `part` (null binds nothing) until this object goes.
  explicit TContextSlot(T* part) {
    assert(!bound_ && "one process context at a time");
    bound_ = part;
  }
  ~TContextSlot() { bound_ = nullptr; }
  TContextSlot(const TContextSlot&) = delete;
  TContextSlot& operator=(const TContextSlot&) = delete;

 private:
  static inline T* bound_ = nullptr;
};

}  // namespace ui
