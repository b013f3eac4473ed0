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
  std::string out;
  for (char c : name) out += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

std::string Link(std::string_view name) {
  std::string out = "[";
  out.append(name).append("](#").append(Anchor(name)).append(")");
  return out;
}

// A float as the form text writes it: the shortest digits that read back to the same float, with
// a point so that it reads as a float.
std::string FormatFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

std::string FormatColor(std::uint32_t color) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "x%08X", unsigned(color));
  return buffer;
}

std::string EnumName(const ui::TEnumInfo& info, std::int64_t ordinal) {
  if (ordinal >= 0 && std::size_t(ordinal) < info.names.size())
    return std::string(info.names[std::size_t(ordinal)]);
  return std::to_string(ordinal);
}

std::string FormatSet(const ui::TEnumInfo& info, std::int64_t bits) {
  std::string out = "[";
  for (std::size_t i = 0; i < info.names.size() && i < 63; ++i) {
    if (!(bits & (std::int64_t(1) << i))) continue;
    if (out.size() > 1) out += ", ";
    out += info.names[i];
  }
  return out + "]";
}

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

class TWriter {
 public:
  std::string Write() {
    std::vector<const TClassInfo*> classes(ui::RegisteredClasses().begin(),
                                           ui::RegisteredClasses().end());
    std::sort(classes.begin(), classes.end(),
              [](const TClassInfo* a, const TClassInfo* b) { return a->name < b->name; });

    std::string body;
    {
      ui::TForm form;
      body +=
          "## TForm\n\nThe root object of every form. A form names a class of its own at its "
          "root (for example `TForm1`), which descends from TForm: these are its "
          "properties. Its events bind to the handlers that the form's class publishes.\n\n";
      WriteClass(body, form);
    }
    for (const TClassInfo* cls : classes) {
      if (!cls->create) continue;
      const std::unique_ptr<ui::TComponent> instance = cls->create();
      body += "## " + std::string(cls->name) + "\n\n";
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
    out += "\n" + body;

    if (!items_.empty()) {
      out +=
          "## Collection items\n\nEach item of a collection is written `{ Name = value ... }`; "
          "a stored collection replaces the default items. An item added by a form starts with "
          "these values.\n\n";
      for (const auto& [name, table] : items_) out += "### " + name + "\n\n" + table + "\n";
    }
    out +=
        "## Enumerations and sets\n\nThe values an enumeration property takes, in ordinal "
        "order; a set property holds any number of them, written `[A, B]`.\n\n";
    for (const auto& [name, info] : enums_) {
      out += "### " + name + "\n\n";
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
    Collect(rows, object, "", 0);
    out += Table(rows) + "\n";
  }

  static std::string Table(const std::vector<TRow>& rows) {
    std::string out = "| Property | Kind | Default |\n| --- | --- | --- |\n";
    for (const TRow& r : rows) out += "| `" + r.name + "` | " + r.kind + " | " + r.value + " |\n";
    return out;
  }

  // The properties of `object` and, under dotted names, those of its sub-objects; ancestors'
  // properties first, each name once (the nearest class's row wins, as the reader's lookup does).
  void Collect(std::vector<TRow>& rows, TObject& object, const std::string& prefix, int depth) {
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = &object.ClassType(); c; c = c->parent) chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    for (const TClassInfo* c : chain)
      for (const TPropInfo& p : c->properties) {
        if (object.ClassType().FindProperty(p.name) != &p) continue;
        AddRow(rows, object, p, prefix + std::string(p.name), depth);
      }
  }

  void AddRow(std::vector<TRow>& rows, TObject& object, const TPropInfo& p, const std::string& name,
              int depth) {
    const bool writable =
        !p.IsReadOnly() || p.kind == TPropKind::Object || p.kind == TPropKind::Collection;
    std::string kind = KindName(p);
    if (!writable) kind += ", read-only";
    // What a form may store; the form compiler refuses other values.
    if (p.HasRange()) kind += ", " + p.RangeText();
    if (p.enumInfo) enums_[std::string(p.enumInfo->typeName)] = p.enumInfo;
    switch (p.kind) {
      case TPropKind::Object:
        // Depth guards against a table that leads back to itself.
        if (depth < 8) Collect(rows, *p.getObject(object), name + ".", depth + 1);
        return;
      case TPropKind::Collection: {
        auto* collection = dynamic_cast<ui::TCollection*>(p.getObject(object));
        if (!collection) return;
        std::string value = "(";
        for (std::size_t i = 0; i < collection->Count(); ++i)
          value.append(" ").append(ItemText(collection->Item(i)));
        value += collection->Count() ? " )" : ")";
        // The item class, from an item added to this throwaway instance.
        TObject& item = collection->Add();
        const std::string itemClass(item.ClassType().name);
        if (!items_.count(itemClass)) {
          std::vector<TRow> itemRows;
          Collect(itemRows, item, "", depth + 1);
          items_[itemClass] = Table(itemRows);
        }
        rows.push_back({name, std::string("collection of ").append(Link(itemClass)), value});
        return;
      }
      default:
        rows.push_back({name, kind, Value(object, p)});
    }
  }

  std::string ItemText(TObject& item) {
    std::vector<TRow> rows;
    Collect(rows, item, "", 9);
    std::string out = "{";
    for (const TRow& r : rows) out += " " + r.name + " = " + r.value;
    return out + " }";
  }

  static std::string Value(TObject& object, const TPropInfo& p) {
    if (p.kind != TPropKind::Event && !p.getFloat && !p.getOrdinal && !p.getString) return "-";
    switch (p.kind) {
      case TPropKind::Float:
        return FormatFloat(p.getFloat(object));
      case TPropKind::Color:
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
      case TPropKind::Object:
      case TPropKind::Collection:
        break;
    }
    return "";
  }

  std::map<std::string, std::string> items_;
  std::map<std::string, const ui::TEnumInfo*> enums_;
};

}  // namespace

std::string MakeReference() {
  return TWriter().Write();
}

}  // namespace formc
