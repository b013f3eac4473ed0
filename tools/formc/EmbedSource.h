#pragma once
// What embeds a file's bytes into the program as a named resource: a C++ source that registers
// them at static initialisation, or on Windows a resource script that makes them an RCDATA
// resource of the executable, which the platform reads through the system's resource functions.

#include <cstdint>
#include <string>
#include <vector>

namespace formc {

// `resourceName` becomes a string literal and is escaped as one; `sourceName` only appears in the
// header comment.
std::string MakeEmbedSource(const std::vector<std::uint8_t>& bytes, const std::string& resourceName,
                            const std::string& sourceName);

// Whether `resourceName` can name a resource in a script: a letter, then letters, digits and
// underscores (a name of digits alone would be read as a number).
bool IsScriptResourceName(const std::string& resourceName);
// The resource script line that makes the file at `bytesPath` the RCDATA resource `resourceName`
// (which IsScriptResourceName accepts); `sourceName` only appears in the header comment.
std::string MakeEmbedResourceScript(const std::string& bytesPath, const std::string& resourceName,
                                    const std::string& sourceName);

}  // namespace formc
