/*
 * Turns a byte string into a repeatable run of the main form on a headless platform and reports
 * the first state that breaks a rule. Run sets up a process and a form, then Play alternates
 * between Step, which decodes one event and posts it through Dispatch, and Check, which inspects
 * the form, the timer and the capture. Handlers wrapped by Chain run inside that dispatch and
 * decode their own actions from the same byte cursor. The meaning of a byte therefore depends on
 * all that was read before it, and Check looks only between events, never in the middle of a
 * handler.
 */
#pragma once
// A soak of user code on the main form: the input bytes are a program of pointer moves in and out
// of the window, leaves, presses, releases, double-clicks, ticks, resizes and scale changes, and of
// what the handlers do when they run (enter, leave, OnFinish, OnProcess): destroy, create, hide and
// show controls, start and stop animations, change triggers and properties, raise exceptions.
// Every event goes through the application's message loop, so that an exception takes the
// application's exception path. After every event the hover, animation, timer and capture
// invariants must hold.
//
// Header-only: compiled into the fuzz target and into the unit test that replays its corpus.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "../unit/FreshProcess.h"
#include "Unit1.h"
#include "ui/animation/Animation.h"
#include "ui/animation/AnimationTimer.h"
#include "ui/animation/Animator.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/application/Application.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/platform/Platform.h"
#include "ui/scene/Shape.h"
#include "ui/stream/FormLoader.h"

namespace soak {

// The number and order of Next() calls are in effect the input format. Adding a draw, or changing
// a modulus or the order of a table, gives saved inputs a different meaning.
class THandlerSoak {
 public:
  // Runs the whole program of `bytes`; the first broken invariant, or nothing.
  static std::optional<std::string> Run(std::span<const std::uint8_t> bytes) {
    // Declared before the soak so that it is destroyed after it: the soak keeps a reference to
    // this process's platform, and its form must go while the process still exists.
    testing_support::TFreshProcess process;
    THandlerSoak soak(bytes, process.Headless());
    return soak.Play();
  }

 private:
  THandlerSoak(std::span<const std::uint8_t> bytes, ui::THeadlessPlatform& platform)
      : bytes_(bytes), platform_(platform) {
    form_ = std::make_unique<TForm1>();
    form_->CreateWindow();
    ui::stream::ReadComponentResource(*form_);
    form_->Show();
    window_ = platform_.WindowOf(*form_);
    // Done only after the form has been read, so that Chain picks up the handlers bound by then
    // and wraps them instead of being overwritten or finding none.
    for (ui::TControl* c : Controls()) InstallHandlers(*c);
    for (ui::TAnimation* a : Animations()) InstallHandlers(*a);
  }

  // Resetting in the destructor's body matters: depth_ and window_ are declared after form_ and
  // would otherwise end before it, while the form's handlers still point to this object.
  ~THandlerSoak() {
    // The form goes before the process ends, as the application's forms do.
    form_.reset();
  }

  // Past the end it yields 0, so an event cut short by the end of input still completes. In
  // UserCode a 0 means no actions, so handlers fall quiet once the input is used up.
  std::uint8_t Next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  bool Exhausted() const { return at_ >= bytes_.size(); }

  // Each Step reads at least one byte, so there are at most as many events as bytes. The form is
  // also checked before the first event, so a fault in the set-up isn't blamed on an event.
  std::optional<std::string> Play() {
    if (auto broken = Check("start")) return broken;
    for (int event = 0; !Exhausted(); ++event) {
      const std::string what = Step();
      if (auto broken = Check("event " + std::to_string(event) + " (" + what + ")")) return broken;
    }
    return std::nullopt;
  }

  // --- events from the window system ---

