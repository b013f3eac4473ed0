#pragma once
// Reflection: one static table per class naming its published properties with their kinds and
// typed accessors that go through the ordinary setters. The same tables serve the stream reader
// (dotted names), animation paths ("stroke.color") and trigger conditions ("IsMouseOver").
//
// Tables are plain data built with the small templates of PropInfo.h; every class chains to its
// parent's table, and lookups compare names without regard to ASCII letter case.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ui/rtti/Object.h"

namespace ui {

class TComponent;
using TNotifyEvent = std::function<void(TObject* sender)>;

// Raises `event`, if bound, through a copy: the handler may destroy the component that holds it,
// and the handler with it, while it runs.
inline void Raise(const TNotifyEvent& event, TObject* sender) {
  if (!event) return;
  const TNotifyEvent handler = event;
  handler(sender);
}

enum class TPropKind {
  Float,
  Color,
  Boolean,
  Integer,
  Enumeration,
  Set,
  String,
  Object,
  Collection,
  Event
};

// Names of the values of an enumeration, in ordinal order; also the elements of a set type.
// A value an enumeration names that the platform does not take, and why: the form reader refuses
// it with the reason, and the reference leaves it out.
struct TRefusedValue {
  int ordinal;
  std::string_view reason;
};

struct TEnumInfo {
  std::string_view typeName;
  std::span<const std::string_view> names;
  std::span<const TRefusedValue> refused = {};
  // The ordinal of `name` (ASCII case ignored), or -1.
  int Find(std::string_view name) const;
  // Why the value of `ordinal` is refused, or nothing when it is taken.
  std::string_view RefusalOf(int ordinal) const;
};

struct TPropInfo {
  constexpr TPropInfo(std::string_view n, TPropKind k, const TEnumInfo* e = nullptr)
      : name(n), kind(k), enumInfo(e) {}
  std::string_view name;
  TPropKind kind;
  const TEnumInfo* enumInfo = nullptr;  // Enumeration and Set
  float (*getFloat)(const TObject&) = nullptr;
  void (*setFloat)(TObject&, float) = nullptr;
  // Boolean (0/1), Integer, Enumeration (ordinal), Set (bit i = element i), Color.
  std::int64_t (*getOrdinal)(const TObject&) = nullptr;
  void (*setOrdinal)(TObject&, std::int64_t) = nullptr;
  std::string (*getString)(const TObject&) = nullptr;
  void (*setString)(TObject&, std::string_view) = nullptr;
  TObject* (*getObject)(TObject&) = nullptr;  // Object and Collection
  void (*setEvent)(TObject&, TNotifyEvent) = nullptr;
  // The values a form may store in a Float or Integer property. A setter may take values beyond
  // them (an animation that overshoots, a stream of an older build): it clamps or keeps them as
  // it always has; the form compiler refuses them in a form.
  double minimum = -std::numeric_limits<double>::infinity();
  double maximum = std::numeric_limits<double>::infinity();

  // The same row with the values a form may store limited to `low` ... `high`.
  constexpr TPropInfo Range(double low,
                            double high = std::numeric_limits<double>::infinity()) const {
    TPropInfo p = *this;
    p.minimum = low;
    p.maximum = high;
    return p;
  }
  bool HasRange() const {
    return minimum != -std::numeric_limits<double>::infinity() ||
           maximum != std::numeric_limits<double>::infinity();
  }
  // Whether a form may store `value`; a value that is not a number is out of every range.
  bool InRange(double value) const { return !HasRange() || (value >= minimum && value <= maximum); }
  // The range in words, "from 0 to 1" or "at least 0"; empty without one.
  std::string RangeText() const;

  // Ordinal properties are the ones a colour animation may write.
  bool IsOrdinal() const {
    return kind == TPropKind::Color || kind == TPropKind::Boolean || kind == TPropKind::Integer ||
           kind == TPropKind::Enumeration || kind == TPropKind::Set;
  }
  bool IsReadOnly() const { return !setFloat && !setOrdinal && !setString && !setEvent; }
};

// A published method that events can be bound to by name (the form's handlers).
struct TMethodInfo {
  std::string_view name;
  void (*invoke)(TObject& self, TObject* sender);
};

// A published reference of a form to one of its components, filled when the form is read.
struct TFieldInfo {
  std::string_view name;
  // Stores `component` when it is of the field's class; returns false (and stores nothing) when
  // not.
  bool (*assign)(TObject& self, TComponent* component);
};

struct TClassInfo {
  TClassInfo(std::string_view n, const TClassInfo* p = nullptr,
             std::span<const TPropInfo> props = {},
             std::unique_ptr<TComponent> (*factory)() = nullptr,
             std::span<const TMethodInfo> meths = {}, std::span<const TFieldInfo> flds = {})
      : name(n), parent(p), properties(props), create(factory), methods(meths), fields(flds) {}
  std::string_view name;
  const TClassInfo* parent = nullptr;
  std::span<const TPropInfo> properties;
  // Creates a component of this class; null for classes that cannot be created by name.
  std::unique_ptr<TComponent> (*create)() = nullptr;
  std::span<const TMethodInfo> methods;
  std::span<const TFieldInfo> fields;

  // Lookups search this class, then its ancestors; names compare with ASCII case ignored.
  const TPropInfo* FindProperty(std::string_view name) const;
  const TMethodInfo* FindMethod(std::string_view name) const;
  const TFieldInfo* FindField(std::string_view name) const;
  bool InheritsFrom(const TClassInfo& other) const;
};

// The class registry of the current process context (ui/rtti/ClassRegistry.h): the component
// classes that the stream reader can create by name. Outside a context nothing is registered.
void RegisterClass(const TClassInfo& cls);
const TClassInfo* FindClass(std::string_view name);
// Every registered class, in order of first registration.
std::span<const TClassInfo* const> RegisteredClasses();

}  // namespace ui
