/*
 * Turns a tree of form nodes into live components by looking up classes, properties and handlers
 * in the reflection tables. Bytes are first read into such a tree, so both LoadComponent overloads
 * share one path: check the root's class, then let Loader go down the tree, setting an object's
 * properties before creating its children. SetProperty finds the object that a name leads to, and
 * SetValue converts and stores the value. Loader::Refuse turns a fault into a throw or a report,
 * according to the options. Loaded is called only when the whole tree is built.
 */
#include "ui/stream/FormLoader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "ui/base/Color.h"
#include "ui/base/Resources.h"
#include "ui/base/Text.h"
#include "ui/rtti/Collection.h"
#include "ui/scene/Component.h"
#include "ui/stream/BinaryReader.h"
#include "ui/stream/StreamError.h"

namespace ui::stream {
namespace {

struct NamedColor {
  std::string_view name;
  TAlphaColor color;
};
// Alpha is in the highest byte, then red, green and blue: claRed is 0xFFFF0000. Names may share a
// colour, as claCyan and claAqua do.
constexpr NamedColor kColorNames[] = {
    {"claNull", 0x00000000},    {"claBlack", 0xFF000000},  {"claWhite", 0xFFFFFFFF},
    {"claRed", 0xFFFF0000},     {"claLime", 0xFF00FF00},   {"claBlue", 0xFF0000FF},
    {"claYellow", 0xFFFFFF00},  {"claCyan", 0xFF00FFFF},   {"claAqua", 0xFF00FFFF},
    {"claFuchsia", 0xFFFF00FF}, {"claGreen", 0xFF008000},  {"claGray", 0xFF808080},
    {"claSilver", 0xFFC0C0C0},  {"claMaroon", 0xFF800000}, {"claNavy", 0xFF000080},
    {"claOlive", 0xFF808000},   {"claPurple", 0xFF800080}, {"claTeal", 0xFF008080},
};

// A colour identifier: a colour name, or "x" followed by exactly eight hexadecimal digits.
bool ParseColor(std::string_view text, TAlphaColor& out) {
  for (const NamedColor& c : kColorNames)
    if (SameText(c.name, text)) {
      out = c.color;
      return true;
    }
  if (text.size() != 9 || (text[0] != 'x' && text[0] != 'X')) return false;
  const char* first = text.data() + 1;
  const char* last = text.data() + text.size();
  for (const char* p = first; p != last; ++p)
    if (!std::isxdigit(static_cast<unsigned char>(*p))) return false;
  // Eight digits fill 32 bits exactly, so the value cannot overflow: xFF082EE7 gives 0xFF082EE7.
  // `out` is written only on success.
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value, 16);
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

class Loader {
 public:
  Loader(TComponent& root, const TLoadOptions& options) : root_(root), options_(options) {}

  void ReadObject(TComponent& component, const FormNode& node) {
    // Not set back after a child is read, so a component's own properties must all come before its
    // children; otherwise an unbound handler would be reported under a child's name.
    component_ = &component;
    for (const FormProperty& p : node.properties) SetProperty(component, p);
    for (const FormNode& child : node.children) ReadChild(component, child);
  }

  // Tells every component that loading has ended: children before their parent, the root last,
  // so that a parent's alignment sees children that are ready.
  static void EndLoading(TComponent& component) {
    for (std::size_t i = 0; i < component.ChildCount(); ++i) EndLoading(*component.Child(i));
    component.Loaded();
  }

 private:
  // A fault the reader refuses: thrown, or reported when the caller takes the faults, in which
  // case the caller leaves out what it was reading.
  void Refuse(std::size_t offset, const std::string& message) {
    if (!options_.report) throw StreamError(offset, message);
    options_.report({TFaultLevel::Error, offset, message});
  }

  void ReadChild(TComponent& parent, const FormNode& node) {
    const TClassInfo* cls = FindClass(node.className);
    if (!cls) return Refuse(node.offset, "unknown class \"" + node.className + "\"");
    if (!cls->create)
      return Refuse(node.offset, "class \"" + node.className + "\" cannot be created");
    std::unique_ptr<TComponent> created = cls->create();
    // The name and the loading state are set before AddChild passes ownership to the parent; from
    // there on `child` is a plain pointer.
    created->SetName(node.name);
    created->BeginLoading();
    TComponent* child = parent.AddChild(std::move(created));
    // The root's reference is filled before the child's own properties are read. If it does not
    // fit and faults are being reported, the component still stays in the tree and is read.
    if (const TFieldInfo* field = root_.ClassType().FindField(node.name)) {
      if (!field->assign(root_, child))
        Refuse(node.offset, "component \"" + node.name + "\" of class \"" + node.className +
                                "\" does not fit the reference of " +
                                std::string(root_.ClassType().name));
    }
    ReadObject(*child, node);
    if (options_.created) options_.created(node, *child);
  }

