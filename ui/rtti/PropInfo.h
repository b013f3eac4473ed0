#pragma once
// Small templates that turn getter/setter member functions into property table rows, so a class
// table reads as a list of names next to the functions that already own the invariants.

#include <type_traits>

#include "ui/rtti/ClassInfo.h"

namespace ui::rtti {

template <class M>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)() const> {
  using Class = C;
  using Result = std::remove_cvref_t<R>;
};
template <class C, class R>
struct MemberOf<R (C::*)()> {
  using Class = C;
  using Result = std::remove_cvref_t<R>;
};

template <auto G>
using ClassOf = typename MemberOf<decltype(G)>::Class;

template <auto Getter, auto Setter>
constexpr TPropInfo Float(std::string_view name) {
  using C = ClassOf<Getter>;
  TPropInfo p{name, TPropKind::Float};
  p.getFloat = [](const TObject& o) -> float { return (static_cast<const C&>(o).*Getter)(); };
  p.setFloat = [](TObject& o, float v) { (static_cast<C&>(o).*Setter)(v); };
  return p;
}

// An ordinal property (Boolean, Integer, Color, Enumeration or Set) whose C++ type converts to
// and from a 64-bit integer with static_cast. `Setter` may be nullptr for a read-only property.
template <auto Getter, auto Setter>
constexpr TPropInfo Ordinal(std::string_view name, TPropKind kind,
                            const TEnumInfo* enumInfo = nullptr) {
  using C = ClassOf<Getter>;
  using V = typename MemberOf<decltype(Getter)>::Result;
  TPropInfo p{name, kind, enumInfo};
  p.getOrdinal = [](const TObject& o) -> std::int64_t {
    return static_cast<std::int64_t>((static_cast<const C&>(o).*Getter)());
  };
  if constexpr (!std::is_null_pointer_v<decltype(Setter)>)
    p.setOrdinal = [](TObject& o, std::int64_t v) {
      (static_cast<C&>(o).*Setter)(static_cast<V>(v));
    };
  return p;
}

template <auto Getter, auto Setter>
constexpr TPropInfo Boolean(std::string_view name) {
  return Ordinal<Getter, Setter>(name, TPropKind::Boolean);
}
template <auto Getter, auto Setter>
constexpr TPropInfo Integer(std::string_view name) {
  return Ordinal<Getter, Setter>(name, TPropKind::Integer);
}
template <auto Getter, auto Setter>
constexpr TPropInfo Color(std::string_view name) {
  return Ordinal<Getter, Setter>(name, TPropKind::Color);
}
template <auto Getter, auto Setter>
constexpr TPropInfo Enumeration(std::string_view name, const TEnumInfo& info) {
  return Ordinal<Getter, Setter>(name, TPropKind::Enumeration, &info);
}
template <auto Getter, auto Setter>
constexpr TPropInfo Set(std::string_view name, const TEnumInfo& info) {
  return Ordinal<Getter, Setter>(name, TPropKind::Set, &info);
}

template <auto Getter, auto Setter>
constexpr TPropInfo String(std::string_view name) {
  using C = ClassOf<Getter>;
  TPropInfo p{name, TPropKind::String};
  p.getString = [](const TObject& o) -> std::string {
    return std::string((static_cast<const C&>(o).*Getter)());
  };
  p.setString = [](TObject& o, std::string_view v) { (static_cast<C&>(o).*Setter)(v); };
  return p;
}

// A sub-object reached by name (`Fill`, `Position`); `Getter` returns a reference to it.
template <auto Getter>
constexpr TPropInfo Object(std::string_view name, TPropKind kind = TPropKind::Object) {
  using C = ClassOf<Getter>;
  TPropInfo p{name, kind};
  p.getObject = [](TObject& o) -> TObject* { return &(static_cast<C&>(o).*Getter)(); };
  return p;
}

template <auto Setter, class C>
constexpr TPropInfo Event(std::string_view name) {
  TPropInfo p{name, TPropKind::Event};
  p.setEvent = [](TObject& o, TNotifyEvent e) { (static_cast<C&>(o).*Setter)(std::move(e)); };
  return p;
}

template <class C, void (C::*M)(TObject*)>
constexpr TMethodInfo Method(std::string_view name) {
  return {name, [](TObject& self, TObject* sender) { (static_cast<C&>(self).*M)(sender); }};
}

template <class C, class F, F* C::*Field>
constexpr TFieldInfo FieldRef(std::string_view name) {
  return {name, [](TObject& self, TComponent* component) {
            auto* typed = dynamic_cast<F*>(component);
            if (!typed) return false;
            static_cast<C&>(self).*Field = typed;
            return true;
          }};
}

}  // namespace ui::rtti
