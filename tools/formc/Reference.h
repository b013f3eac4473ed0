#pragma once
// The reference of everything a form may hold, written from the class tables that the form reader
// itself uses: every registered class (and the form at the root) with its published properties
// under the dotted names a form writes, their kinds and the values a new component starts with,
// the items of its collections, and the values of every enumeration and set type.

#include <string>

namespace formc {

// The reference as a Markdown document, of the classes registered in the current process context.
std::string MakeReference();

}  // namespace formc
