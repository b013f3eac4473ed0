/*
 * Builds the Markdown reference of the form classes from live objects: it creates an instance of
 * each registered class that can be created, walks its property tables and prints the values found
 * as the defaults. Walking the properties also gathers the item classes and enumerations met on
 * the way, so the class sections are built first and the sections for items and enumerations are
 * written from what was gathered. Hand-written descriptions and the trigger text fill in what the
 * tables do not hold. Classes, items and enumerations come out in name order, so the text does not
 * depend on the order of registration.
 */
#include "Reference.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "ui/base/Text.h"
#include "ui/rtti/Collection.h"
#include "ui/scene/Component.h"
#include "ui/scene/Form.h"
#include "ui/stream/FormTextSyntax.h"

namespace formc {
namespace {

using ui::TClassInfo;
using ui::TObject;
using ui::TPropInfo;
using ui::TPropKind;

// Heading anchors as Markdown renderers make them from a bare class or type name.
std::string Anchor(std::string_view name) {
  // Only ASCII capitals change, without regard to the locale: TForm becomes tform.
  std::string out;
  for (char c : name) out += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// TForm gives [TForm](#tform). The link works only if a heading with exactly this name is written,
// which is why the item classes and enumerations linked from the tables are gathered for sections
// of their own.
std::string Link(std::string_view name) {
  std::string out = "[";
  out.append(name).append("](#").append(Anchor(name)).append(")");
  return out;
}

// A float as the form text writes it: the shortest digits that read back to the same float, with
// a point so that it reads as a float.
std::string FormatFloat(float value) {
  // The shortest form of a float needs far fewer than 64 characters, so the conversion cannot run
  // out of room and its error code is not looked at.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // 1 comes out as "1" and becomes "1.0", while 0.5 and 1e+20 stay as they are. The letter n
  // catches inf and nan, which must not get a point either.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

// An x and eight upper-case digits, padded with zeros: 0xFF0000FF gives xFF0000FF and 0 gives
// x00000000. With the terminator that is ten characters of the sixteen.
std::string FormatColor(std::uint32_t color) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "x%08X", unsigned(color));
  return buffer;
}

// An ordinal that has no name is printed as its number: with three names, 2 gives the third name
// and 3 gives "3".
std::string EnumName(const ui::TEnumInfo& info, std::int64_t ordinal) {
  if (ordinal >= 0 && std::size_t(ordinal) < info.names.size())
    return std::string(info.names[std::size_t(ordinal)]);
  return std::to_string(ordinal);
}

// Bit i stands for the name at index i, so bits 5 over the names A, B, C give "[A, C]", and 0
// gives "[]". Stopping before index 63 keeps the shift off the sign bit of the 64-bit value.
std::string FormatSet(const ui::TEnumInfo& info, std::int64_t bits) {
  std::string out = "[";
  for (std::size_t i = 0; i < info.names.size() && i < 63; ++i) {
    if (!(bits & (std::int64_t(1) << i))) continue;
    // More than the opening bracket means that a name is already there and needs a separator.
    if (out.size() > 1) out += ", ";
    out += info.names[i];
  }
  return out + "]";
}

// Enumeration and set properties must have their enumInfo set, as it is dereferenced here. The
// words for objects and collections do not reach the tables: AddRow expands an object into its
// members and names a collection by its item class.
std::string KindName(const TPropInfo& p) {
  switch (p.kind) {
    case TPropKind::Float:
      return "float";
    case TPropKind::Color:
      return "colour";
    case TPropKind::Boolean:
      return "Boolean";
    case TPropKind::Integer:
      return "integer";
    case TPropKind::Enumeration:
      return std::string("enumeration ").append(Link(p.enumInfo->typeName));
    case TPropKind::Set:
      return std::string("set of ").append(Link(p.enumInfo->typeName));
    case TPropKind::String:
      return "string";
    case TPropKind::Object:
      return "object";
    case TPropKind::Collection:
      return "collection";
    case TPropKind::Event:
      return "event (a handler's name)";
  }
  return "?";
}

// What each class a form may hold is, in a sentence or two: what the table cannot say.
std::string_view ClassDescription(std::string_view name) {
  // The names are matched exactly, letter case included. The table is static, so the views
  // returned from it stay valid after the call.
  static constexpr std::pair<std::string_view, std::string_view> kDescriptions[] = {
      {"TButton",
       "A push button with its `Text` as the caption: one line cut to fit by "
       "`TextSettings.Trimming`, or with `TextSettings.WordWrap` as many lines broken at spaces "
       "as fit the button, the last one cut as `Trimming` asks. It "
       "raises `OnClick` as every control does, when the left button is released over it after "
       "being pressed on it, and also when Enter or Space is pressed while it has the focus."},
      {"TCircle",
       "The largest circle centred in its box: a box of unequal sides draws the circle whose "
       "diameter is the smaller side, centred along the longer one, and only that circle is hit. A "
       "box of no "
       "area is never hit."},
      {"TColorAnimation",
       "Animates a colour property of its parent, named by `PropertyName` (a dotted path such as "
       "`Fill.Color`), from `StartValue` to `StopValue` over `Duration` seconds, channel by "
       "channel. It runs when its `Enabled` is set, or when its [triggers](#triggers) hold; a "
       "path that names no colour property of the parent animates nothing."},
      {"TEllipse", "The ellipse of its box: it touches the middle of each side."},
      {"TFloatAnimation",
       "Animates a float property of its parent, named by `PropertyName` (a dotted path such as "
       "`Scale.X` or `RotationAngle`), from `StartValue` to `StopValue` over `Duration` seconds. "
       "It runs when its `Enabled` is set, or when its [triggers](#triggers) hold; a path that "
       "names no float property of the parent animates nothing."},
      {"TLayout",
       "An invisible container: it draws nothing and the pointer passes through it to its "
       "children, which it places and aligns like any control."},
      {"TPath",
       "A shape whose outline is the path data of `Data` (moves, lines, cubic and quadratic "
       "curves, arcs, closes; see forms.md). `WrapMode = Stretch` fits the figures' bounds into "
       "the box, `Original` draws them in their own units from the box's top left corner. It is "
       "hit inside its figures by the nonzero rule; empty data draws nothing."},
      {"TRectangle",
       "A box, its corners cut to the shape `CornerType` names by `XRadius` and `YRadius` "
       "where `Corners` names them, its stroke drawn on the `Sides` named."},
      {"TText",
       "A text, `Text`, in `Font.Size` local units per em and `Color`, placed in its box by "
       "`HorzTextAlign` and `VertTextAlign`. It is one line cut to fit its width by `Trimming`; "
       "with `WordWrap` it is broken into lines at spaces and line feeds (a word wider than the "
       "box between characters), each placed across by `HorzTextAlign` and the block down by "
       "`VertTextAlign`, and `Trimming` then keeps the lines that fit the box's height, the last "
       "ending in an ellipsis."},
  };
  for (const auto& [cls, text] : kDescriptions)
    if (cls == name) return text;
  // A class without an entry gets an empty view, and Write then leaves the paragraph out, so a
  // newly registered class still gets its section and table.
  return {};
}

// The trigger texts, as ui/animation/Trigger.cpp reads them and TAnimation runs them.
constexpr std::string_view kTriggers =
    "## Triggers\n\n"
    "`Trigger` and `TriggerInverse` of [TFloatAnimation](#tfloatanimation) and "
    "[TColorAnimation](#tcoloranimation) are condition texts on Boolean properties of the "
    "animation's parent, such as `\"IsMouseOver=true\"`.\n\n"
    "- A text is a list of conditions separated by `;`, read from the left. Reading stops at "
    "the first empty condition: `\"IsMouseOver=true;\"` has one condition, and a text that "
    "begins with `;` has none and never holds.\n"
    "- A condition is a property's name and a value, split at its first `=`. No blank is "
    "removed: `\"IsMouseOver = true\"` names a property `IsMouseOver ` (with a space), which no "
    "class has.\n"
    "- The value: `true` and `false` in any letter case are the Booleans; a number written "
    "whole in decimal (`0`, `1`, `-0.0`, `1e3`; no sign `+`, no blanks) means false when it is "
    "zero and true otherwise; any other value, an empty one, or none (a condition without `=`) "
    "means true.\n"
    "- Names compare without regard to letter case. A text that names one property twice is "
    "refused: a form that holds one does not read, and the form compiler names it as an "
    "error.\n"
    "- A text holds when every condition holds: its property is a Boolean property of the "
    "parent's class that can be read, and has the value. When a condition names anything else "
    "(an unknown property, or one that is not Boolean), the whole text never holds, and the "
    "animation does nothing at run time without a word; the form compiler warns of it.\n\n"
    "The texts are tested when a property that they name changes; the platform changes "
    "`IsMouseOver` as the pointer enters and leaves a control. Then, first, every running "
    "animation of the control whose `Trigger` or `TriggerInverse` names the property stops, "
    "with a jump to its end value; next, each animation whose `TriggerInverse` names it and "
    "holds sets `Inverse` and starts, running from `StopValue` back to `StartValue`, and "
    "otherwise one whose `Trigger` names it and holds starts forward (clearing `Inverse` when "
    "it has a `TriggerInverse`). One animation with `Trigger = \"IsMouseOver=true\"` and "
    "`TriggerInverse = \"IsMouseOver=false\"` thus plays forward while the pointer is over its "
    "parent and back when it leaves. The animations of a child control that is `Locked` with "
    "`HitTest` false take part too, their texts tested on the control whose property "
    "changed.\n\n";

// Holds the state of one run: WriteClass and the methods under it fill the two maps as a side
// effect of making rows, and Write reads them at the end. It is meant for a single Write, since
// nothing clears the maps.
class TWriter {
 public:
  std::string Write() {
    // A copy of the pointers, so that sorting leaves the registry in its own order.
    std::vector<const TClassInfo*> classes(ui::RegisteredClasses().begin(),
                                           ui::RegisteredClasses().end());
    std::sort(classes.begin(), classes.end(),
              [](const TClassInfo* a, const TClassInfo* b) { return a->name < b->name; });

    // The class sections are collected apart from the output because the list of classes has to
    // stand before them.
    std::string body;
    {
      // The form is made directly, not through the registry, and the block destroys it before the
      // other instances are created.
      ui::TForm form;
      body +=
          "## TForm\n\nThe root object of every form. A form names a class of its own at its "
          "root (for example `TForm1`), which descends from TForm: these are its "
          "properties. Its events bind to the handlers that the form's class publishes.\n\n";
      WriteClass(body, form);
    }
    for (const TClassInfo* cls : classes) {
      // A class without a create function has no instance to read defaults from. The list of
      // classes below makes the same test, so it links only to sections that exist.
      if (!cls->create) continue;
      // Lives for one turn of the loop. Its values are changed on the way, since collecting a
      // collection adds an item to it, so it must not be used for a second table.
      const std::unique_ptr<ui::TComponent> instance = cls->create();
      body += "## " + std::string(cls->name) + "\n\n";
      if (const std::string_view text = ClassDescription(cls->name); !text.empty())
        body += std::string(text) + "\n\n";
      WriteClass(body, *instance);
    }

    std::string out =
        "# Form reference\n\n"
        "Written by `formc --reference` from the class tables that the form reader uses; do not "
        "edit it by hand. `cmake --build build/release --target reference` writes it again, and "
        "a test fails while it differs from what the tables say. The text form itself is "
        "described in [forms.md](forms.md).\n\n"
        "A property of a sub-object is written with its dotted path, as a form writes it "
        "(`Fill.Gradient.StartPosition.X`). Names of classes, properties and values compare "
        "without regard to letter case. The default is the value a new component starts with; "
        "a form stores only what differs from it. Read-only properties cannot be stored in a "
        "form; animations and triggers read them. Where a kind names a range (`from 0 to 1`, "
        "`at least 0`), a form stores only values within it.\n\n"
        "## Classes\n\n- " +
        Link("TForm") + ", the root of every form\n";
    for (const TClassInfo* cls : classes)
      if (cls->create) out += "- " + Link(cls->name) + "\n";
    out += "- [Triggers](#triggers), the condition texts of animations\n";
    // The order in this statement does not matter to the maps: body is complete by now, so they
    // hold what the class sections link to.
    out += "\n" + body + std::string(kTriggers);

    if (!items_.empty()) {
      out +=
          "## Collection items\n\nEach item of a collection is written `{ Name = value ... }`; "
          "a stored collection replaces the default items. An item added by a form starts with "
          "these values.\n\n";
      // The map iterates by class name, and each table was already rendered when its item class
      // was first met.
      for (const auto& [name, table] : items_) out += "### " + name + "\n\n" + table + "\n";
    }
    out +=
        "## Enumerations and sets\n\nThe values an enumeration property takes, in ordinal "
        "order; a set property holds any number of them, written `[A, B]`.\n\n";
    for (const auto& [name, info] : enums_) {
      out += "### " + name + "\n\n";
      // The index cannot tell whether a separator is due, because the value at index 0 may itself
      // be refused and skipped.
      bool first = true;
      for (std::size_t i = 0; i < info->names.size(); ++i) {
        // The values the reader refuses are not there for a form to take.
        if (!info->RefusalOf(int(i)).empty()) continue;
        out += (first ? "`" : ", `") + std::string(info->names[i]) + "`";
        first = false;
      }
      out += "\n\n";
    }
    return out;
  }

