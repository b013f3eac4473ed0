#include "ui/animation/Animation.h"

#include <cmath>

#include "ui/animation/AnimationTimer.h"
#include "ui/animation/Interpolation.h"
#include "ui/base/ExactWrite.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/Control.h"
#include "ui/scene/Form.h"

namespace ui {

TAnimation::TAnimation() = default;

TAnimation::~TAnimation() {
  // The timer holds raw pointers; it must never visit a destroyed animation.
  LeaveTimer();
}

float TAnimation::NormalizedTime() const {
  if (!(duration_ > 0)) return 0;
  const float t = float(double(currentTime_) / double(duration_));
  return Interpolate(t, interpolation_, animationType_);
}

bool TAnimation::ParentHidden() const {
  const TControl* control = Parent() ? Parent()->AsControl() : nullptr;
  return control && !control->Visible();
}

bool TAnimation::InFormTree() {
  return Parent() && dynamic_cast<TForm*>(Root()) != nullptr;
}

void TAnimation::LeaveTimer() {
  if (TAnimationTimer* timer = TAnimationTimer::Existing()) timer->Remove(this);
}

void TAnimation::FirstFrame() {
  if (startFromCurrent_) ReadStartValue();
  WriteValue(NormalizedTime());
}

void TAnimation::WriteFinalValue(float t) {
  TExactWrite exact;
  WriteValue(t);
}

void TAnimation::Start() {
  TComponent* target = Parent();
  if (!target) return;
  // Starting a running animation starts it over; it keeps its place in the timer's list unless
  // the new start does not run.
  const bool wasRunning = running_;
  running_ = false;
  resolved_ = ResolvePropertyPath(*target, propertyName_);
  if (!resolved_ || ParentHidden()) {
    resolved_.reset();
    if (wasRunning) LeaveTimer();
    return;
  }
  enabled_ = true;
  // Written so that a Duration that is not a number takes this path too.
  if (!(std::fabs(duration_) >= 0.001f) || !InFormTree()) {
    if (wasRunning) LeaveTimer();
    currentTime_ = inverse_ ? 0 : duration_;
    WriteFinalValue(inverse_ ? 0.0f : 1.0f);
    resolved_.reset();
    Raise(OnFinish, this);
    return;
  }
  // Before anything changes: without a process context there is no timer to run on.
  TAnimationTimer& timer = TAnimationTimer::Instance();
  running_ = true;
  startedInverse_ = inverse_;
  reversed_ = false;
  currentTime_ = inverse_ ? duration_ : 0;
  delayLeft_ = delay_ > 0 ? delay_ : 0;
  if (delayLeft_ == 0) FirstFrame();
  timer.Add(this);
}

void TAnimation::Stop() {
  if (!running_) return;
  LeaveTimer();
  // The end of the run in its direction; an AutoReverse run that does not loop ends where it
  // began.
  const bool backwards = (autoReverse_ && !loop_) ? !startedInverse_ : inverse_;
  currentTime_ = backwards ? 0 : duration_;
  WriteFinalValue(NormalizedTime());
  if (autoReverse_) inverse_ = startedInverse_;
  Finish();
}

void TAnimation::StopAtCurrent() {
  if (!running_) return;
  if (autoReverse_) inverse_ = startedInverse_;
  Finish();
}

void TAnimation::Finish() {
  running_ = false;
  LeaveTimer();
  // Forgotten before OnFinish, which may start the animation again and resolve it afresh.
  resolved_.reset();
  Raise(OnFinish, this);
}

void TAnimation::Tick(double delta) {
  if (!running_) return;
  if (ParentHidden()) {
    Stop();
    return;
  }
  float step = float(delta);
  if (delayLeft_ > 0) {
    if (step < delayLeft_) {
      delayLeft_ -= step;
      return;
    }
    // A late tick makes a larger step: what is left of it after the delay is played at once.
    step -= delayLeft_;
    delayLeft_ = 0;
    TWeakRef alive = WeakRef();
    FirstFrame();
    if (!alive.Get() || !running_ || step <= 0) return;
  }
  bool ended = false;
  if (inverse_)
    currentTime_ -= step;
  else
    currentTime_ += step;
  if (inverse_ ? currentTime_ <= 0 : currentTime_ >= duration_) {
    if (loop_ || (autoReverse_ && !reversed_)) {
      // The time beyond the end of the leg is played in the next leg.
      float over = inverse_ ? -currentTime_ : currentTime_ - duration_;
      over = std::fmod(over, duration_);
      if (!(over >= 0)) over = 0;
      if (autoReverse_) {
        inverse_ = !inverse_;
        reversed_ = true;
      }
      currentTime_ = inverse_ ? duration_ - over : over;
    } else {
      // The last step writes the exact end, however far the played time overshot.
      currentTime_ = inverse_ ? 0 : duration_;
      ended = true;
    }
  }
  if (ended)
    WriteFinalValue(NormalizedTime());
  else
    WriteValue(NormalizedTime());
  if (OnProcess) {
    TWeakRef alive = WeakRef();
    Raise(OnProcess, this);
    if (!alive.Get()) return;
  }
  if (ended) {
    if (autoReverse_) inverse_ = startedInverse_;
    Finish();
  }
}

void TAnimation::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (IsLoading() || !Parent()) return;
  if (v)
    Start();
  else
    Stop();
}

