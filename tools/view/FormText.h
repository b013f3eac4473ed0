#pragma once
// How the viewer reads form text into the form it shows: the same reader and loader as the
// program's build and start-up, with every fault reported at its line and column of the text, and
// handlers collected instead of bound.

#include <string>
#include <string_view>
#include <vector>

#include "ViewedForm.h"

namespace view {

// An event that names a handler; the viewer runs no code of the form's own, so it stays unbound.
struct TUnboundHandler {
  std::string component, event, handler;
  int line = 0, column = 0;
};

// The largest client width or height a form may ask the viewer's window for.
inline constexpr int kMaxClientSize = 16384;

// Reads `text` into `form`, which holds no components (a new form, or one that ClearForm emptied).
// The form takes the text's root class name. With `keepWindow`, the root's Left, Top, ClientWidth
// and ClientHeight are passed over, so that the window keeps its place and size. Throws
// ui::stream::FormTextError naming the line and column for every fault: bad syntax, a root that is
// no form, an unknown class or property, a value of the wrong kind or one that a setter refuses,
// a client size beyond kMaxClientSize. On a fault the form is left half read: read into a fresh
// form first to check a text.
void ReadFormText(TViewedForm& form, std::string_view text, bool keepWindow,
                  std::vector<TUnboundHandler>& unbound);

// Destroys every component of `form` and puts its own properties back to those of a new form,
// but for its window's place and size when `keepWindow`.
void ClearForm(TViewedForm& form, bool keepWindow);

}  // namespace view