  std::string Step() {
    // Moves and ticks own two remainders each and so come up twice as often as the others. Byte 27
    // gives 7, a tick; only remainder 9 reaches the default.
    switch (Next() % 10) {
      case 0:
      case 1: {
        // Anywhere from 40 pixels left of and above the client area to 40 beyond it.
        const float scale = window_->ScaleFactor();
        // With a client width of 400, byte 0 gives -40, byte 51 gives 51 * 480 / 255 - 40 = 56 and
        // byte 255 gives 440. At scale 1.5 the 56 becomes 84 in pointer_, which is kept in scaled,
        // whole pixels.
        const float x = float(Next()) * float(form_->ClientWidth() + 80) / 255.0f - 40;
        const float y = float(Next()) * float(form_->ClientHeight() + 80) / 255.0f - 40;
        pointer_ = {std::round(x * scale), std::round(y * scale)};
        Dispatch([this] {
          // The first point is the second shifted by a constant, so both change together, and a
          // repeated position repeats both.
          form_->HandlePointerMove({pointer_.X + 1000, pointer_.Y + 1000}, pointer_);
        });
        return "move";
      }
      case 2:
        // pointer_ keeps its value, so a press that follows without a move happens at the last
        // position inside or around the window.
        Dispatch([this] { form_->MouseLeave(); });
        return "leave";
      case 3: {
        const int button = Next() % 3;
        // A held button can't be pressed again, nor a free one released, so presses and releases
        // stay paired. The bit changes before the dispatch, so an exception in a handler can't
        // leave the record behind.
        if (buttons_ & (1 << button)) return "press of a held button";
        buttons_ |= 1 << button;
        Dispatch([this, button] { form_->HandleMouseDown(ButtonOf(button), pointer_); });
        return "press";
      }
      case 4: {
        const int button = Next() % 3;
        if (!(buttons_ & (1 << button))) return "release of a free button";
        buttons_ &= ~(1 << button);
        Dispatch([this, button] { form_->HandleMouseUp(ButtonOf(button), pointer_); });
        return "release";
      }
      case 5: {
        const int button = Next() % 3;
        // A double-click needs its button held, so it falls between a press and its release and
        // leaves buttons_ alone.
        if (!(buttons_ & (1 << button))) return "double-click of a free button";
        Dispatch([this, button] { form_->HandleDoubleClick(ButtonOf(button), pointer_); });
        return "double-click";
      }
      case 6:
      case 7: {
        // From 0 to 0.5 seconds: byte 51 advances by 0.1, and byte 0 ticks without any time
        // passing.
        const double seconds = Next() * 0.5 / 255.0;
        Dispatch([this, seconds] { platform_.AdvanceAndTick(seconds); });
        return "tick";
      }
      case 8:
        if (Next() % 2) {
          // Widths run from 40 to 805 and heights from 40 to 550, so the window is never empty.
          const int width = 40 + Next() * 3, height = 40 + Next() * 2;
          Dispatch([this, width, height] { window_->Resize(width, height); });
          return "resize";
        } else {
          static constexpr float kScales[] = {1, 1.25f, 1.5f, 2};
          const float scale = kScales[Next() % 4];
          // pointer_ isn't converted to the new scale; until the next move, presses use the pixels
          // computed at the old one.
          Dispatch([this, scale] { window_->SetScaleFactor(scale); });
          return "scale";
        }
      default:
        // An idle pass: queued releases, then the paint of the marked areas.
        Dispatch([] {
          ui::RunPostedCalls();
          ui::Platform().PaintPending();
        });
        return "idle";
    }
  }

  static ui::TMouseButton ButtonOf(int i) {
    return i == 0   ? ui::TMouseButton::Left
           : i == 1 ? ui::TMouseButton::Right
                    : ui::TMouseButton::Middle;
  }

  // Through the application's loop: an exception of the work goes to its exception path.
  void Dispatch(std::function<void()> work) {
    // Step returns straight to Check, so the work has to be finished when HandleMessage returns.
    // Calling the form directly instead would let a handler's exception escape from Run.
    platform_.PostMessage(std::move(work));
    ui::Application->HandleMessage();
  }

  // --- user code ---

