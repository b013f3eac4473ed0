#pragma once
// How the viewer reads form text into the form it shows: the same reader, loader and check as the
// form compiler and the program's start-up, with every fault reported at its line and column of
// the text, and handlers collected instead of bound.

#include <string>
#include <string_view>
#include <vector>

#include "ui/stream/NamedForm.h"

namespace view {

using ui::stream::TNamedForm;

// An event that names a handler; the viewer runs no code of the form's own, so it stays unbound.
struct TUnboundHandler {
  std::string component, event, handler;
  int line = 0, column = 0;
};

// A part of the form that does nothing (see ui/stream/FormCheck.h), at its line and column.
struct TTextWarning {
  int line = 0, column = 0;
  std::string message;
};

// Reads `text` into `form`, which holds no components (a new form, or one that ClearForm emptied).
// The form takes the text's root class name. With `keepWindow`, the root's Left, Top, ClientWidth
// and ClientHeight are passed over, so that the window keeps its place and size. Throws
// ui::stream::FormTextError naming the line and column of the first error in the text: bad
// syntax, or any error the form compiler's check finds (a root that is no form, an unknown class
// or property, a value of the wrong kind, beyond its range or one that a setter refuses, a client
// size beyond TForm::kMaxClientSize, two components of one name). On a fault the form is left
// half read: read into a fresh form first to check a text. The check's warnings go to `warnings`.
void ReadFormText(TNamedForm& form, std::string_view text, bool keepWindow,
                  std::vector<TUnboundHandler>& unbound,
                  std::vector<TTextWarning>* warnings = nullptr);

// Destroys every component of `form` and puts its own properties back to those of a new form,
// but for its window's place and size when `keepWindow`.
void ClearForm(TNamedForm& form, bool keepWindow);

}  // namespace view
