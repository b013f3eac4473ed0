/*
 * Forms take their class table from a process-wide list searched by name, so equal names share one
 * table.
 */
#include "ui/stream/NamedForm.h"

#include <deque>
#include <memory>
#include <string>

namespace ui::stream {
namespace {

struct TNamedClass {
  // Members initialise in declaration order, so `name` exists before `info` takes it.
  explicit TNamedClass(std::string_view n) : name(n), info(name, &TForm::StaticClass()) {}
  std::string name;
  TClassInfo info;  // refers to `name`, so the pair never moves
};

const TClassInfo& ClassNamed(std::string_view name) {
  // Held by pointer, so entries keep their addresses.
  static std::deque<std::unique_ptr<TNamedClass>> classes;
  for (const auto& c : classes)
    if (c->name == name) return c->info;
  return classes.emplace_back(std::make_unique<TNamedClass>(name))->info;
}

}  // namespace

TNamedForm::TNamedForm() : class_(&ClassNamed("TForm")) {}

void TNamedForm::SetClassName(std::string_view name) {
  class_ = &ClassNamed(name);
}

}  // namespace ui::stream