  // Follows a dotted name one object at a time: Size.PlatformDefault fetches the object behind
  // Size, then looks up PlatformDefault in that object's class. Only properties of kind Object may
  // stand before a dot. Messages give the full name and the class of the outer object, as the form
  // shows them.
  void SetProperty(TObject& object, const FormProperty& prop) {
    TObject* target = &object;
    std::string_view rest = prop.name;
    for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
      const std::string_view segment = rest.substr(0, dot);
      const TPropInfo* info = target->ClassType().FindProperty(segment);
      if (!info || info->kind != TPropKind::Object)
        return Refuse(prop.offset, "unknown property \"" + prop.name + "\" of class \"" +
                                       std::string(object.ClassType().name) + "\"");
      target = info->getObject(*target);
      rest = rest.substr(dot + 1);
    }
    const TPropInfo* info = target->ClassType().FindProperty(rest);
    if (!info)
      return Refuse(prop.offset, "unknown property \"" + prop.name + "\" of class \"" +
                                     std::string(object.ClassType().name) + "\"");
    // SetValue throws even when faults are reported, and Refuse then decides; catching here limits
    // the loss to one property. Without a sink, a fault in a collection item passes through here
    // again for the collection and keeps its own offset and text.
    try {
      SetValue(*target, *info, prop);
    } catch (const StreamError& e) {
      // Also a value's accessor that finds another kind of value.
      Refuse(e.Offset(), e.Detail());
    } catch (const std::exception& e) {
      // A setter that refuses the value (a trigger that names a property twice, say) knows nothing
      // of the stream; the error says where the value stands, like every other reading error.
      Refuse(prop.value.Offset(), "property \"" + prop.name + "\": " + e.what());
    }
  }

  // A value that the property takes but that a form may not store: reported when the caller takes
  // the faults, and stored either way, as the reader always has.
  void CheckRange(const TPropInfo& info, const FormProperty& prop, double value,
                  const std::string& written) {
    if (!options_.report || info.InRange(value)) return;
    const bool bounded = std::isfinite(info.minimum) && std::isfinite(info.maximum);
    options_.report({TFaultLevel::Error, prop.value.Offset(),
                     "expected a value " + std::string(bounded ? "" : "of ") + info.RangeText() +
                         " for \"" + prop.name + "\", found " + written});
  }

