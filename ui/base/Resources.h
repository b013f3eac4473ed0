#pragma once
// Named byte blobs: those embedded into the program at build time (the form description, the icon),
// which generated sources register at static initialisation, and those that a process context
// registers while it lives. Start-up looks them up by name.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// The resources of one process context: its own registrations, over the program's embedded ones.
// A fresh context sees the embedded resources only.
class TResourceRegistry {
 public:
  // Registers `bytes` under `name`, in front of an embedded resource of that name and replacing an
  // earlier registration of this registry (tests feed a corrupt form through the real start-up
  // path this way). The bytes are not copied: they must outlive the registry.
  void Register(std::string_view name, std::span<const std::uint8_t> bytes);
  // This registry's bytes for `name`, else the embedded ones; null when there are neither.
  const std::span<const std::uint8_t>* Find(std::string_view name) const;
  // How many registrations this registry holds beside the embedded resources.
  std::size_t Count() const { return own_.size(); }

 private:
  std::map<std::string, std::span<const std::uint8_t>, std::less<>> own_;
};

// Registers `bytes` under `name` in the current process context's registry.
void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes);
// The bytes registered under `name` (in the current context, else embedded), or an empty span.
std::span<const std::uint8_t> FindResource(std::string_view name);
// Whether anything is registered under `name`.
bool HasResource(std::string_view name);

// Embeds a resource into the program: generated sources define one of these per resource, and its
// registration runs at static initialisation, before any process context exists.
void RegisterEmbeddedResource(std::string_view name, std::span<const std::uint8_t> bytes);
struct ResourceRegistration {
  ResourceRegistration(std::string_view name, const unsigned char* data, std::size_t size) {
    RegisterEmbeddedResource(name, {reinterpret_cast<const std::uint8_t*>(data), size});
  }
};

}  // namespace ui
