// Trigger texts: how a text is read into conditions, what it mentions, when it holds for a
// control, and how trigger evaluation stops and starts the animations of a control.

#include <gtest/gtest.h>

#include <stdexcept>

#include "AnimationFixture.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/animation/Trigger.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

namespace ui {
namespace {

// Each text goes into a fresh trigger that is tested with the pointer over the rectangle and away
// from it. The rows fix the reading rules: names, true and false match in any letter case, a
// number equal to zero is false, and any other value, a missing one included, is true. Spaces are
// not trimmed, so " false" is just another value that counts as true, and "IsMouseOver " is
// another name.
TEST(TriggerTextTest, TextsAreReadIntoConditions) {
  struct Row {
    const char* text;
    // Independent of whether the conditions can be met: "IsMouseOver=true;Opacity=1" mentions the
    // name yet holds in neither state.
    bool mentionsIsMouseOver;
    // Two separate expectations, because one is not the negation of the other: a condition on a
    // name the control cannot answer makes the whole text fail in both states.
    bool holdsWhileOver, holdsWhileNotOver;
  };
  // Zero is judged by value, not by spelling: "0e7" is zero and so false, while "1e-300" is not
  // zero and so true, though it would round to zero in single precision. An empty piece ends the
  // reading, which is why ";;Visible=false" does no harm and a leading ";" leaves nothing to hold.
  const Row rows[] = {
      {"IsMouseOver=true", true, true, false},
      {"IsMouseOver=false", true, false, true},
      {"IsMouseOver=true;", true, true, false},
      {"ismouseover=TRUE", true, true, false},
      {"ISMOUSEOVER=fAlSe", true, false, true},
      {"IsMouseOver", true, true, false},
      {"IsMouseOver=", true, true, false},
      {"IsMouseOver=yes", true, true, false},
      {"IsMouseOver=true=false", true, true, false},
      {"IsMouseOver=0", true, false, true},
      {"IsMouseOver=0.0", true, false, true},
      {"IsMouseOver=-0", true, false, true},
      {"IsMouseOver=0e7", true, false, true},
      {"IsMouseOver=1", true, true, false},
      {"IsMouseOver=-2.5", true, true, false},
      {"IsMouseOver=1e-300", true, true, false},
      {"IsMouseOver=0x0", true, true, false},  // not a number: true
      {"IsMouseOver= 0", true, true, false},
      {"IsMouseOver= false", true, true, false},
      {"IsMouseOver=false ", true, true, false},
      {"IsMouseOver =true", false, false, false},
      {" IsMouseOver=true", false, false, false},
      {"IsMouseOver=true;Visible=true", true, true, false},
      {"Visible=true;IsMouseOver=false", true, false, true},
      {"IsMouseOver=true;Visible=false", true, false, false},
      {"IsMouseOver=true;;Visible=false", true, true, false},
      {";IsMouseOver=true", false, false, false},
      {"IsMouseOver=true;Opacity=1", true, false, false},
      {"IsMouseOver=true;Nothing=true", true, false, false},
      {"Position=true;IsMouseOver=true", true, false, false},
      {"Nothing=true", false, false, false},
      {"=true", false, false, false},
      {"", false, false, false},
  };
  TRectangle control;
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "\"" << r.text << "\"");
    TTrigger trigger;
    trigger.Assign(r.text);
    // The text comes back exactly as assigned, with its letter case and trailing semicolon,
    // whatever was made of it.
    EXPECT_EQ(trigger.Text(), r.text);
    EXPECT_EQ(trigger.Mentions("IsMouseOver"), r.mentionsIsMouseOver);
    EXPECT_EQ(trigger.Mentions("ISMOUSEOVER"), r.mentionsIsMouseOver);
    control.SetIsMouseOver(true);
    EXPECT_EQ(trigger.Holds(control), r.holdsWhileOver);
    control.SetIsMouseOver(false);
    EXPECT_EQ(trigger.Holds(control), r.holdsWhileNotOver);
  }
}

TEST(TriggerTextTest, TheNameSetHoldsEveryNameReadValidOrNot) {
  TTrigger trigger;
  // Three names are read here: "Nothing", "IsMouseOver " with its space, and "Opacity", which
  // counts although it has no value. The empty piece then ends the reading before Visible.
  trigger.Assign("Nothing=1;IsMouseOver =true;Opacity;;Visible=true");
  EXPECT_TRUE(trigger.Mentions("nothing"));
  EXPECT_TRUE(trigger.Mentions("ismouseover "));
  EXPECT_TRUE(trigger.Mentions("OPACITY"));
  EXPECT_FALSE(trigger.Mentions("IsMouseOver"));
  EXPECT_FALSE(trigger.Mentions("Visible")) << "nothing after \";;\" is read";
  trigger.Assign("Visible=true");
  EXPECT_FALSE(trigger.Mentions("nothing")) << "rebuilt at every assignment";
  EXPECT_TRUE(trigger.Mentions("visible"));
}

