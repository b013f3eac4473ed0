// Fuzz target for trigger texts: any text is either read into conditions or rejected with
// std::invalid_argument, and testing it against controls (and evaluating it through an
// animation's trigger phases) never misbehaves.
//
// Input: the first byte chooses the hover state and visibility of the tested control; the rest
// is the text, assigned both as Trigger and as TriggerInverse.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "ui/animation/FloatAnimation.h"
#include "ui/animation/Trigger.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

namespace {

struct Scene {
  Scene() {
    rectangle = form.AddChild(std::make_unique<ui::TRectangle>());
    rectangle->SetBounds(10, 10, 100, 50);
    animation = rectangle->AddChild(std::make_unique<ui::TFloatAnimation>());
    animation->SetPropertyName("RotationAngle");
    animation->SetStopValue(90);
    animation->SetDuration(2);
  }
  ui::TForm form;  // no window and no platform: starts run, but nothing ticks
  ui::TRectangle* rectangle = nullptr;
  ui::TFloatAnimation* animation = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept for the whole run, and never destroyed: the conditions cached for its class and the
  // animation's place in the animation timer carry over from one input to the next. The process
  // context comes first: the scene's animations run on its timer.
  static ui::TProcessContext* process =
      new ui::TProcessContext(std::make_unique<ui::THeadlessPlatform>(), "fuzz");
  static Scene* scene = new Scene;
  (void)process;
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  ui::TTrigger trigger;
  bool accepted = true;
  try {
    trigger.Assign(text);
  } catch (const std::invalid_argument&) {
    accepted = false;
  }
  // A rejected text leaves the previous one (here none) in place.
  if (accepted ? trigger.Text() != text : !trigger.Empty()) __builtin_trap();

  ui::TRectangle& control = *scene->rectangle;
  control.SetIsMouseOver(flags & 1);
  control.SetVisible(!(flags & 2));
  const bool holds = trigger.Holds(control);
  if (trigger.Holds(control) != holds) __builtin_trap();
  if (trigger.Empty() && holds) __builtin_trap();
  // A text that holds tests IsMouseOver when it mentions it, so flipping the hover state must
  // then change the outcome.
  if (holds && trigger.Mentions("IsMouseOver")) {
    control.SetIsMouseOver(!(flags & 1));
    if (trigger.Holds(control)) __builtin_trap();
    control.SetIsMouseOver(flags & 1);
  }
  (void)trigger.Holds(scene->form);

  ui::TFloatAnimation& animation = *scene->animation;
  try {
    animation.SetTrigger(text);
    animation.SetTriggerInverse((flags & 4) ? std::string_view{} : text);
  } catch (const std::invalid_argument&) {
  }
  control.StartTriggerAnimation(control, "IsMouseOver");
  control.StartTriggerAnimation(control, text.substr(0, text.find('=')));
  animation.Stop();
  return 0;
}
