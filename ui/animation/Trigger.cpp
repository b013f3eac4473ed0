/*
 * Parses a semicolon-separated list of name=value conditions into expected booleans and tests
 * whether an object's properties meet all of them. Assign parses the text and drops whatever was
 * resolved for the previous one; the next Holds looks the names up in the instance's class and
 * keeps the properties found for later calls.
 */
#include "ui/animation/Trigger.h"

#include <charconv>
#include <stdexcept>

#include "ui/base/Text.h"

namespace ui {

bool TTrigger::ValueMeansTrue(std::string_view value) {
  if (SameText(value, "true")) return true;
  if (SameText(value, "false")) return false;
  // A number only when the whole value reads as one, in the plain decimal or exponent form: no
  // blanks, no sign "+", no trailing characters. A number too large or too small to hold is not
  // zero, so it means true like every value that is not a number.
  double number = 0;
  const char* last = value.data() + value.size();
  const auto [end, ec] = std::from_chars(value.data(), last, number);
  // "0", "0.0" and "-0" give false; "1x" stops before its end and an empty value fails to parse,
  // so both give true.
  if (ec == std::errc() && end == last) return number != 0;
  return true;
}

void TTrigger::Assign(std::string_view text) {
  std::vector<TWritten> written;
  std::vector<std::string> lowerNames;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view condition = rest.substr(0, semicolon);
    // An empty condition ends the parse: "a=1;;b=1" keeps only a, and a trailing semicolon adds
    // nothing.
    if (condition.empty()) break;
    rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
    const std::size_t equals = condition.find('=');
    const std::string_view name = condition.substr(0, equals);
    // Without "=" the value is empty, so a bare name expects true.
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : condition.substr(equals + 1);
    std::string lower = AsciiLowerCase(name);
    for (const std::string& seen : lowerNames)
      if (seen == lower)
        throw std::invalid_argument("Trigger \"" + std::string(text) +
                                    "\": duplicate property name \"" + std::string(name) + "\"");
    lowerNames.push_back(std::move(lower));
    written.push_back({std::string(name), ValueMeansTrue(value)});
  }
  // Members change only from here on, so a duplicate name throws with the previous trigger intact.
  text_ = text;
  written_ = std::move(written);
  lowerNames_ = std::move(lowerNames);
  conditions_.clear();
  conditionsClass_ = nullptr;
  conditionsValid_ = false;
}

bool TTrigger::Mentions(std::string_view name) const {
  for (const std::string& n : lowerNames_)
    if (SameText(n, name)) return true;
  return false;
}

const TPropInfo* TTrigger::ConditionProperty(const TClassInfo& cls, std::string_view name) {
  const TPropInfo* p = cls.FindProperty(name);
  return p && p->kind == TPropKind::Boolean && p->getOrdinal ? p : nullptr;
}

void TTrigger::BuildConditions(const TClassInfo& cls) {
  conditions_.clear();
  conditionsClass_ = &cls;
  conditionsValid_ = false;
  for (const TWritten& w : written_) {
    const TPropInfo* p = ConditionProperty(cls, w.name);
    // One name without a readable Boolean property invalidates the whole list, not just its own
    // condition.
    if (!p) {
      conditions_.clear();
      return;
    }
    conditions_.push_back({p, w.expected});
  }
  conditionsValid_ = true;
}

bool TTrigger::Holds(const TObject& instance) {
  // Without this, an empty trigger would pass the loop below and hold for everything.
  if (written_.empty()) return false;
  const TClassInfo& cls = instance.ClassType();
  // Alternating between unrelated classes resolves the names again at each switch.
  if (!conditionsClass_ || !cls.InheritsFrom(*conditionsClass_)) BuildConditions(cls);
  if (!conditionsValid_) return false;
  // Any nonzero ordinal counts as true, so both sides compare as booleans.
  for (const Condition& c : conditions_)
    if ((c.property->getOrdinal(instance) != 0) != c.expected) return false;
  return true;
}

}  // namespace ui
