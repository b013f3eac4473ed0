#include "ui/base/Resources.h"

#include <map>
#include <string>

namespace ui {
namespace {
// A function-local map so that registrations from other translation units' static initialisers
// never run before the map exists.
std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Table() {
  static std::map<std::string, std::span<const std::uint8_t>, std::less<>> table;
  return table;
}
}  // namespace

void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes) {
  Table()[std::string(name)] = bytes;
}

std::span<const std::uint8_t> FindResource(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? std::span<const std::uint8_t>{} : it->second;
}

bool HasResource(std::string_view name) { return Table().find(name) != Table().end(); }

}  // namespace ui