 private:
  struct TRow {
    std::string name, kind, value;
  };

  // Writes the line of descent, then the table. The chain starts with the class itself, so the
  // listing begins at index 1 with the parent and ends at the root: for a class C under B under A
  // it reads "B → A". A class without a parent gets no such line.
  void WriteClass(std::string& out, TObject& object) {
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = &object.ClassType(); c; c = c->parent) chain.push_back(c);
    if (chain.size() > 1) {
      out += "Descends from ";
      for (std::size_t i = 1; i < chain.size(); ++i)
        out += (i > 1 ? " → " : "") + std::string(chain[i]->name);
      out += ".\n\n";
    }
    std::vector<TRow> rows;
    // Starts with no prefix at depth 0; each level of sub-object adds its name with a dot and one
    // to the depth.
    Collect(rows, object, "", 0);
    out += Table(rows) + "\n";
  }

  // Cells go in as they are given, since kinds already hold Markdown links; only the name is set
  // as code here.
  static std::string Table(const std::vector<TRow>& rows) {
    std::string out = "| Property | Kind | Default |\n| --- | --- | --- |\n";
    for (const TRow& r : rows) out += "| `" + r.name + "` | " + r.kind + " | " + r.value + " |\n";
    return out;
  }

  // The properties of `object` and, under dotted names, those of its sub-objects; ancestors'
  // properties first, each name once (the nearest class's row wins, as the reader's lookup does).
  void Collect(std::vector<TRow>& rows, TObject& object, const std::string& prefix, int depth) {
    // Built from the class up to the root and then reversed, which puts the ancestors' properties
    // first.
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = &object.ClassType(); c; c = c->parent) chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    for (const TClassInfo* c : chain)
      for (const TPropInfo& p : c->properties) {
        // Compares addresses, not names. When a class redeclares a property of its ancestor, both
        // tables hold the name but the lookup returns the nearer entry, so the ancestor's is
        // skipped and the row appears at the descendant's place. This is why the loop takes the
        // entries by reference: a copy would have another address and would never match.
        if (object.ClassType().FindProperty(p.name) != &p) continue;
        AddRow(rows, object, p, prefix + std::string(p.name), depth);
      }
  }

