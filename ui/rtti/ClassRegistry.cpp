/*
 * Keeps one table pointer per class name and routes the free functions to the current context's
 * registry; tables are not copied, so they must outlive it.
 */
#include "ui/rtti/ClassRegistry.h"

#include <cassert>

#include "ui/base/ContextSlot.h"
#include "ui/base/Text.h"

namespace ui {

void TClassRegistry::Register(const TClassInfo& cls) {
  for (const TClassInfo*& c : classes_)
    if (SameText(c->name, cls.name)) {
      // `c` refers to the slot itself, so with A, B registered, a new A takes the first place and
      // the order holds.
      c = &cls;
      return;
    }
  classes_.push_back(&cls);
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  for (const TClassInfo* c : classes_)
    if (SameText(c->name, name)) return c;
  return nullptr;
}

void RegisterClass(const TClassInfo& cls) {
  TClassRegistry* registry = TContextSlot<TClassRegistry>::Current();
  assert(registry && "classes are registered in a process context");
  registry->Register(cls);
}

const TClassInfo* FindClass(std::string_view className) {
  const TClassRegistry* registry = TContextSlot<TClassRegistry>::Current();
  return registry ? registry->Find(className) : nullptr;
}

// The span views the registry's own vector, so a later registration that makes it grow invalidates
// the span.
std::span<const TClassInfo* const> RegisteredClasses() {
  const TClassRegistry* registry = TContextSlot<TClassRegistry>::Current();
  return registry ? registry->Classes() : std::span<const TClassInfo* const>{};
}

}  // namespace ui
