/*
 * Gives a viewed form the class table for the name its text uses: ClassNamed searches a
 * process-wide list and adds a table at a name's first use, so forms with equal names share one
 * and class_ stays valid.
 */
#include "ViewedForm.h"

#include <deque>
#include <memory>
#include <string>

#include "ui/base/Text.h"

namespace view {
namespace {

struct TNamedClass {
  explicit TNamedClass(std::string_view n) : name(n), info(name, &ui::TForm::StaticClass()) {}
  std::string name;
  ui::TClassInfo info;  // refers to `name`, so the pair never moves
};

const ui::TClassInfo& ClassNamed(std::string_view name) {
  static std::deque<std::unique_ptr<TNamedClass>> classes;
  for (const auto& c : classes)
    if (c->name == name) return c->info;
  return classes.emplace_back(std::make_unique<TNamedClass>(name))->info;
}

}  // namespace

TViewedForm::TViewedForm() : class_(&ClassNamed("TForm")) {}

void TViewedForm::SetClassName(std::string_view name) {
  class_ = &ClassNamed(name);
}

}  // namespace view
