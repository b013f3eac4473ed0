// The shapes beyond the rectangle and the circle animate like them: a property path resolves on
// each, a tick writes the value through the ordinary setter, and each step marks the control.

#include <functional>
#include <memory>
#include <string>

#include "AnimationFixture.h"
#include "ui/animation/ColorAnimation.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/scene/Ellipse.h"
#include "ui/scene/Form.h"
#include "ui/scene/PathShape.h"
#include "ui/scene/Text.h"

namespace ui {
namespace {

class ShapeAnimationTest : public animtest::ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    form_ = std::make_unique<TForm>();
    form_->CreateWindow();
    form_->SetClientWidth(320);
    form_->SetClientHeight(240);
  }
  std::unique_ptr<TForm> form_;
};

// An animation of class A on `control` from `start` to `stop` over a second, started.
template <class A, class T>
void Animate(TControl& control, const char* path, T start, T stop) {
  auto* a = control.AddChild(std::make_unique<A>());
  a->SetPropertyName(path);
  a->SetDuration(1);
  a->SetStartValue(start);
  a->SetStopValue(stop);
  a->Start();
}

TEST_F(ShapeAnimationTest, PropertyAnimationsRunOnEachShapeClass) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TControl>()> make;
    std::function<void(TControl&)> start;
    // The animated value as the control holds it, half-way and at the end.
    std::function<void(TControl&)> halfWay, atEnd;
  };
  const Case cases[] = {
      {"ellipse, turning", [] { return std::make_unique<TEllipse>(); },
       [](TControl& c) { Animate<TFloatAnimation>(c, "RotationAngle", 0.0f, 60.0f); },
       [](TControl& c) { EXPECT_EQ(c.RotationAngle(), 30); },
       [](TControl& c) { EXPECT_EQ(c.RotationAngle(), 60); }},
      {"path, fill colour",
       [] {
         auto p = std::make_unique<TPathShape>();
         p->SetData("M0 0 L10 0 L5 8 Z");
         return p;
       },
       [](TControl& c) {
         Animate<TColorAnimation, TAlphaColor>(c, "Fill.Color", 0xFF000000u, 0xFF0000FEu);
       },
       [](TControl& c) { EXPECT_EQ(static_cast<TShape&>(c).Fill().Color(), 0xFF00007Fu); },
       [](TControl& c) { EXPECT_EQ(static_cast<TShape&>(c).Fill().Color(), 0xFF0000FEu); }},
      {"text, growing",
       [] {
         auto t = std::make_unique<TText>();
         t->SetText("Grow");
         return t;
       },
       [](TControl& c) { Animate<TFloatAnimation>(c, "Font.Size", 10.0f, 30.0f); },
       [](TControl& c) { EXPECT_EQ(static_cast<TText&>(c).Font().Size(), 20); },
       [](TControl& c) { EXPECT_EQ(static_cast<TText&>(c).Font().Size(), 30); }},
  };
  form_->Loaded();
  form_->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TControl* control = form_->AddChild(c.make());
    control->SetBounds(20, 20, 100, 80);
    c.start(*control);
    form_->TakeDirtyRects();
    Tick(0.5);
    c.halfWay(*control);
    EXPECT_FALSE(form_->TakeDirtyRects().empty()) << "a step marks the control";
    Tick(0.5);
    c.atEnd(*control);
    EXPECT_FALSE(TimerTicking());
    form_->RemoveChild(control);
  }
}

}  // namespace
}  // namespace ui
