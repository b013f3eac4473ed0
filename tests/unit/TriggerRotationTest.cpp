// The triggered rotation of Rectangle1 on the real main form: its two form-described animations
// turn it out to 90 degrees while the pointer is over it and back to 0 when it leaves.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "ui/animation/FloatAnimation.h"

namespace {

class TriggerRotationTest : public animtest::Form1Test {
 protected:
  float Angle() { return F().Rectangle1->RotationAngle(); }
  ui::TFloatAnimation& Over() { return *F().aniRotationOnMouseOver; }
  ui::TFloatAnimation& Leave() { return *F().aniRotationOnMouseLeave; }
  // "over", "leave" or "none": which turn is running (never both).
  std::string Turning() {
    EXPECT_FALSE(Over().Running() && Leave().Running());
    return Over().Running() ? "over" : Leave().Running() ? "leave" : "none";
  }
};

TEST_F(TriggerRotationTest, NothingTurnsUntilThePointerFirstMovesOntoTheRectangle) {
  EXPECT_EQ(Over().TriggerInverse(), "IsMouseOver=true");
  EXPECT_EQ(Leave().TriggerInverse(), "IsMouseOver=false");
  EXPECT_EQ(Over().Duration(), 2.0f);
  EXPECT_EQ(Turning(), "none");
  EXPECT_FALSE(TimerTicking());
  Tick(1.0);
  EXPECT_EQ(Angle(), 0);
  MoveTo(kOnBackground);
  EXPECT_EQ(Turning(), "none") << "IsMouseOver=false holds, but nothing changed";
  MoveTo(kOnRectangle1);
  EXPECT_EQ(Turning(), "over");
  EXPECT_TRUE(Over().Inverse());
}

TEST_F(TriggerRotationTest, TurnsOutAtASteadyRateToExactly90AndBackToExactly0) {
  MoveTo(kOnRectangle1);
  EXPECT_EQ(Angle(), 0);
  for (int i = 1; i <= 8; ++i) {
    Tick(0.25);
    SCOPED_TRACE(::testing::Message() << "after " << 0.25 * i << " s");
    EXPECT_EQ(Angle(), 45.0f * 0.25f * float(i));
  }
  EXPECT_EQ(Turning(), "none");
  EXPECT_FALSE(TimerTicking());
  EXPECT_EQ(F().Hovered(), F().Rectangle1);

  MoveTo(kOnBackground);
  EXPECT_EQ(Turning(), "leave");
  EXPECT_EQ(Angle(), 90);
  Tick(1.0);
  EXPECT_EQ(Angle(), 45);
  Tick(0.5);
  EXPECT_EQ(Angle(), 22.5f);
  Tick(0.5);
  EXPECT_EQ(Angle(), 0);
  EXPECT_EQ(Turning(), "none");
  ui::RunPostedCalls();
  EXPECT_EQ(AnimationsOf(*F().Rectangle1), 2u);
}

TEST_F(TriggerRotationTest, TicksAtTheNominalPeriodAddUpToTheFullTurn) {
  MoveTo(kOnRectangle1);
  int ticks = 0;
  while (Over().Running() && ticks < 1000) {
    Tick(0.01);
    ++ticks;
    EXPECT_NEAR(Angle(), std::min(90.0f, 0.45f * float(ticks)), 1e-3f);
  }
  // Two hundred steps of 0.01 s subtracted in single precision leave a residue of about 2e-6 s,
  // which costs one more tick; the exact 90 then written lies within 0.0001 of the angle shown,
  // which the RotationAngle setter ignores.
  EXPECT_GE(ticks, 200);
  EXPECT_LE(ticks, 201);
  EXPECT_EQ(Over().CurrentTime(), 0.0f);
  EXPECT_NEAR(Angle(), 90.0f, 1e-4f);
}

TEST_F(TriggerRotationTest, InterruptedTurnsJumpToTheirEndThenTurnTheFullWay) {
  struct Step {
    const char* action;  // "enter", "leave" or seconds to tick
    float angle;
    const char* turning;
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  const Row rows[] = {
      {"leave one second in",
       {{"enter", 0, "over"},
        {"1", 45, "over"},
        {"leave", 90, "leave"},
        {"1", 45, "leave"},
        {"1", 0, "none"}}},
      {"enter one second into the turn back",
       {{"enter", 0, "over"},
        {"2", 90, "none"},
        {"leave", 90, "leave"},
        {"1", 45, "leave"},
        {"enter", 0, "over"},
        {"1", 45, "over"},
        {"1", 90, "none"}}},
      {"several changes between two ticks, ending over",
       {{"enter", 0, "over"},
        {"0.5", 22.5f, "over"},
        {"leave", 90, "leave"},
        {"enter", 0, "over"},
        {"leave", 90, "leave"},
        {"enter", 0, "over"},
        {"0.5", 22.5f, "over"}}},
      {"several changes between two ticks, ending outside",
       {{"enter", 0, "over"},
        {"leave", 90, "leave"},
        {"enter", 0, "over"},
        {"leave", 90, "leave"},
        {"0.5", 67.5f, "leave"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Step& s : row.steps) {
      const std::string action = s.action;
      SCOPED_TRACE(action);
      if (action == "enter")
        MoveTo(kOnRectangle1);
      else if (action == "leave")
        MoveTo(kOnBackground);
      else
        Tick(std::stod(action));
      EXPECT_EQ(Angle(), s.angle);
      EXPECT_EQ(Turning(), s.turning);
      if (Turning() == "over") {
        EXPECT_EQ(Over().CurrentTime(), 2.0f - Angle() / 45);
      }
    }
    MoveTo(kOnBackground);
    Tick(2.0);
    ASSERT_EQ(Angle(), 0);
  }
}

TEST_F(TriggerRotationTest, MovingStraightFromAnotherShapeLeavesItFirst) {
  for (ui::TPointF from : {kOnCircle, kOnRectangle2}) {
    SCOPED_TRACE(::testing::Message() << "from " << from.X << "," << from.Y);
    MoveTo(from);
    ui::TControl* first = F().Hovered();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, F().Rectangle1);
    std::vector<std::string> log;
    ui::TNotifyEvent handler = first->OnMouseLeave;
    first->OnMouseLeave = [&](ui::TObject* sender) {
      log.push_back(std::string("leave, turning ") + Turning());
      handler(sender);
    };
    MoveTo(kOnRectangle1);
    log.push_back("after the move, turning " + Turning());
    EXPECT_EQ(log,
              (std::vector<std::string>{"leave, turning none", "after the move, turning over"}));
    first->OnMouseLeave = handler;
    MoveTo(kOnBackground);
    Tick(2.0);
  }
  // Where the red rectangle lies above Rectangle1, the pointer is over the red rectangle only.
  MoveTo({200, 200});
  EXPECT_EQ(F().Hovered(), F().Rectangle2);
  EXPECT_FALSE(F().Rectangle1->IsMouseOver());
  EXPECT_EQ(Turning(), "none");
}

TEST_F(TriggerRotationTest, LeavingTheWindowOverTheRectangleTurnsItBack) {
  MoveTo(kOnRectangle1);
  Tick(2.0);
  F().MouseLeave();
  EXPECT_FALSE(F().Rectangle1->IsMouseOver());
  EXPECT_EQ(Turning(), "leave");
  Tick(2.0);
  EXPECT_EQ(Angle(), 0);
}

TEST_F(TriggerRotationTest, TheGrownCircleCoversTheRectangle) {
  MoveTo(kOnCircle);
  Tick(2.0);
  MoveTo(kOnRectangle1);
  EXPECT_EQ(F().Hovered(), F().Circle1);
  EXPECT_EQ(Turning(), "none");

  // Before the circle has grown over the point, the move enters Rectangle1, but the circle's
  // leave jumps it to its grown size; the next move finds the circle above the rectangle.
  MoveTo(kOnBackground);
  Tick(2.0);
  ui::RunPostedCalls();
  MoveTo(kOnCircle);
  MoveTo(kOnRectangle1);
  EXPECT_EQ(F().Hovered(), F().Rectangle1);
  EXPECT_EQ(F().Circle1->Scale().X(), 2);
  EXPECT_EQ(Turning(), "over");
  MoveTo({kOnRectangle1.X + 1, kOnRectangle1.Y});
  EXPECT_EQ(F().Hovered(), F().Circle1);
  EXPECT_EQ(Angle(), 90);
  EXPECT_EQ(Turning(), "leave");
  EXPECT_EQ(F().Circle1->Scale().X(), 1);
  MoveTo(kOnRectangle1);
  EXPECT_EQ(F().Hovered(), F().Rectangle1);
  EXPECT_EQ(Angle(), 0);
  EXPECT_EQ(Turning(), "over");
}

TEST_F(TriggerRotationTest, APointerRestingOnAPartThatTurnsAwayStaysOverUntilItMoves) {
  // Near the upper left corner, clear of the circle: inside at rest and up to about 60 degrees,
  // outside once the rectangle stands upright.
  constexpr ui::TPointF kEnd{136, 165};
  MoveTo(kEnd);
  ASSERT_EQ(F().Hovered(), F().Rectangle1);
  Tick(2.0);
  EXPECT_EQ(Angle(), 90);
  EXPECT_TRUE(F().Rectangle1->IsMouseOver()) << "no move, no new hit test";
  MoveTo(kEnd);
  EXPECT_EQ(F().Hovered(), nullptr);
  EXPECT_EQ(Turning(), "leave");
  // Moving gently while it turns back: the first move that finds the outline under the pointer
  // again is an enter, which jumps it to 0 and turns it out again.
  bool entered = false;
  for (int i = 0; i < 8 && !entered; ++i) {
    Tick(0.25);
    const float before = Angle();
    MoveTo({kEnd.X + float(i % 2), kEnd.Y});
    entered = F().Hovered() == F().Rectangle1;
    if (entered) {
      EXPECT_GT(before, 0.0f);
      EXPECT_EQ(Angle(), 0);
      EXPECT_EQ(Turning(), "over");
    }
  }
  EXPECT_TRUE(entered);
}

}  // namespace
