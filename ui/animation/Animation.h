#pragma once
// TAnimation: a property animation, attached as a child of its target (the parent component).
// It plays `Duration` seconds of time handed to it by the process's animation timer and writes
// the value for the played time into the property named by `PropertyName`, through that
// property's ordinary setter. TFloatAnimation and TColorAnimation supply the value types.

#include <optional>
#include <string>
#include <string_view>

#include "ui/animation/AnimationTypes.h"
#include "ui/animation/PropertyPath.h"
#include "ui/animation/Trigger.h"
#include "ui/scene/Component.h"

namespace ui {

class TAnimation : public TComponent {
 public:
  TAnimation();
  ~TAnimation() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // --- settings ---
  // The dotted path of the animated property, from the parent (see ResolvePropertyPath).
  const std::string& PropertyName() const { return propertyName_; }
  void SetPropertyName(std::string_view path) { propertyName_ = path; }
  // Seconds of one run. Below 0.001 in magnitude (or not a number) a start ends at once.
  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  // Seconds between a start and the first value.
  float Delay() const { return delay_; }
  void SetDelay(float seconds) { delay_ = seconds; }
  TAnimationType AnimationType() const { return animationType_; }
  void SetAnimationType(TAnimationType t) { animationType_ = t; }
  TInterpolationType Interpolation() const { return interpolation_; }
  void SetInterpolation(TInterpolationType i) { interpolation_ = i; }
  // Backward play: a run goes from Duration down to 0.
  bool Inverse() const { return inverse_; }
  void SetInverse(bool v) { inverse_ = v; }
  // Loop: plays forever, wrapping around (or turning back, with AutoReverse).
  bool Loop() const { return loop_; }
  void SetLoop(bool v) { loop_ = v; }
  // AutoReverse: a run that reaches its end plays back to where it began.
  bool AutoReverse() const { return autoReverse_; }
  void SetAutoReverse(bool v) { autoReverse_ = v; }
  // Outside loading, switching Enabled on starts the animation and off stops it; a loaded
  // animation that is Enabled starts once loading has ended. A start sets it.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Whether a start replaces the start value by the property's value at that moment.
  bool StartFromCurrent() const { return startFromCurrent_; }
  void SetStartFromCurrent(bool v) { startFromCurrent_ = v; }
  // Trigger texts (see TTrigger): a forward start and a backward start when they hold. A text
  // that names a property twice is rejected with std::invalid_argument.
  const std::string& Trigger() const { return trigger_.Text(); }
  void SetTrigger(std::string_view text) { trigger_.Assign(text); }
  const std::string& TriggerInverse() const { return triggerInverse_.Text(); }
  void SetTriggerInverse(std::string_view text) { triggerInverse_.Assign(text); }

  // Raised when a run ends or is stopped (sender: the animation).
  TNotifyEvent OnFinish;
  // Raised after every value written at a tick.
  TNotifyEvent OnProcess;
  void SetOnFinish(TNotifyEvent e) { OnFinish = std::move(e); }
  void SetOnProcess(TNotifyEvent e) { OnProcess = std::move(e); }

  // --- state ---
  // Seconds played, 0 to Duration.
  float CurrentTime() const { return currentTime_; }
  bool Running() const { return running_; }
  // The eased fraction of the run for CurrentTime: CurrentTime / Duration (divided in double,
  // rounded to single) under Linear; 0 when Duration is not positive.
  float NormalizedTime() const;

  // --- control ---
  // Resolves the path and begins a run (from the end when Inverse). Does nothing when the path
  // does not resolve or the parent is an invisible control. When the run cannot take time (a
  // Duration below 0.001 s, or a parent outside any form) the end value is written at once and
  // OnFinish raised. A running animation starts over.
  void Start();
  // Ends a run at once, writing the value of its end (0 played when Inverse), then raises
  // OnFinish. Does nothing when not running.
  void Stop();
  // Ends a run at once where it stands, writing nothing, then raises OnFinish.
  void StopAtCurrent();

  // Advances a run by `delta` seconds of real time; called by the animation timer.
  void Tick(double delta);

  // Whether the animation writes `property` when its path names it: a property of the kind its
  // values are, with a setter. A path to any other property animates nothing.
  virtual bool Writes(const TPropInfo& property) const = 0;

  void Loaded() override;
  void TriggerStopPhase(TComponent& instance, std::string_view name) override;
  void TriggerStartPhase(TComponent& instance, std::string_view name) override;

 protected:
  // Reads the start value from the resolved property (StartFromCurrent).
  virtual void ReadStartValue() = 0;
  // Writes the value for the eased fraction `t` into the resolved property, when there is one of
  // the right kind.
  virtual void WriteValue(float t) = 0;
  // The resolved property, while the animation has one and its object lives.
  TObject* TargetObject() const { return resolved_ ? resolved_->Object() : nullptr; }
  const TPropInfo* TargetProperty() const { return resolved_ ? resolved_->property : nullptr; }

  void ParentChanged() override;

 private:
  // Reads the start value when asked to, then writes the value for the present time.
  void FirstFrame();
  // The last write of a run: the end value itself, even within a property's tolerance.
  void WriteFinalValue(float t);
  // Stops running, leaves the timer, forgets the property and raises OnFinish.
  void Finish();
  void LeaveTimer();
  bool ParentHidden() const;
  bool InFormTree();

  // What every tick reads comes first, near the events, so that a tick of thousands of
  // animations touches few cache lines of each (the timer fetches them ahead).
  float currentTime_ = 0;
  float delayLeft_ = 0;
  float duration_ = 0.2f;
  TAnimationType animationType_ = TAnimationType::In;
  TInterpolationType interpolation_ = TInterpolationType::Linear;
  bool running_ = false;
  bool inverse_ = false;
  bool loop_ = false;
  bool autoReverse_ = false;
  // Direction the run began in, and whether an AutoReverse run has already turned.
  bool startedInverse_ = false;
  bool reversed_ = false;
  std::optional<TPropertyTarget> resolved_;
  // Its place in the timer's list, kept by the timer.
  friend class TAnimationTimer;
  std::size_t timerSlot_ = 0;

  std::string propertyName_;
  float delay_ = 0;
  bool enabled_ = false;
  bool startFromCurrent_ = false;
  TTrigger trigger_;
  TTrigger triggerInverse_;
};

}  // namespace ui
