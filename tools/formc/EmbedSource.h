#pragma once
// The C++ source that embeds a file's bytes into the program and registers them as a named
// resource at static initialisation.

#include <cstdint>
#include <string>
#include <vector>

namespace formc {

// `resourceName` becomes a string literal and is escaped as one; `sourceName` only appears in the
// header comment.
std::string MakeEmbedSource(const std::vector<std::uint8_t>& bytes, const std::string& resourceName,
                            const std::string& sourceName);

}  // namespace formc