  void InstallHandlers(ui::TControl& c) {
    // Install once per object: a second call would wrap the wrapper and run UserCode twice for one
    // event. The constructor covers what the form was read with; Create and StartAnimation cover
    // what they add.
    c.OnMouseEnter = Chain(std::move(c.OnMouseEnter));
    c.OnMouseLeave = Chain(std::move(c.OnMouseLeave));
  }
  void InstallHandlers(ui::TAnimation& a) {
    a.OnFinish = Chain(std::move(a.OnFinish));
    a.OnProcess = Chain(std::move(a.OnProcess));
  }
  // The handler bound by the form, if any, then what the input says.
  ui::TNotifyEvent Chain(ui::TNotifyEvent bound) {
    // UserCode comes last because it may destroy the sender, and this closure with it; nothing
    // captured is read afterwards. If the bound handler throws, UserCode is skipped.
    return [this, bound = std::move(bound)](ui::TObject* sender) {
      if (bound) bound(sender);
      UserCode();
    };
  }

  void UserCode() {
    // Deep enough for a handler whose animation ends at once and starts another; no deeper, so
    // that every input ends.
    if (depth_ >= 3) return;
    ++depth_;
    // Lowers depth_ when an action throws, too. Without it, three exceptions would leave depth_ at
    // 3 and silence all handlers for the rest of the run.
    struct TLeave {
      int& depth;
      ~TLeave() { --depth; }
    } leave{depth_};
    // Zero to three actions, the count drawn before any of them: byte 6 gives two. A throwing
    // action drops those still to come.
    for (int n = Next() % 4; n > 0; --n) Action();
  }

  void Action() {
    switch (Next() % 12) {
      case 0:
        return;
      case 1:
        if (ui::TControl* c = PickControl()) Destroy(*c);
        return;
      case 2:
        Create();
        return;
      case 3:
        if (ui::TControl* c = PickControl()) c->SetVisible(!c->Visible());
        return;
      case 4:
        if (ui::TControl* c = PickControl()) c->SetEnabled(!c->Enabled());
        return;
      case 5:
        StartAnimation();
        return;
      case 6:
        if (ui::TAnimation* a = PickAnimation()) a->Stop();
        return;
      case 7:
        if (ui::TAnimation* a = PickAnimation()) {
          static constexpr const char* kTriggers[] = {"IsMouseOver=true", "IsMouseOver=false", "",
                                                      "IsMouseOver=true;IsMouseOver=false"};
          const char* text = kTriggers[Next() % 4];
          if (Next() % 2)
            a->SetTrigger(text);
          else
            a->SetTriggerInverse(text);
        }
        return;
      case 8:
        if (ui::TControl* c = PickControl()) ChangeProperty(*c);
        return;
      case 9:
        throw std::runtime_error("a handler failed");
      case 10:
        throw ui::EAbort();
      default:
        if (ui::TAnimation* a = PickAnimation()) Destroy(*a);
        return;
    }
  }

  // The form's fields are cleared first, while the address is still valid to compare. The caller
  // must not touch the animation afterwards.
  void Destroy(ui::TAnimation& a) {
    if (form_->aniRotationOnMouseOver == &a) form_->aniRotationOnMouseOver = nullptr;
    if (form_->aniRotationOnMouseLeave == &a) form_->aniRotationOnMouseLeave = nullptr;
    a.Parent()->RemoveChild(&a).reset();
  }

  // A control takes its whole subtree with it, so fields naming any descendant are cleared as
  // well. This must precede the removal, since IsWithin walks parent links that are gone
  // afterwards.
  void Destroy(ui::TControl& c) {
    // The program's own references go with what they name, as a program's would.
    for (ui::TControl** field : {reinterpret_cast<ui::TControl**>(&form_->Layout1),
                                 reinterpret_cast<ui::TControl**>(&form_->Button),
                                 reinterpret_cast<ui::TControl**>(&form_->Circle1),
                                 reinterpret_cast<ui::TControl**>(&form_->Rectangle1),
                                 reinterpret_cast<ui::TControl**>(&form_->Rectangle2)})
      if (*field && (*field == &c || IsWithin(**field, c))) *field = nullptr;
    // No equality test is needed here, since c is a control and these fields name animations.
    if (form_->aniRotationOnMouseOver && IsWithin(*form_->aniRotationOnMouseOver, c))
      form_->aniRotationOnMouseOver = nullptr;
    if (form_->aniRotationOnMouseLeave && IsWithin(*form_->aniRotationOnMouseLeave, c))
      form_->aniRotationOnMouseLeave = nullptr;
    c.Parent()->RemoveChild(&c).reset();
  }