// Names are compared without regard to letter case, and the two equal ones need not be neighbours
// nor both have a value, as the third text shows.
TEST(TriggerTextTest, ARepeatedNameIsRejectedAndTheOldTextKept) {
  const char* repeated[] = {"IsMouseOver=true;IsMouseOver=false", "IsMouseOver=true;ismouseover",
                            "Visible;IsMouseOver=1;VISIBLE=0"};
  for (const char* text : repeated) {
    SCOPED_TRACE(text);
    TTrigger trigger;
    // A valid text goes in first, so that a failed assignment that had cleared or half replaced it
    // would show below.
    trigger.Assign("IsMouseOver=false");
    try {
      trigger.Assign(text);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("duplicate property name"), std::string::npos)
          << e.what();
      // The message quotes the whole rejected text, so the faulty trigger can be found in a form.
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
    EXPECT_EQ(trigger.Text(), "IsMouseOver=false");
    TRectangle control;
    // A new rectangle is not hovered, so the old condition must hold: the conditions survived the
    // failed assignment, not just the text.
    EXPECT_TRUE(trigger.Holds(control));
  }
  // A repetition after ";;" is never read, so it is no repetition.
  TTrigger trigger;
  EXPECT_NO_THROW(trigger.Assign("IsMouseOver=true;;IsMouseOver=false"));

  // The same through the published property, as the stream reader sets it.
  TFloatAnimation animation;
  const TPropInfo* p = animation.ClassType().FindProperty("TriggerInverse");
  p->setString(animation, "IsMouseOver=true");
  // The exception passes through the property's setter to the caller, and the animation keeps the
  // value set before.
  EXPECT_THROW(p->setString(animation, "IsMouseOver=true;IsMouseOver=true"), std::invalid_argument);
  EXPECT_EQ(animation.TriggerInverse(), "IsMouseOver=true");
}

// One trigger is tested against controls of different classes in turn, so an answer worked out for
// one class must not be reused for another.
TEST(TriggerTextTest, ConditionsFollowTheClassOfTheControlTested) {
  TTrigger trigger;
  trigger.Assign("IsMouseOver=false");
  TRectangle rectangle;
  TCircle circle;
  TForm form;  // has no IsMouseOver
  EXPECT_TRUE(trigger.Holds(rectangle));
  EXPECT_FALSE(trigger.Holds(form));
  // Asked again after the form, whose class lacks the property: the failure there must not stick
  // to the trigger.
  EXPECT_TRUE(trigger.Holds(rectangle));
  EXPECT_TRUE(trigger.Holds(circle));
  circle.SetIsMouseOver(true);
  EXPECT_FALSE(trigger.Holds(circle));
  // A new text forgets conditions built for the old one.
  trigger.Assign("Nothing=false");
  // A missing property is not taken as false: the condition fails even though it asks for false.
  EXPECT_FALSE(trigger.Holds(rectangle));
  trigger.Assign("Visible=true");
  EXPECT_TRUE(trigger.Holds(rectangle));
}

// Trigger evaluation on a control built in code, with one animation child.
class TriggerEvaluationTest : public animtest::ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    form_ = std::make_unique<TForm>();
    form_->CreateWindow();
    form_->SetClientWidth(300);
    form_->SetClientHeight(300);
    box_ = form_->AddChild(std::make_unique<TRectangle>());
    box_->SetBounds(10, 10, 100, 50);
    form_->Loaded();
  }

  // Adds a turn from 0 to 90 degrees over two seconds. The parent owns the animation, so the
  // returned reference is good until the animation is removed from it.
  TFloatAnimation& AddTurn(TComponent& parent, const char* trigger, const char* inverse) {
    auto* a = parent.AddChild(std::make_unique<TFloatAnimation>());
    a->SetPropertyName("RotationAngle");
    a->SetStartValue(0);
    a->SetStopValue(90);
    a->SetDuration(2);
    a->SetTrigger(trigger);
    a->SetTriggerInverse(inverse);
    return *a;
  }
  // The property is set before the evaluation because the conditions read its current value; in
  // the other order they would be tested against the old state.
  void Hover(TControl& c, bool over) {
    c.SetIsMouseOver(over);
    c.StartTriggerAnimation(c, "IsMouseOver");
  }

  std::unique_ptr<TForm> form_;
  // Owned by form_, and valid as long as the form keeps it.
  TRectangle* box_ = nullptr;
};

