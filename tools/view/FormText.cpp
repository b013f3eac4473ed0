/*
 * Fills a live form from text, and takes a used form back to its starting state. Reading parses
 * the text into a node tree, may drop the window's place from the root node, then hands the tree
 * to the checked loader, whose callbacks gather faults and handlers by their offset in the text.
 * Offsets are turned into lines and columns here, so the text must be the one that was parsed.
 * Clearing empties the form and copies a new form's published values over its own. A form that is
 * used again has to be cleared before it is read.
 */
#include "FormText.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "ui/base/Text.h"
#include "ui/rtti/Collection.h"
#include "ui/stream/FormCheck.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"

namespace view {
namespace {

using ui::stream::FormNode;
using ui::stream::FormTextError;
using ui::stream::TextReader;

// Both reading and clearing pass over these names, so a caller gives the two the same keepWindow.
constexpr std::string_view kWindowPlace[] = {"Left", "Top", "ClientWidth", "ClientHeight"};

bool IsWindowPlace(std::string_view name) {
  return std::any_of(std::begin(kWindowPlace), std::end(kWindowPlace),
                     [&](std::string_view p) { return ui::SameText(p, name); });
}

[[noreturn]] void FailAt(std::string_view text, std::size_t offset, const std::string& detail) {
  const TextReader::Position p = TextReader::PositionOf(text, offset);
  throw FormTextError(p.line, p.column, detail);
}

// Copies every published value of `from` that can be written into `to`, through the setters.
void CopyPublished(const ui::TObject& fromObject, ui::TObject& to, bool root, bool keepWindow) {
  auto& from = const_cast<ui::TObject&>(fromObject);  // getObject hands out mutable sub-objects
  // The property table comes from the target's class but is used on both objects, so `from` must
  // have the properties that class publishes.
  for (const ui::TClassInfo* c = &to.ClassType(); c; c = c->parent)
    for (const ui::TPropInfo& p : c->properties) {
      if (to.ClassType().FindProperty(p.name) != &p) continue;  // hidden by a nearer class
      // Checked at the root alone: a sub-object's own Left is still copied.
      if (root && keepWindow && IsWindowPlace(p.name)) continue;
      switch (p.kind) {
        case ui::TPropKind::Float:
          if (p.getFloat && p.setFloat) p.setFloat(to, p.getFloat(from));
          break;
        case ui::TPropKind::String:
          if (p.getString && p.setString) p.setString(to, p.getString(from));
          break;
        case ui::TPropKind::Object:
          CopyPublished(*p.getObject(from), *p.getObject(to), false, keepWindow);
          break;
        case ui::TPropKind::Collection: {
          auto* source = dynamic_cast<ui::TCollection*>(p.getObject(from));
          auto* target = dynamic_cast<ui::TCollection*>(p.getObject(to));
          if (!source || !target) break;
          // Items are rebuilt rather than matched up, so an empty source leaves the target empty.
          target->Clear();
          for (std::size_t i = 0; i < source->Count(); ++i)
            CopyPublished(source->Item(i), target->Add(), false, keepWindow);
          break;
        }
        // Handlers are not copied, so those set on the target stay.
        case ui::TPropKind::Event:
          break;
        default:
          if (p.getOrdinal && p.setOrdinal) p.setOrdinal(to, p.getOrdinal(from));
      }
    }
}

}  // namespace

void ReadFormText(TNamedForm& form, std::string_view text, bool keepWindow,
                  std::vector<TUnboundHandler>& unbound, std::vector<TTextWarning>* warnings) {
  FormNode node = TextReader::Read(text);
  if (keepWindow)
    std::erase_if(node.properties, [](const auto& p) { return IsWindowPlace(p.name); });
  form.SetClassName(node.className);

  ui::stream::TCheckOptions options;
  options.unboundHandler = [&](std::string_view component, std::string_view event,
                               std::string_view handler, std::size_t offset) {
    const TextReader::Position p = TextReader::PositionOf(text, offset);
    unbound.push_back(
        {std::string(component), std::string(event), std::string(handler), p.line, p.column});
  };
  // Faults need not arrive in text order, so the smallest offset wins: one at 120 followed by one
  // at 40 leaves 40.
  std::optional<ui::stream::TFormFault> firstError;
  std::vector<ui::stream::TFormFault> found;
  try {
    ui::stream::LoadChecked(form, node, options, [&](const ui::stream::TFormFault& fault) {
      if (fault.level == ui::stream::TFaultLevel::Warning)
        found.push_back(fault);
      else if (!firstError || fault.offset < firstError->offset)
        firstError = fault;
    });
  } catch (const ui::stream::StreamError& e) {
    FailAt(text, e.Offset(), e.Detail());
  } catch (const std::exception& e) {
    // A refusal that names no place of its own: the form is where it happened, as far as is known.
    FailAt(text, node.offset, e.what());
  }
  // Thrown before the warnings are handed over, so a bad text adds none, though `unbound` may
  // already have entries.
  if (firstError) FailAt(text, firstError->offset, firstError->message);
  if (!warnings) return;
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.offset < b.offset; });
  for (const ui::stream::TFormFault& w : found) {
    const TextReader::Position p = TextReader::PositionOf(text, w.offset);
    warnings->push_back({p.line, p.column, w.message});
  }
}

void ClearForm(TNamedForm& form, bool keepWindow) {
  while (form.ChildCount() > 0) form.RemoveChild(form.Child(form.ChildCount() - 1));
  // Taking the defaults from a real form means that a newly published property is reset without a
  // change here.
  const ui::TForm pristine;
  CopyPublished(pristine, form, true, keepWindow);
}

}  // namespace view