  // Strictly below: a component isn't within itself, which is why Destroy compares the control
  // fields with c separately.
  static bool IsWithin(const ui::TComponent& inner, const ui::TComponent& outer) {
    for (const ui::TComponent* p = inner.Parent(); p; p = p->Parent())
      if (p == &outer) return true;
    return false;
  }

  void Create() {
    std::unique_ptr<ui::TShape> shape;
    if (Next() % 2)
      shape = std::make_unique<ui::TCircle>();
    else
      shape = std::make_unique<ui::TRectangle>();
    // Sizes run from 1 to 256, so a created shape is never empty, though it may lie partly or
    // wholly outside the window.
    shape->SetBounds(Next() * 2.5f, Next() * 2.0f, 1 + Next(), 1 + Next());
    shape->SetAutoCapture(Next() % 4 == 0);
    InstallHandlers(*shape);
    // Picked before the shape joins the tree, so it can't become its own parent. An empty tree
    // falls back to the form.
    ui::TControl* parent = Next() % 2 ? PickControl() : nullptr;
    if (parent)
      parent->AddChild(std::move(shape));
    else
      form_->AddChild(std::move(shape));
  }

  void StartAnimation() {
    ui::TControl* target = PickControl();
    if (!target) return;
    static constexpr const char* kPaths[] = {"Opacity",       "RotationAngle",    "Scale.X",
                                             "Position.Y",    "Stroke.Thickness", "XRadius",
                                             "NoSuchProperty"};
    // The path is drawn regardless of the target's class, so the target may not have such a
    // property. Values run from -64 to 191 and durations from 0 to 2.55.
    const char* path = kPaths[Next() % 7];
    const float value = float(Next()) - 64;
    const float duration = Next() / 100.0f;
    // These animations get no handlers from this class, so their progress and end run no UserCode.
    if (Next() % 2) {
      ui::TAnimator::AnimateFloat(target, path, value, duration);
      return;
    }
    auto animation = std::make_unique<ui::TFloatAnimation>();
    animation->SetPropertyName(path);
    animation->SetStopValue(value);
    animation->SetDuration(duration);
    // One byte holds four switches: 5 sets a delay and auto-reverse. The delay's own byte, worth 0
    // to 1.275, is read only when bit 0 is set.
    const std::uint8_t flags = Next();
    animation->SetStartFromCurrent(true);
    if (flags & 1) animation->SetDelay(Next() / 200.0f);
    animation->SetLoop(flags & 2);
    animation->SetAutoReverse(flags & 4);
    animation->SetInverse(flags & 8);
    InstallHandlers(*animation);
    // Added before it starts, because Check finds running animations by walking the form; one
    // running outside the tree would be counted on the timer only.
    target->AddChild(std::move(animation))->Start();
  }

  void ChangeProperty(ui::TControl& c) {
    // The range deliberately passes the usual limits: opacity runs from -0.5 to about 1.49, and
    // scale from -2 to about 5.97, zero included.
    const float value = float(Next()) - 64;
    switch (Next() % 5) {
      case 0:
        c.SetOpacity(value / 128);
        break;
      case 1:
        c.SetRotationAngle(value);
        break;
      case 2:
        c.Scale().SetPoint({value / 32, value / 32});
        break;
      case 3:
        c.Position().SetPoint({value * 3, value * 2});
        break;
      default:
        c.SetHitTest(!c.HitTest());
        break;
    }
  }

  // --- the tree ---

