#pragma once
// A tagged value of the component stream, and the property and collection item that hold values.
// The three live together because they nest into each other.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stream/Extended.h"
#include "ui/stream/StreamFormat.h"

namespace ui::stream {

struct FormItem;

class FormValue {
 public:
  // The 8-bit integer 0.
  FormValue() = default;

  // With the smallest integer tag that holds `value`.
  static FormValue Integer(std::int32_t value);
  // With the integer tag `kind`; throws std::invalid_argument when `kind` is no integer tag or
  // `value` does not fit it.
  static FormValue Integer(std::int32_t value, ValueKind kind);
  static FormValue Float(const Extended& value);
  static FormValue String(std::string text);
  static FormValue Ident(std::string name);
  static FormValue Bool(bool value);
  static FormValue Set(std::vector<std::string> elements);
  static FormValue Collection(std::vector<FormItem> items);

  ValueKind Kind() const { return kind_; }
  // Where the value starts in the stream (its tag) or text it was read from; 0 when it was built
  // otherwise.
  std::size_t Offset() const { return offset_; }
  void SetOffset(std::size_t offset) { offset_ = offset; }

  // Each accessor throws StreamError at Offset() when the value is of another kind.
  std::int32_t AsInteger() const;
  // Extended values round to the nearest float; integers convert.
  float AsFloat() const;
  double AsDouble() const;
  const Extended& AsExtended() const;
  const std::string& AsString() const;
  const std::string& AsIdent() const;
  bool AsBool() const;
  const std::vector<std::string>& AsSet() const;
  const std::vector<FormItem>& Items() const;

 private:
  [[noreturn]] void ThrowMismatch(std::string_view expected) const;

  ValueKind kind_ = ValueKind::Int8;
  std::int32_t integer_ = 0;
  Extended extended_;
  std::string text_;              // String and Ident
  std::vector<std::string> set_;  // Set
  std::vector<FormItem> items_;   // Collection
  std::size_t offset_ = 0;
};

struct FormProperty {
  std::string name;  // a dotted path for a property of a sub-object, "Fill.Gradient.Points"
  FormValue value;
  std::size_t offset = 0;  // where the name starts
};

// One item of a collection value: its properties in stored order.
struct FormItem {
  std::vector<FormProperty> properties;
  std::size_t offset = 0;  // where the item tag starts

  // The first property named exactly `name`, or nullptr.
  const FormProperty* FindProperty(std::string_view name) const;
};

}  // namespace ui::stream
