/*
 * Parses form text into a node tree, checks its root and loads it into a form the caller already
 * owns, and can also put such a form back to the state of a fresh one. Offsets kept in the nodes
 * and in loader errors are turned into line and column against the same text, so failures while
 * checking or loading leave as FormTextError. Reading does not clear the form first; that is a
 * separate call. With keepWindow set, both paths leave the form's own position and client size
 * alone.
 */
#include "FormText.h"

#include <algorithm>
#include <exception>

#include "ui/base/Text.h"
#include "ui/rtti/Collection.h"
#include "ui/stream/FormLoader.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"

namespace view {
namespace {

using ui::stream::FormNode;
using ui::stream::FormTextError;
using ui::stream::TextReader;

constexpr std::string_view kWindowPlace[] = {"Left", "Top", "ClientWidth", "ClientHeight"};

bool IsWindowPlace(std::string_view name) {
  return std::any_of(std::begin(kWindowPlace), std::end(kWindowPlace),
                     [&](std::string_view p) { return ui::SameText(p, name); });
}

[[noreturn]] void FailAt(std::string_view text, std::size_t offset, const std::string& detail) {
  const TextReader::Position p = TextReader::PositionOf(text, offset);
  throw FormTextError(p.line, p.column, detail);
}

// Checks what the reader would take but no window could show.
void CheckRoot(std::string_view text, const FormNode& node) {
  // A root is accepted only if its class name is not registered, since a name found there is a
  // component's.
  if (const ui::TClassInfo* cls = ui::FindClass(node.className))
    FailAt(text, node.offset,
           "expected a form at the root, found the component class \"" + std::string(cls->name) +
               "\"");
  for (const ui::stream::FormProperty& p : node.properties) {
    if (!ui::SameText(p.name, "ClientWidth") && !ui::SameText(p.name, "ClientHeight")) continue;
    if (!ui::stream::IsIntegerKind(p.value.Kind()))
      continue;  // the loader names the wrong kind itself
    const std::int32_t size = p.value.AsInteger();
    // Both ends are allowed: 0 and kMaxClientSize pass, -1 and kMaxClientSize + 1 fail.
    if (size < 0 || size > kMaxClientSize)
      FailAt(text, p.value.Offset(),
             "expected a client size from 0 to " + std::to_string(kMaxClientSize) + ", found " +
                 std::to_string(size));
  }
}

// Copies every published value of `from` that can be written into `to`, through the setters.
void CopyPublished(const ui::TObject& fromObject, ui::TObject& to, bool root, bool keepWindow) {
  auto& from = const_cast<ui::TObject&>(fromObject);  // getObject hands out mutable sub-objects
  // The class table of `to` drives the walk, nearest class first, so `from` must have the same
  // properties.
  for (const ui::TClassInfo* c = &to.ClassType(); c; c = c->parent)
    for (const ui::TPropInfo& p : c->properties) {
      if (to.ClassType().FindProperty(p.name) != &p) continue;  // hidden by a nearer class
      if (root && keepWindow && IsWindowPlace(p.name)) continue;
      switch (p.kind) {
        case ui::TPropKind::Float:
          if (p.getFloat && p.setFloat) p.setFloat(to, p.getFloat(from));
          break;
        case ui::TPropKind::String:
          if (p.getString && p.setString) p.setString(to, p.getString(from));
          break;
        case ui::TPropKind::Object:
          // Values are copied into the sub-object `to` already has; root is false, so a nested
          // "Left" is still copied.
          CopyPublished(*p.getObject(from), *p.getObject(to), false, keepWindow);
          break;
        case ui::TPropKind::Collection: {
          auto* source = dynamic_cast<ui::TCollection*>(p.getObject(from));
          auto* target = dynamic_cast<ui::TCollection*>(p.getObject(to));
          if (!source || !target) break;
          // Emptying first makes the counts match: 2 source items over 5 old ones leave 2.
          target->Clear();
          for (std::size_t i = 0; i < source->Count(); ++i)
            CopyPublished(source->Item(i), target->Add(), false, keepWindow);
          break;
        }
        case ui::TPropKind::Event:
          break;
        default:
          if (p.getOrdinal && p.setOrdinal) p.setOrdinal(to, p.getOrdinal(from));
      }
    }
}

}  // namespace

// Parsing and the root check come before any change to the form, so a throw from either leaves it
// untouched. Entries are appended to `unbound`, which is not emptied here.
void ReadFormText(TViewedForm& form, std::string_view text, bool keepWindow,
                  std::vector<TUnboundHandler>& unbound) {
  FormNode node = TextReader::Read(text);
  CheckRoot(text, node);
  // Dropped only after CheckRoot, so a bad client size is reported even when it would not be
  // applied.
  if (keepWindow)
    std::erase_if(node.properties, [](const auto& p) { return IsWindowPlace(p.name); });
  form.SetClassName(node.className);

  ui::stream::TLoadOptions options;
  options.unboundHandler = [&](std::string_view component, std::string_view event,
                               std::string_view handler, std::size_t offset) {
    const TextReader::Position p = TextReader::PositionOf(text, offset);
    unbound.push_back(
        {std::string(component), std::string(event), std::string(handler), p.line, p.column});
  };
  try {
    ui::stream::LoadComponent(form, node, options);
  } catch (const ui::stream::StreamError& e) {
    FailAt(text, e.Offset(), e.Detail());
  } catch (const FormTextError&) {
    // Already has its line and column; the general handler below would replace them with the
    // form's.
    throw;
  } catch (const std::exception& e) {
    // A refusal that names no place of its own: the form is where it happened, as far as is known.
    FailAt(text, node.offset, e.what());
  }
}

void ClearForm(TViewedForm& form, bool keepWindow) {
  while (form.ChildCount() > 0) form.RemoveChild(form.Child(form.ChildCount() - 1));
  const ui::TForm pristine;
  CopyPublished(pristine, form, true, keepWindow);
}

}  // namespace view