  // Adds the rows of one property: none for an object itself, only those of its members under the
  // dotted prefix; one for a collection, with its default items as the value; and one for a
  // property of another kind.
  void AddRow(std::vector<TRow>& rows, TObject& object, const TPropInfo& p, const std::string& name,
              int depth) {
    const bool writable =
        !p.IsReadOnly() || p.kind == TPropKind::Object || p.kind == TPropKind::Collection;
    std::string kind = KindName(p);
    if (!writable) kind += ", read-only";
    // What a form may store; the form compiler refuses other values.
    if (p.HasRange()) kind += ", " + p.RangeText();
    // Done for sub-objects and collection items too, because they come through here as well, so an
    // enumeration linked in a kind gets its section. Meeting the same type again just stores under
    // the same key.
    if (p.enumInfo) enums_[std::string(p.enumInfo->typeName)] = p.enumInfo;
    switch (p.kind) {
      case TPropKind::Object:
        // Depth guards against a table that leads back to itself.
        if (depth < 8) Collect(rows, *p.getObject(object), name + ".", depth + 1);
        return;
      case TPropKind::Collection: {
        // The cast gives null for a null pointer as well as for an object that is no collection,
        // and the property then gets no row.
        auto* collection = dynamic_cast<ui::TCollection*>(p.getObject(object));
        if (!collection) return;
        // The default items must be read before the Add below, or the added item would show up
        // among them. No items give "()", and two give "( {...} {...} )".
        std::string value = "(";
        for (std::size_t i = 0; i < collection->Count(); ++i)
          value.append(" ").append(ItemText(collection->Item(i)));
        value += collection->Count() ? " )" : ")";
        // The item class, from an item added to this throwaway instance.
        TObject& item = collection->Add();
        const std::string itemClass(item.ClassType().name);
        // An item class used by several properties is tabulated once, from the first item met. The
        // table shows a freshly added item, not one of the default items, which may have values of
        // their own.
        if (!items_.count(itemClass)) {
          std::vector<TRow> itemRows;
          Collect(itemRows, item, "", depth + 1);
          items_[itemClass] = Table(itemRows);
        }
        // Uses its own wording in place of kind, because the item class to link to is known only
        // now.
        rows.push_back({name, std::string("collection of ").append(Link(itemClass)), value});
        return;
      }
      default:
        rows.push_back({name, kind, Value(object, p)});
    }
  }

