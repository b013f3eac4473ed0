/*
 * Loads a form through LoadComponent with a fault sink in place, then looks at the result for
 * parts that cannot work. TChecker::Run drives it: its callbacks collect the created components
 * with their nodes and settle the handlers that the root's class does not publish. The passes over
 * names, animations and unused handlers follow the load; the last two need the finished components
 * and the full set of bound handlers. Both stages report to one sink, from which CheckForm gathers
 * and sorts the faults of a throwaway form.
 */
#include "ui/stream/FormCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "ui/animation/Animation.h"
#include "ui/animation/PropertyPath.h"
#include "ui/animation/Trigger.h"
#include "ui/base/Text.h"
#include "ui/rtti/ClassInfo.h"
#include "ui/scene/Component.h"
#include "ui/stream/FormLoader.h"
#include "ui/stream/NamedForm.h"

namespace ui::stream {
namespace {

std::string Quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text).push_back('"');
  return out;
}

// A component as a message names it: its class and, when it has one, its name.
std::string Describe(const TComponent& component) {
  std::string out(component.ClassType().name);
  if (!component.Name().empty()) out.append(" ").append(Quoted(component.Name()));
  return out;
}

// Read-only is tested before the kind, since such a property takes no value whatever its type.
// Objects and collections are exempt because a form fills them in place instead of setting them.
std::string_view KindWords(const TPropInfo& p) {
  if (p.IsReadOnly() && p.kind != TPropKind::Object && p.kind != TPropKind::Collection)
    return "a read-only property";
  switch (p.kind) {
    case TPropKind::Float:
      return "a float property";
    case TPropKind::Color:
      return "a colour property";
    case TPropKind::Boolean:
      return "a Boolean property";
    case TPropKind::Integer:
      return "an integer property";
    case TPropKind::Enumeration:
      return "an enumeration property";
    case TPropKind::Set:
      return "a set property";
    case TPropKind::String:
      return "a string property";
    case TPropKind::Object:
      return "an object";
    case TPropKind::Collection:
      return "a collection";
    case TPropKind::Event:
      return "an event";
  }
  return "a property";
}

// Inherited handlers count too: the walk climbs from `cls` through its parents and ends at the
// first class with methods, or after the topmost class, whose parent is null.
bool PublishesHandlers(const TClassInfo& cls) {
  for (const TClassInfo* c = &cls; c; c = c->parent)
    if (!c->methods.empty()) return true;
  return false;
}

// The stored property of `node` named `name`, letter case ignored, as the reader finds it.
const FormProperty* Stored(const FormNode& node, std::string_view name) {
  for (const FormProperty& p : node.properties)
    if (SameText(p.name, name)) return &p;
  return nullptr;
}

// Serves a single Run: created_ and bound_ fill up and are not cleared. The options and the sink
// are held by reference and must outlive it.
class TChecker {
 public:
  TChecker(const TCheckOptions& options, const TFaultSink& report)
      : options_(options), report_(report) {}

  void Run(TComponent& root, const FormNode& node) {
    // A root whose class FindClass knows is a component, not a form. This returns before the root
    // is touched, so it is then the only fault reported.
    if (const TClassInfo* cls = FindClass(node.className))
      return Error(node.offset,
                   "expected a form at the root, found the component class " + Quoted(cls->name));
    TLoadOptions load;
    load.report = report_;
    // Called after a component's children are read, so children come before their parent in
    // created_. The pointers last through Run: the tree under `root` owns the component, and the
    // caller holds the node.
    load.created = [this](const FormNode& n, TComponent& c) { created_.push_back({&n, &c}); };
    load.unboundHandler = [&](std::string_view component, std::string_view event,
                              std::string_view handler, std::size_t offset) {
      Named(root, component, event, handler, offset);
    };
    LoadComponent(root, node, load);

    CheckNames(node);
    for (const TCreated& c : created_)
      if (auto* animation = dynamic_cast<TAnimation*>(c.component))
        CheckAnimation(*animation, *c.node);
    // The lookup is in lower case because Named stores the names that way. An unused handler has
    // no place of its own in the form, so the warning stands at the root's offset.
    if (options_.handlers)
      for (const std::string& handler : *options_.handlers)
        if (!bound_.count(AsciiLowerCase(handler)))
          Warning(node.offset, "handler " + Quoted(handler) + " of class " +
                                   Quoted(root.ClassType().name) + " is bound to no event");
  }

 private:
  struct TCreated {
    const FormNode* node;
    TComponent* component;
  };

  void Error(std::size_t offset, std::string message) {
    report_({TFaultLevel::Error, offset, std::move(message)});
  }
  void Warning(std::size_t offset, std::string message) {
    report_({TFaultLevel::Warning, offset, std::move(message)});
  }

  // Without a list, a root class that publishes handlers makes the name an error, and one that
  // publishes none passes it to the caller's callback, if set. With a list the name must be in it,
  // so an empty list, unlike an absent one, makes every handler that gets here an error.
  void Named(const TComponent& root, std::string_view component, std::string_view event,
             std::string_view handler, std::size_t offset) {
    if (!options_.handlers) {
      // A class that publishes handlers of its own knows them all.
      if (PublishesHandlers(root.ClassType()))
        return Error(offset, UnknownHandlerMessage(handler, root.ClassType().name));
      if (options_.unboundHandler) options_.unboundHandler(component, event, handler, offset);
      return;
    }
    const auto& known = *options_.handlers;
    if (std::none_of(known.begin(), known.end(),
                     [&](const std::string& h) { return SameText(h, handler); }))
      return Error(offset, UnknownHandlerMessage(handler, root.ClassType().name));
    bound_.insert(AsciiLowerCase(handler));
  }

