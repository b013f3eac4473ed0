#pragma once
// TTrigger: a condition text "Name=Value;Name=Value" on Boolean properties of a control, such as
// "IsMouseOver=true". Read when assigned; tested whenever one of the named properties changes.

#include <string>
#include <string_view>
#include <vector>

#include "ui/rtti/ClassInfo.h"

namespace ui {

class TTrigger {
 public:
  // Reads `text` into conditions: split at ";" (reading stops at the first empty condition),
  // each into name and value at its first "="; no blank is removed. "True"/"False" in any case
  // are the Booleans, a number means false when zero, and any other value (also none) means
  // true. Throws std::invalid_argument, keeping the previous text, when the text names one
  // property twice (ASCII case ignored).
  void Assign(std::string_view text);
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }

  // Whether the text names `name`, ASCII case ignored, whether or not the name is valid.
  bool Mentions(std::string_view name) const;

  // Whether every condition holds for `instance`, tested in text order. Never holds for an empty
  // text, nor when a name is not a Boolean property of the instance's class.
  bool Holds(const TObject& instance);

  // The value rule on its own: the Boolean a condition's value text stands for.
  static bool ValueMeansTrue(std::string_view value);

  // A condition as the text writes it: a property's name and the value it must have.
  struct TWritten {
    std::string name;
    bool expected;
  };
  // The conditions read from the text, in text order; none for a text whose first condition is
  // empty (";IsMouseOver=true"), which never holds.
  const std::vector<TWritten>& Conditions() const { return written_; }
  // The property that a condition naming `name` tests on instances of `cls`: a Boolean property
  // that can be read. Null when there is none, and then the whole trigger never holds there.
  static const TPropInfo* ConditionProperty(const TClassInfo& cls, std::string_view name);

 private:
  struct Condition {
    const TPropInfo* property;
    bool expected;
  };
  void BuildConditions(const TClassInfo& cls);

  std::string text_;
  std::vector<TWritten> written_;
  // The name set, folded to lower case; compared against the lower-cased changed name.
  std::vector<std::string> lowerNames_;
  // Resolved for `conditionsClass_` (and classes derived from it) at the first test.
  std::vector<Condition> conditions_;
  const TClassInfo* conditionsClass_ = nullptr;
  bool conditionsValid_ = false;
};

}  // namespace ui
