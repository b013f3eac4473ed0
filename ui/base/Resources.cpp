#include "ui/base/Resources.h"

#include <cassert>

#include "ui/base/ContextSlot.h"
#include "ui/base/ModuleResources.h"

namespace ui {
namespace {
using TTable = std::map<std::string, std::span<const std::uint8_t>, std::less<>>;

// Part of the program's image rather than of any process: filled by static initialisers from
// constant data and never changed after. A function-local map, so that registrations from other
// translation units' static initialisers never run before it exists.
TTable& Embedded() {
  static TTable table;
  return table;
}

// What the system's resource functions found in the program's image, looked up once per name.
TTable& FoundInModule() {
  static TTable table;
  return table;
}

const std::span<const std::uint8_t>* FindEmbedded(std::string_view name) {
  if (auto it = Embedded().find(name); it != Embedded().end()) return &it->second;
  if (auto it = FoundInModule().find(name); it != FoundInModule().end()) return &it->second;
  const std::span<const std::uint8_t> bytes = FindModuleResource(name);
  if (bytes.empty()) return nullptr;
  return &FoundInModule().emplace(std::string(name), bytes).first->second;
}
}  // namespace

void RegisterEmbeddedResource(std::string_view name, std::span<const std::uint8_t> bytes) {
  Embedded()[std::string(name)] = bytes;
}

void TResourceRegistry::Register(std::string_view name, std::span<const std::uint8_t> bytes) {
  own_[std::string(name)] = bytes;
}

const std::span<const std::uint8_t>* TResourceRegistry::Find(std::string_view name) const {
  if (auto it = own_.find(name); it != own_.end()) return &it->second;
  return FindEmbedded(name);
}

void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes) {
  TResourceRegistry* registry = TContextSlot<TResourceRegistry>::Current();
  assert(registry && "resources are registered in a process context");
  registry->Register(name, bytes);
}

namespace {
// Outside a context only the embedded resources exist.
const std::span<const std::uint8_t>* Lookup(std::string_view name) {
  if (const TResourceRegistry* registry = TContextSlot<TResourceRegistry>::Current())
    return registry->Find(name);
  return FindEmbedded(name);
}
}  // namespace

std::span<const std::uint8_t> FindResource(std::string_view name) {
  const std::span<const std::uint8_t>* bytes = Lookup(name);
  return bytes ? *bytes : std::span<const std::uint8_t>{};
}

bool HasResource(std::string_view name) {
  return Lookup(name) != nullptr;
}

}  // namespace ui