  void SetValue(TObject& target, const TPropInfo& info, const FormProperty& prop) {
    const FormValue& v = prop.value;
    // Objects and collections need no setter: the first are reached through their own properties,
    // the second are refilled in place.
    if (info.IsReadOnly() && info.kind != TPropKind::Object && info.kind != TPropKind::Collection)
      throw StreamError(prop.offset, "property \"" + prop.name + "\" is read-only");
    switch (info.kind) {
      case TPropKind::Float: {
        const float value = v.AsFloat();
        if (info.HasRange()) {
          char written[32];
          // Writes the shortest digits that read back as the same float, so 0.6000000238418579 is
          // shown as 0.6; such text fits well within 32 characters.
          const auto end = std::to_chars(written, written + sizeof written, value).ptr;
          CheckRange(info, prop, value, std::string(written, end));
        }
        info.setFloat(target, value);
        return;
      }
      case TPropKind::Integer: {
        const std::int32_t value = v.AsInteger();
        CheckRange(info, prop, value, std::to_string(value));
        info.setOrdinal(target, value);
        return;
      }
      case TPropKind::Boolean:
        info.setOrdinal(target, v.AsBool() ? 1 : 0);
        return;
      case TPropKind::String:
        info.setString(target, v.AsString());
        return;
      case TPropKind::Color: {
        if (v.Kind() != ValueKind::Ident) {
          // The cast keeps the 32-bit pattern of a negative integer: -65536 is stored as
          // 0xFFFF0000, the value of claRed, and not as a negative ordinal.
          info.setOrdinal(target, std::uint32_t(v.AsInteger()));
          return;
        }
        TAlphaColor color;
        if (!ParseColor(v.AsIdent(), color))
          throw StreamError(v.Offset(),
                            "expected a colour name or x and eight hexadecimal "
                            "digits, found \"" +
                                v.AsIdent() + "\"");
        info.setOrdinal(target, color);
        return;
      }
      case TPropKind::Enumeration: {
        const int ordinal = info.enumInfo->Find(v.AsIdent());
        if (ordinal < 0)
          throw StreamError(v.Offset(), "unknown value \"" + v.AsIdent() + "\" of " +
                                            std::string(info.enumInfo->typeName));
        // A value can be known by name and still be refused; an empty reason means that it may be
        // stored.
        if (const std::string_view why = info.enumInfo->RefusalOf(ordinal); !why.empty())
          throw StreamError(v.Offset(), "value \"" + v.AsIdent() + "\" of " +
                                            std::string(info.enumInfo->typeName) +
                                            " is not supported: " + std::string(why));
        info.setOrdinal(target, ordinal);
        return;
      }
      case TPropKind::Set: {
        // Each element sets the bit of its ordinal: ordinals 0 and 2 give 5, a repeat changes
        // nothing, and an empty set stores 0. Ordinals must be below 64 for the shift. An unknown
        // element throws before the store, so the property keeps its earlier value.
        std::int64_t bits = 0;
        for (const std::string& element : v.AsSet()) {
          const int ordinal = info.enumInfo->Find(element);
          if (ordinal < 0)
            throw StreamError(v.Offset(), "unknown element \"" + element + "\" of " +
                                              std::string(info.enumInfo->typeName));
          bits |= std::int64_t(1) << ordinal;
        }
        info.setOrdinal(target, bits);
        return;
      }
      case TPropKind::Collection: {
        auto* collection = dynamic_cast<TCollection*>(info.getObject(target));
        // Must come before Clear: a value of another kind throws here, while the default items are
        // still in place.
        const std::vector<FormItem>& items = v.Items();
        // A stored collection replaces the default items.
        collection->Clear();
        for (const FormItem& item : items) {
          TObject& added = collection->Add();
          // Going back through SetProperty lets an item have dotted names and collections of its
          // own.
          for (const FormProperty& p : item.properties) SetProperty(added, p);
        }
        return;
      }
      case TPropKind::Event: {
        const std::string& handler = v.AsIdent();
        // Handlers are looked up in the root's class, whichever component or item holds the event.
        const TMethodInfo* method = root_.ClassType().FindMethod(handler);
        if (!method && options_.unboundHandler) {
          options_.unboundHandler(component_->Name(), prop.name, handler, v.Offset());
          return;
        }
        if (!method)
          throw StreamError(v.Offset(), UnknownHandlerMessage(handler, root_.ClassType().name));
        // The event keeps a bare pointer to the root, so it must not fire once the root is gone.
        // `invoke` is copied, so nothing refers back to `method`.
        TComponent* self = &root_;
        auto invoke = method->invoke;
        info.setEvent(target, [self, invoke](TObject* sender) { invoke(*self, sender); });
        return;
      }
      // A form stores into an object by dotted names; a name that ends at the object itself has
      // nothing to set.
      case TPropKind::Object:
        throw StreamError(prop.offset,
                          "property \"" + prop.name + "\" is an object and takes no value");
    }
  }

  TComponent& root_;
  const TLoadOptions& options_;
  // The component whose properties are being set, for naming it to the unbound-handler callback.
  TComponent* component_ = nullptr;
};

}  // namespace

// Shared with TChecker, so that the fault reads alike whichever of the two finds it.
std::string UnknownHandlerMessage(std::string_view handler, std::string_view formClass) {
  return "unknown handler \"" + std::string(handler) + "\" of class \"" + std::string(formClass) +
         "\"";
}

// The bytes are read in full before `root` is touched, so a stream that cannot be read leaves it
// as it was. The model is a temporary: nodes given to `created` are gone after the return.
void LoadComponent(TComponent& root, std::span<const std::uint8_t> bytes,
                   const TLoadOptions& options) {
  LoadComponent(root, BinaryReader::Read(bytes), options);
}

// A class mismatch leaves the root untouched, with or without a sink. `created` is called for the
// components below the root, not for the root itself.
void LoadComponent(TComponent& root, const FormNode& node, const TLoadOptions& options) {
  if (!SameText(node.className, root.ClassType().name)) {
    const std::string message = "expected an object of class \"" +
                                std::string(root.ClassType().name) + "\", found \"" +
                                node.className + "\"";
    if (!options.report) throw StreamError(node.offset, message);
    return options.report({TFaultLevel::Error, node.offset, message});
  }
  root.SetName(node.name);
  root.BeginLoading();
  Loader loader(root, options);
  loader.ReadObject(root, node);
  Loader::EndLoading(root);
}

void ReadComponentResource(TComponent& root) {
  // Only ASCII letters are raised, so the resource name does not depend on the locale.
  const std::string name = [&] {
    std::string upper(root.ClassType().name);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return upper;
  }();
  if (!HasResource(name)) throw std::runtime_error("Resource " + name + " not found");
  LoadComponent(root, FindResource(name));
}

}  // namespace ui::stream
