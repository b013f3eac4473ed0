#pragma once
// TComponent: a named node of the component tree. A parent owns its children (controls and
// animations alike) in their stored order, which is also their stacking order; raw pointers to
// components only observe.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/rtti/ClassInfo.h"

namespace ui {

class TComponent;
class TControl;

// Observes a component without keeping it alive: Get() turns null when the component is destroyed.
// Used by everything that may outlive its target, such as a queued release.
class TWeakRef {
 public:
  TWeakRef() = default;
  TComponent* Get() const { return cell_ ? *cell_ : nullptr; }

 private:
  friend class TComponent;
  explicit TWeakRef(std::shared_ptr<TComponent*> cell) : cell_(std::move(cell)) {}
  std::shared_ptr<TComponent*> cell_;
};

class TComponent : public TObject {
 public:
  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  ~TComponent() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  TComponent* Parent() const { return parent_; }
  // This component as a control, or null: what a dynamic_cast gives, without walking the class
  // hierarchy on the paths that every frame of an animation takes.
  virtual TControl* AsControl() { return nullptr; }
  virtual const TControl* AsControl() const { return nullptr; }
  // The top of the tree this component belongs to (itself when it has no parent).
  TComponent* Root();

  std::size_t ChildCount() const { return children_.size(); }
  TComponent* Child(std::size_t i) const { return children_[i].get(); }
  // Appends `child` at the top of the stacking order and takes ownership.
  TComponent* AddChild(std::unique_ptr<TComponent> child);
  template <class T>
  T* AddChild(std::unique_ptr<T> child) {
    return static_cast<T*>(AddChild(std::unique_ptr<TComponent>(std::move(child))));
  }
  // Detaches `child` and hands its ownership back; null when it is not a child.
  std::unique_ptr<TComponent> RemoveChild(TComponent* child);
  // A direct child with this component name (ASCII case ignored), or null.
  TComponent* FindChild(std::string_view name) const;
  // Grows with the stacking order among the siblings: a child added later lies above the ones
  // added before it, whichever were taken out in between.
  std::uint64_t StackOrder() const { return stackOrder_; }

  TWeakRef WeakRef();

  // Whether the component's properties are being read from a component stream.
  bool IsLoading() const { return loading_; }
  void BeginLoading() { loading_ = true; }
  // Tells the component that reading has ended; called once for every component of a read form.
  virtual void Loaded() { loading_ = false; }

  // Trigger evaluation: `instance` has just changed its Boolean property `name`. The stop phase
  // runs over all children before the start phase. Components that hold trigger animations
  // override the two phases; the animation layer supplies them, so the scene never includes it.
  void StartTriggerAnimation(TComponent& instance, std::string_view name);
  virtual void TriggerStopPhase(TComponent& instance, std::string_view name);
  virtual void TriggerStartPhase(TComponent& instance, std::string_view name);

 protected:
  using TTriggerPhase = void (TComponent::*)(TComponent& instance, std::string_view name);
  // Runs one phase over the children; false, and no further child visited, once a handler has
  // destroyed this component or the instance.
  bool RunTriggerPhase(TComponent& instance, std::string_view name, TTriggerPhase phase);
  // Called after the component got a new parent (null when detached).
  virtual void ParentChanged() {}
  // Destroys every child, last first, while this object is still fully alive.
  void DestroyChildren();

 private:
  std::string name_;
  TComponent* parent_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> children_;
  std::uint64_t stackOrder_ = 0;
  std::uint64_t nextStackOrder_ = 0;
  std::shared_ptr<TComponent*> weakCell_;
  bool loading_ = false;
};

}  // namespace ui