  std::string ItemText(TObject& item) {
    // The rows are gathered only for their names and values. Depth 9 is past the limit of 8 in
    // AddRow, so sub-objects of an item are left out and the text stays on one line in its table
    // cell: "{ A = 1 B = 2 }" for two integer properties.
    std::vector<TRow> rows;
    Collect(rows, item, "", 9);
    std::string out = "{";
    for (const TRow& r : rows) out += " " + r.name + " = " + r.value;
    return out + " }";
  }

  static std::string Value(TObject& object, const TPropInfo& p) {
    // A property that cannot be read shows a dash. Events are exempt, as their answer below is
    // fixed and needs no getter. The switch then calls the getter that belongs to the kind, so a
    // table must pair Float with getFloat, String with getString, and the colour, Boolean,
    // integer, enumeration and set kinds with getOrdinal.
    if (p.kind != TPropKind::Event && !p.getFloat && !p.getOrdinal && !p.getString) return "-";
    switch (p.kind) {
      case TPropKind::Float:
        return FormatFloat(p.getFloat(object));
      case TPropKind::Color:
        // The ordinal is narrowed to its low 32 bits, which hold the whole colour even if the
        // wider value is negative.
        return FormatColor(std::uint32_t(p.getOrdinal(object)));
      case TPropKind::Boolean:
        return p.getOrdinal(object) ? "true" : "false";
      case TPropKind::Integer:
        return std::to_string(p.getOrdinal(object));
      case TPropKind::Enumeration:
        return EnumName(*p.enumInfo, p.getOrdinal(object));
      case TPropKind::Set:
        return FormatSet(*p.enumInfo, p.getOrdinal(object));
      case TPropKind::String:
        return ui::stream::Quote(p.getString(object), '"');
      case TPropKind::Event:
        return "unbound";
      // AddRow deals with both kinds before it asks for a value; they are listed so that the
      // switch names every kind.
      case TPropKind::Object:
      case TPropKind::Collection:
        break;
    }
    return "";
  }

  // Rendered property tables by item class name. The key's presence is what keeps a class from
  // being tabulated twice.
  std::map<std::string, std::string> items_;
  // Enumerations by type name. The pointers are borrowed from the property tables, which must
  // outlive the writer.
  std::map<std::string, const ui::TEnumInfo*> enums_;
};

}  // namespace

// The registry and the new instances depend on a process context, so the caller keeps one alive
// during the call. A fresh writer each time starts with empty maps.
std::string MakeReference() {
  return TWriter().Write();
}

}  // namespace formc