// An inverse text that holds is tried first and starts the animation backwards, from 90. Otherwise
// a trigger text that holds starts it, but a text takes part only if it mentions the evaluated
// name.
TEST_F(TriggerEvaluationTest, StartPhaseChoosesTheDirection) {
  struct Row {
    const char* trigger;
    const char* inverse;
    // The value of Inverse before the evaluation. A start by the trigger text clears it when an
    // inverse text is present, as in the fifth and seventh rows, and leaves it alone when that
    // text is empty, as in the fourth.
    bool presetInverse;
    bool over;
    bool starts, inverseAfter;
    float angle;  // written at once
  };
  const Row rows[] = {
      {"", "IsMouseOver=true", false, true, true, true, 90},
      {"", "IsMouseOver=true", false, false, false, false, 33},
      {"IsMouseOver=true", "", false, true, true, false, 0},
      {"IsMouseOver=true", "", true, true, true, true, 90},  // Inverse left as it was
      {"IsMouseOver=false", "IsMouseOver=true", true, false, true, false, 0},
      {"IsMouseOver=true", "IsMouseOver=true", false, true, true, true, 90},  // inverse first
      {"IsMouseOver=true", "Visible=false", true, true, true, false, 0},
      {"IsMouseOver =true", "", false, true, false, false, 33},
      {"Visible=true", "", false, true, false, false, 33},  // does not mention the name
      {"IsMouseOver=true;Opacity=1", "", false, true, false, false, 33},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "\"" << r.trigger << "\" / \"" << r.inverse << "\" over " << r.over);
    // 33 is neither end of the turn, so finding it afterwards proves that nothing was written.
    box_->SetRotationAngle(33);
    TFloatAnimation& a = AddTurn(*box_, r.trigger, r.inverse);
    a.SetInverse(r.presetInverse);
    EXPECT_FALSE(a.Enabled());
    Hover(*box_, r.over);
    EXPECT_EQ(a.Running(), r.starts);
    EXPECT_EQ(a.Inverse(), r.inverseAfter);
    // Read without a tick in between: the start itself writes the first value, 0 forwards or 90
    // inverse.
    EXPECT_EQ(box_->RotationAngle(), r.angle);
    if (r.starts) {
      EXPECT_TRUE(a.Enabled()) << "a start turns Enabled on";
    }
    // Removed so that the next row's animation is alone on the box; the reference is not used
    // after this.
    box_->RemoveChild(&a);
    box_->SetIsMouseOver(false);
  }
}

// The stop phase looks at which names a text mentions, not at whether it holds. The texts are
// chosen so that no animation is started again by the same evaluation.
TEST_F(TriggerEvaluationTest, StopPhaseStopsRunningAnimationsThatMentionTheName) {
  struct Row {
    const char* trigger;
    const char* inverse;
    bool stopped;
  };
  const Row rows[] = {
      {"IsMouseOver=false", "", true},  // the condition need not hold
      {"", "IsMouseOver=false", true}, {"Visible=true;IsMouseOver=0", "", true},
      {"Visible=true", "", false},     {"IsMouseOver =true", "", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "\"" << r.trigger << "\" / \"" << r.inverse << "\"");
    TFloatAnimation& a = AddTurn(*box_, r.trigger, r.inverse);
    // Started by hand, because these texts would not start it while the pointer is over.
    a.Start();
    Tick(0.5);
    box_->SetIsMouseOver(true);
    box_->StartTriggerAnimation(*box_, "IsMouseOver");
    EXPECT_EQ(a.Running(), !r.stopped);
    // After 0.5 of 2 seconds the angle is a quarter of 90, or 22.5. A stopped animation jumps to
    // its end value, 90, instead of resting where it was.
    EXPECT_EQ(box_->RotationAngle(), r.stopped ? 90.0f : 22.5f);
    a.Stop();
    box_->RemoveChild(&a);
    box_->SetIsMouseOver(false);
  }
}

// The evaluation reaches into a child only when the child is locked and also takes no hits itself;
// the four rows try each combination.
TEST_F(TriggerEvaluationTest, LockedPassThroughChildrenTakePartWithTheSameInstance) {
  auto* child = box_->AddChild(std::make_unique<TRectangle>());
  child->SetBounds(0, 0, 20, 20);
  TFloatAnimation& childTurn = AddTurn(*child, "", "IsMouseOver=true");
  TFloatAnimation& ownTurn = AddTurn(*box_, "", "IsMouseOver=true");
  struct Row {
    bool locked, hitTest, takesPart;
  };
  const Row rows[] = {
      {true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "locked " << r.locked << " hit test " << r.hitTest);
    child->SetLocked(r.locked);
    child->SetHitTest(r.hitTest);
    // The child itself is not hovered: the conditions are tested against the instance.
    Hover(*box_, true);
    // The box's own animation starts in each row, so a child animation at rest means the child was
    // passed over, not that no evaluation took place.
    EXPECT_TRUE(ownTurn.Running());
    EXPECT_EQ(childTurn.Running(), r.takesPart);
    // Without this the child's animation would still be running from the first row when the second
    // expects it at rest.
    childTurn.Stop();
    ownTurn.Stop();
    box_->SetIsMouseOver(false);
  }
}

}  // namespace
}  // namespace ui