  // Every component of a form shares one set of names: the form's references are filled by name.
  void CheckNames(const FormNode& root) {
    // Walks the nodes, not the created components, so names inside an object of unknown class
    // count too. A node comes before its children, and the first holder of a name keeps it: Box,
    // box, BOX gives two errors.
    std::map<std::string, const FormNode*> seen;
    auto walk = [&](auto& self, const FormNode& node) -> void {
      if (!node.name.empty() && !seen.emplace(AsciiLowerCase(node.name), &node).second)
        Error(node.offset, "a second component named " + Quoted(node.name));
      for (const FormNode& child : node.children) self(self, child);
    };
    walk(walk, root);
  }

  void CheckAnimation(TAnimation& animation, const FormNode& node) {
    TComponent* target = animation.Parent();
    if (!target) return;
    const FormProperty* path = Stored(node, "PropertyName");
    // When the form stores no PropertyName, the animation holds its default and a warning points
    // at its class name instead.
    const std::size_t pathAt = path ? path->value.Offset() : node.offset;
    if (animation.PropertyName().empty()) {
      Warning(pathAt, Describe(animation) + " animates nothing: it has no PropertyName");
    } else if (const auto resolved = ResolvePropertyPath(*target, animation.PropertyName());
               !resolved) {
      Warning(pathAt, "PropertyName " + Quoted(animation.PropertyName()) +
                          " names no property of " + Describe(*target));
    } else if (!animation.Writes(*resolved->property)) {
      Warning(pathAt, "PropertyName " + Quoted(animation.PropertyName()) + " names " +
                          std::string(KindWords(*resolved->property)) + ", which a " +
                          std::string(animation.ClassType().name) + " does not write");
    }

    // The trigger texts that the setters took; one they refused is an error already.
    const FormProperty* forward = Stored(node, "Trigger");
    const FormProperty* backward = Stored(node, "TriggerInverse");
    // Both texts are checked before they are compared, so each can get its own warning. A true
    // forwardHolds also means that `forward` is not null where it is used below.
    const bool forwardHolds =
        forward && CheckTrigger(*target, "Trigger", animation.Trigger(), forward->value.Offset());
    const bool backwardHolds =
        backward && CheckTrigger(*target, "TriggerInverse", animation.TriggerInverse(),
                                 backward->value.Offset());
    // Both are tested when a property they name changes, the inverse first: with the same
    // conditions, it starts the animation every time the forward trigger would.
    if (forwardHolds && backwardHolds &&
        SameConditions(animation.Trigger(), animation.TriggerInverse()))
      Warning(forward->value.Offset(),
              "Trigger " + Quoted(animation.Trigger()) +
                  " never starts the animation: TriggerInverse holds whenever it does, and is "
                  "tested first");
  }

  // Warns of a trigger text that can never hold on `target`; true when it can.
  bool CheckTrigger(const TComponent& target, std::string_view which, const std::string& text,
                    std::size_t offset) {
    if (text.empty()) return false;
    TTrigger trigger;
    trigger.Assign(text);
    const std::string named = std::string(which) + " " + Quoted(text);
    if (trigger.Conditions().empty()) {
      Warning(offset, named + " never holds: its first condition is empty");
      return false;
    }
    const TClassInfo& cls = target.ClassType();
    // All conditions must be able to hold, so the first that cannot settles the result, with one
    // warning per text.
    for (const TTrigger::TWritten& condition : trigger.Conditions()) {
      const TPropInfo* property = cls.FindProperty(condition.name);
      if (!property) {
        Warning(offset,
                named + ": unknown property " + Quoted(condition.name) + " of " + Describe(target));
        return false;
      }
      if (!TTrigger::ConditionProperty(cls, condition.name)) {
        Warning(offset, named + " never holds: " + Quoted(condition.name) + " of " +
                            Describe(target) + " is " + std::string(KindWords(*property)) +
                            ", not a Boolean one");
        return false;
      }
    }
    return true;
  }

  // Order does not matter: A=true, B=false equals B=false, A=true. Searching one way after the
  // size test is enough only while a trigger names no property twice; otherwise A, A would match
  // A, B.
  static bool SameConditions(const std::string& a, const std::string& b) {
    TTrigger first, second;
    first.Assign(a);
    second.Assign(b);
    if (first.Conditions().size() != second.Conditions().size()) return false;
    for (const TTrigger::TWritten& c : first.Conditions()) {
      const auto& others = second.Conditions();
      if (std::none_of(others.begin(), others.end(), [&](const TTrigger::TWritten& o) {
            return SameText(o.name, c.name) && o.expected == c.expected;
          }))
        return false;
    }
    return true;
  }

  const TCheckOptions& options_;
  const TFaultSink& report_;
  std::vector<TCreated> created_;
  std::set<std::string> bound_;  // the listed handlers that events name, in lower case
};

}  // namespace

void LoadChecked(TComponent& root, const FormNode& node, const TCheckOptions& options,
                 const TFaultSink& report) {
  TChecker(options, report).Run(root, node);
}

std::vector<TFormFault> CheckForm(const FormNode& node, const TCheckOptions& options) {
  std::vector<TFormFault> faults;
  {
    TNamedForm form;
    // LoadComponent compares the root's class name with the node's, so the form must take the name
    // before the load.
    form.SetClassName(node.className);
    LoadChecked(form, node, options, [&](const TFormFault& f) { faults.push_back(f); });
  }
  // Faults at one offset keep the order they were found in, the loader's before those of the later
  // passes. They own their text, so the form can already be gone.
  std::stable_sort(faults.begin(), faults.end(),
                   [](const TFormFault& a, const TFormFault& b) { return a.offset < b.offset; });
  return faults;
}

}  // namespace ui::stream
