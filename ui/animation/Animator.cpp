#include "ui/animation/Animator.h"

#include <memory>

#include "ui/animation/ColorAnimation.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/base/Text.h"
#include "ui/platform/Platform.h"

namespace ui {
namespace {

// Detaches and destroys an animator-made animation at a later pass of the message loop, after
// the tick or handler that ended it has returned. Only a weak reference is queued: if the target
// (and with it the animation) goes first, the release finds nothing to do.
void QueueRelease(TAnimation& animation) {
  PostCall([ref = animation.WeakRef()] {
    auto* animation = static_cast<TAnimation*>(ref.Get());
    if (!animation || animation->Running()) return;
    if (TComponent* parent = animation->Parent()) parent->RemoveChild(animation).reset();
  });
}

void ReleaseWhenFinished(TObject* sender) {
  if (auto* animation = dynamic_cast<TAnimation*>(sender)) QueueRelease(*animation);
}

template <class TAnim, class TValue>
void Animate(TComponent* target, std::string_view propertyName, TValue newValue, float duration,
             TAnimationType type, TInterpolationType interpolation) {
  if (!target) return;
  // The stopped animations' OnFinish handlers may destroy the target.
  TWeakRef alive = target->WeakRef();
  TAnimator::StopPropertyAnimation(target, propertyName);
  if (!alive.Get()) return;
  auto* animation = target->AddChild(std::make_unique<TAnim>());
  animation->SetAnimationType(type);
  animation->SetInterpolation(interpolation);
  animation->SetDuration(duration);
  animation->SetPropertyName(propertyName);
  animation->SetStartFromCurrent(true);
  animation->SetStopValue(newValue);
  animation->OnFinish = ReleaseWhenFinished;
  animation->Start();
  // A path that does not resolve or an invisible target leaves the animation inert: it never
  // finishes, so it is released here rather than left to pile up on the target.
  if (!animation->Running()) QueueRelease(*animation);
}

}  // namespace

void TAnimator::AnimateFloat(TComponent* target, std::string_view propertyName, float newValue,
                             float duration, TAnimationType type,
                             TInterpolationType interpolation) {
  Animate<TFloatAnimation>(target, propertyName, newValue, duration, type, interpolation);
}

void TAnimator::AnimateColor(TComponent* target, std::string_view propertyName,
                             TAlphaColor newValue, float duration, TAnimationType type,
                             TInterpolationType interpolation) {
  Animate<TColorAnimation>(target, propertyName, newValue, duration, type, interpolation);
}

void TAnimator::StopPropertyAnimation(TComponent* target, std::string_view propertyName) {
  if (!target) return;
  // A Stop raises OnFinish, whose handler may remove children (any of them). Walking down by
  // index and re-reading the child list at every step visits each child that is still there;
  // one that moved down is met again at most, and meeting a stopped one again does nothing. The
  // handler may also destroy the target itself, and then there is nothing left to stop.
  TWeakRef alive = target->WeakRef();
  for (std::size_t i = target->ChildCount(); i-- > 0 && alive.Get();) {
    if (i >= target->ChildCount()) {
      i = target->ChildCount();
      continue;
    }
    auto* animation = dynamic_cast<TAnimation*>(target->Child(i));
    if (animation && animation->Running() && SameText(animation->PropertyName(), propertyName))
      animation->Stop();
  }
}

}  // namespace ui