void TAnimation::Loaded() {
  TComponent::Loaded();
  if (enabled_) Start();
}

void TAnimation::ParentChanged() {
  // Detached from its target while running: there is nothing left to write to.
  if (running_) StopAtCurrent();
}

void TAnimation::TriggerStopPhase(TComponent&, std::string_view name) {
  if (!running_) return;
  if (trigger_.Mentions(name) || triggerInverse_.Mentions(name)) Stop();
}

void TAnimation::TriggerStartPhase(TComponent& instance, std::string_view name) {
  if (triggerInverse_.Mentions(name) && triggerInverse_.Holds(instance)) {
    inverse_ = true;
    Start();
  } else if (trigger_.Mentions(name) && trigger_.Holds(instance)) {
    if (!triggerInverse_.Empty()) inverse_ = false;
    Start();
  }
}

namespace {
constexpr TPropInfo CurrentTimeProperty() {
  TPropInfo p{"CurrentTime", TPropKind::Float};
  p.getFloat = [](const TObject& o) { return static_cast<const TAnimation&>(o).CurrentTime(); };
  return p;
}
}  // namespace

const TClassInfo& TAnimation::StaticClass() {
  using C = TAnimation;
  static const TPropInfo props[] = {
      rtti::Enumeration<&C::AnimationType, &C::SetAnimationType>("AnimationType",
                                                                 kAnimationTypeInfo),
      rtti::Boolean<&C::AutoReverse, &C::SetAutoReverse>("AutoReverse"),
      CurrentTimeProperty(),
      rtti::Float<&C::Delay, &C::SetDelay>("Delay").Range(0),
      rtti::Float<&C::Duration, &C::SetDuration>("Duration").Range(0),
      rtti::Boolean<&C::Enabled, &C::SetEnabled>("Enabled"),
      rtti::Enumeration<&C::Interpolation, &C::SetInterpolation>("Interpolation",
                                                                 kInterpolationTypeInfo),
      rtti::Boolean<&C::Inverse, &C::SetInverse>("Inverse"),
      rtti::Boolean<&C::Loop, &C::SetLoop>("Loop"),
      rtti::String<&C::PropertyName, &C::SetPropertyName>("PropertyName"),
      rtti::Boolean<&C::Running, nullptr>("Running"),
      rtti::Boolean<&C::StartFromCurrent, &C::SetStartFromCurrent>("StartFromCurrent"),
      rtti::String<&C::Trigger, &C::SetTrigger>("Trigger"),
      rtti::String<&C::TriggerInverse, &C::SetTriggerInverse>("TriggerInverse"),
      rtti::Event<&C::SetOnFinish, C>("OnFinish"),
      rtti::Event<&C::SetOnProcess, C>("OnProcess"),
  };
  static const TClassInfo info{"TAnimation", &TComponent::StaticClass(), props};
  return info;
}

}  // namespace ui