  std::vector<ui::TControl*> Controls() const {
    std::vector<ui::TControl*> out;
    Collect(*form_, out, [](ui::TComponent& c) { return c.AsControl(); });
    return out;
  }
  std::vector<ui::TAnimation*> Animations() const {
    std::vector<ui::TAnimation*> out;
    Collect(*form_, out, [](ui::TComponent& c) { return dynamic_cast<ui::TAnimation*>(&c); });
    return out;
  }
  // Depth first, parents before children, leaving out the root. The form itself is thus never
  // picked, so whatever Destroy receives has a parent.
  template <class T, class F>
  static void Collect(ui::TComponent& c, std::vector<T*>& out, F as) {
    for (std::size_t i = 0; i < c.ChildCount(); ++i) {
      if (T* t = as(*c.Child(i))) out.push_back(t);
      Collect(*c.Child(i), out, as);
    }
  }
  ui::TControl* PickControl() {
    const std::vector<ui::TControl*> all = Controls();
    // Drawn even when there is nothing to pick, so the bytes consumed don't depend on the tree
    // being empty. With five controls, byte 12 picks index 2.
    const std::uint8_t pick = Next();
    return all.empty() ? nullptr : all[pick % all.size()];
  }
  ui::TAnimation* PickAnimation() {
    const std::vector<ui::TAnimation*> all = Animations();
    const std::uint8_t pick = Next();
    return all.empty() ? nullptr : all[pick % all.size()];
  }

  // --- the invariants ---

  std::optional<std::string> Check(const std::string& after) const {
    const auto broken = [&](const std::string& what) { return "after " + after + ": " + what; };
    ui::TControl* hovered = form_->Hovered();
    std::size_t over = 0, running = 0;
    bool hoveredInTree = hovered == nullptr;
    // The hovered pointer is only compared by address here, so a stale one is reported without
    // being dereferenced.
    for (ui::TControl* c : Controls()) {
      if (c == hovered) hoveredInTree = true;
      if (c->IsMouseOver()) {
        ++over;
        if (c != hovered)
          return broken(std::string(c->ClassType().name) + " is over but not hovered");
      }
    }
    if (!hoveredInTree) return broken("the hovered control is not in the form");
    // Any other control that is over has already been reported, so a count other than 1 can only
    // mean that the hovered one's flag is off.
    if (hovered && over != 1) return broken("the hovered control's IsMouseOver is false");

    const ui::TAnimationTimer* timer = ui::TAnimationTimer::Existing();
    for (ui::TAnimation* a : Animations()) {
      if (!a->Running()) continue;
      ++running;
      if (!timer || !timer->Contains(a)) return broken("a running animation is not on the timer");
    }
    // Every listed animation is one of the form's running ones: none runs on a destroyed control.
    const std::size_t listed = timer ? timer->Count() : 0;
    // All running animations were found on the timer above, so equal counts rule out extra
    // entries. Three listed against two running means an entry that is outside the form, not
    // running or listed twice.
    if (listed != running)
      return broken(std::to_string(listed) + " animations on the timer, " +
                    std::to_string(running) + " running in the form");
    if (platform_.TimerActive() != (running > 0))
      return broken(platform_.TimerActive() ? "the timer ticks with nothing running"
                                            : "animations run but the timer is stopped");

    if (ui::TControl* captured = form_->Captured()) {
      // buttons_ is the soak's own record of what is held, independent of what the form believes.
      if (buttons_ == 0) return broken("the capture outlived the buttons");
      if (!captured->AutoCapture())
        return broken("a control without AutoCapture holds the capture");
    }
    return std::nullopt;
  }

  // Not owned: the caller's buffer must stay alive until Run returns.
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  ui::THeadlessPlatform& platform_;
  std::unique_ptr<TForm1> form_;
  ui::THeadlessWindow* window_ = nullptr;
  // Far outside anything a move can produce, so a press before the first move lands off the
  // window.
  ui::TPointF pointer_{-1000, -1000};
  // One bit per index of ButtonOf: left is 1, right 2, middle 4.
  int buttons_ = 0;
  int depth_ = 0;
};

}  // namespace soak
