#include "ui/scene/Component.h"

#include <algorithm>

#include "ui/base/Text.h"

namespace ui {

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info{"TComponent"};
  return info;
}

TComponent::~TComponent() {
  // Cleared first, so weak references already read null while the children are being destroyed.
  if (weakCell_) *weakCell_ = nullptr;
  DestroyChildren();
}

void TComponent::DestroyChildren() {
  while (!children_.empty()) {
    // Taken off the list before it dies, so code run by its destructor no longer finds it among
    // the children.
    std::unique_ptr<TComponent> last = std::move(children_.back());
    children_.pop_back();
    last.reset();
  }
}

TComponent* TComponent::Root() {
  TComponent* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

TComponent* TComponent::AddChild(std::unique_ptr<TComponent> child) {
  TComponent* raw = child.get();
  if (raw->parent_) raw->parent_->RemoveChild(raw).release();
  children_.push_back(std::move(child));
  raw->parent_ = this;
  raw->stackOrder_ = nextStackOrder_++;
  raw->ParentChanged();
  return raw;
}

std::unique_ptr<TComponent> TComponent::RemoveChild(TComponent* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<TComponent> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->ParentChanged();
  return owned;
}

TComponent* TComponent::FindChild(std::string_view childName) const {
  for (const auto& c : children_)
    if (SameText(c->name_, childName)) return c.get();
  return nullptr;
}

TWeakRef TComponent::WeakRef() {
  // Created on first request and shared by all later references to this component.
  if (!weakCell_) weakCell_ = std::make_shared<TComponent*>(this);
  return TWeakRef(weakCell_);
}

void TComponent::StartTriggerAnimation(TComponent& instance, std::string_view name) {
  // A stop or a start raises OnFinish, whose handler may add or destroy children, or destroy this
  // component or the instance: indexes, not iterators, and nothing more once either is gone.
  if (RunTriggerPhase(instance, name, &TComponent::TriggerStopPhase))
    RunTriggerPhase(instance, name, &TComponent::TriggerStartPhase);
}

bool TComponent::RunTriggerPhase(TComponent& instance, std::string_view name, TTriggerPhase phase) {
  TWeakRef self = WeakRef(), changed = instance.WeakRef();
  // The size is read again on each pass because a handler may add or remove children.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    (children_[i].get()->*phase)(instance, name);
    if (!self.Get() || !changed.Get()) return false;
  }
  return true;
}

// Both phases do nothing by default, so a trigger goes below a child only if that child's override
// passes it on.
void TComponent::TriggerStopPhase(TComponent&, std::string_view) {}
void TComponent::TriggerStartPhase(TComponent&, std::string_view) {}

}  // namespace ui
