/*
 * Builds and reads one tagged value of a component stream. A factory sets the tag and the member,
 * if any, that holds the content; the accessors check the tag before they return it and report a
 * mismatch as a StreamError with the value's offset. Bad factory arguments throw
 * std::invalid_argument instead.
 */
#include "ui/stream/FormValue.h"

#include <algorithm>
#include <stdexcept>

#include "ui/stream/StreamError.h"

namespace ui::stream {

// Chooses the tag for the caller; the overload below allows a wider one, as in int16(5).
FormValue FormValue::Integer(std::int32_t value) {
  return Integer(value, SmallestIntegerKind(value));
}

FormValue FormValue::Integer(std::int32_t value, ValueKind kind) {
  if (!IsIntegerKind(kind)) throw std::invalid_argument("FormValue::Integer: not an integer tag");
  // A value outside the tag's range is refused here rather than cut short later.
  if (!FitsIntegerKind(value, kind)) {
    throw std::invalid_argument("FormValue::Integer: " + std::to_string(value) + " does not fit " +
                                std::string(KindDescription(kind)));
  }
  FormValue v;
  v.kind_ = kind;
  v.integer_ = value;
  return v;
}

FormValue FormValue::Float(const Extended& value) {
  FormValue v;
  v.kind_ = ValueKind::Extended;
  v.extended_ = value;
  return v;
}

FormValue FormValue::String(std::string text) {
  FormValue v;
  v.kind_ = ValueKind::String;
  v.text_ = std::move(text);
  return v;
}

FormValue FormValue::Ident(std::string name) {
  FormValue v;
  v.kind_ = ValueKind::Ident;
  v.text_ = std::move(name);
  return v;
}

FormValue FormValue::Bool(bool value) {
  FormValue v;
  // The tag alone carries a Boolean; no other member is set.
  v.kind_ = value ? ValueKind::True : ValueKind::False;
  return v;
}

FormValue FormValue::Set(std::vector<std::string> elements) {
  FormValue v;
  v.kind_ = ValueKind::Set;
  v.set_ = std::move(elements);
  return v;
}

FormValue FormValue::Collection(std::vector<FormItem> items) {
  FormValue v;
  v.kind_ = ValueKind::Collection;
  v.items_ = std::move(items);
  return v;
}

std::int32_t FormValue::AsInteger() const {
  if (!IsIntegerKind(kind_)) ThrowMismatch("an integer");
  return integer_;
}

// Integers are accepted as well, but beyond 2^24 a float cannot hold each of them: 16777217
// becomes 16777216.
float FormValue::AsFloat() const {
  if (kind_ == ValueKind::Extended) return extended_.ToFloat();
  if (IsIntegerKind(kind_)) return static_cast<float>(integer_);
  ThrowMismatch("a float");
}

double FormValue::AsDouble() const {
  if (kind_ == ValueKind::Extended) return extended_.ToDouble();
  // Exact, since a double holds any 32-bit integer.
  if (IsIntegerKind(kind_)) return integer_;
  ThrowMismatch("a float");
}

const Extended& FormValue::AsExtended() const {
  // Integers are refused here, unlike in AsDouble, because the caller gets a reference to the
  // stored encoding itself.
  if (kind_ != ValueKind::Extended) ThrowMismatch("an extended float");
  return extended_;
}

const std::string& FormValue::AsString() const {
  // Strings and identifiers share text_, so only the tag keeps one from being read as the other.
  if (kind_ != ValueKind::String) ThrowMismatch("a string");
  return text_;
}

const std::string& FormValue::AsIdent() const {
  if (kind_ != ValueKind::Ident) ThrowMismatch("an identifier");
  return text_;
}

bool FormValue::AsBool() const {
  if (kind_ != ValueKind::False && kind_ != ValueKind::True) ThrowMismatch("a Boolean");
  return kind_ == ValueKind::True;
}

const std::vector<std::string>& FormValue::AsSet() const {
  if (kind_ != ValueKind::Set) ThrowMismatch("a set");
  return set_;
}

const std::vector<FormItem>& FormValue::Items() const {
  if (kind_ != ValueKind::Collection) ThrowMismatch("a collection");
  return items_;
}

// The factories above leave offset_ alone, so the error points at the right place only if whoever
// read the value has recorded its position.
void FormValue::ThrowMismatch(std::string_view expected) const {
  throw StreamError(offset_, "expected " + std::string(expected) + ", found " +
                                 std::string(KindDescription(kind_)));
}

// Returns the first exact match; the pointer leads into `properties` and lasts only until that
// vector reallocates or is destroyed.
const FormProperty* FormItem::FindProperty(std::string_view name) const {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [name](const FormProperty& p) { return p.name == name; });
  return it == properties.end() ? nullptr : &*it;
}

}  // namespace ui::stream
