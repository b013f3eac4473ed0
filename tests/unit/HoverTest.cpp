// Which control is under the pointer, and the enter and leave sequences that a hover change runs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace {

using testing_support::ProcessTest;
using namespace ui;

// A point in the form's client coordinates and the name of the control expected there, or "none".
struct HitCase {
  float x, y;
  const char* expected;
};

// Asks the form directly what lies at a point. No pointer move is made, so no hover state or
// handler plays a part, and each test may change the shapes and ask again at once.
class HitTestTest : public ProcessTest {
 protected:
  void SetUp() override { form_ = LoadMainForm(); }
  void ExpectHits(std::initializer_list<HitCase> cases) {
    for (const HitCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
      EXPECT_EQ(At(c.x, c.y), c.expected);
    }
  }
  // Turns a miss into the word "none", so that hits and misses can stand in one table and a
  // failure names both controls.
  std::string At(float x, float y) {
    TControl* c = form_->ObjectAtPoint({x, y});
    return c ? c->Name() : "none";
  }
  std::unique_ptr<TForm1> form_;
};

TEST_F(HitTestTest, SceneAtRest) {
  // At rest the circle has its centre at (76.5, 128.5) and a radius of 64.5, inside a box that is
  // wider than it is high. The points sit in pairs just inside and just outside an edge, or where
  // two shapes overlap and the upper one must win.
  ExpectHits({
      {13, 128, "Circle1"},  // 63.50 from the centre (76.5, 128.5)
      {12, 128, "none"},     // 64.502: just outside the stroke's outer edge
      {10, 66, "none"},      // inside the circle's box, outside the circle
      {140, 128, "Circle1"},
      {141.5, 128.5, "none"},
      {120, 170, "Circle1"},     // over Rectangle1 too; the circle lies above it
      {130, 180, "Rectangle1"},  // 74.26 from the circle's centre
      {200, 200, "Rectangle2"},  // over Rectangle1 too
      {241, 160, "Rectangle1"},  // edges count as inside
      {112, 210, "Rectangle1"},
      {241, 180, "Rectangle1"},
      {242, 180, "none"},
      {45, 25, "Button"},
      {5, 5, "Button"},
      {85, 45, "Button"},
      {4, 25, "none"},
      {300, 25, "none"},  // the strip beside the button: Layout1 is never hit
      {-1, -1, "none"},
      {281, 265, "Rectangle2"},
      {282, 265, "none"},
  });
}

TEST_F(HitTestTest, ScaledCircleIsHitInItsScaledOutline) {
  // Scaling keeps the top left corner of the circle's box, (8, 64), in place. The centre lies
  // (68.5, 64.5) from that corner, so a factor of 2 moves it to (8 + 137, 64 + 129) = (145, 193)
  // and doubles the radius to 129.
  form_->Circle1->Scale().SetPoint({2, 2});
  // Centre (145, 193), radius 129.
  ExpectHits({
      {145, 65, "Circle1"},
      {145, 63, "none"},
      {55, 103, "Circle1"},   // 127.3 from the centre
      {53, 101, "none"},      // 130.1
      {200, 170, "Circle1"},  // all of Rectangle1 lies inside the grown circle
      {130, 180, "Circle1"},
      {200, 200, "Rectangle2"},  // which still lies above the circle
  });
  // The new factor replaces the old one and does not multiply it: 1.5 times (68.5, 64.5) from (8,
  // 64) gives (110.75, 160.75).
  form_->Circle1->Scale().SetPoint({1.5f, 1.5f});
  // Centre (110.75, 160.75), radius 96.75.
  ExpectHits({
      {110, 65, "Circle1"},  // 95.75
      {110, 63, "none"},     // 97.75
      {20, 140, "Circle1"},  // 93.1
      {16, 130, "none"},     // 99.6
  });
}

// The rounding would cut the corners off the drawn shape, yet all four corner points still hit.
// Neither the thick stroke nor the low opacity changes the outcome: one unit outside the bounds,
// at x = 183 or y = 266, is a miss.
TEST_F(HitTestTest, RoundedThickStrokedRectangleIsHitInItsWholeBounds) {
  TRectangle& r = *form_->Rectangle2;
  r.SetXRadius(10);
  r.SetYRadius(10);
  r.Stroke().SetThickness(10);
  r.SetOpacity(0.1f);
  ExpectHits({{184, 184, "Rectangle2"},
              {281, 184, "Rectangle2"},
              {281, 265, "Rectangle2"},
              {184, 265, "Rectangle2"},
              {186, 186, "Rectangle2"},
              {183, 230, "none"},
              {230, 266, "none"}});
}

TEST_F(HitTestTest, TurnedRectangleIsHitInItsTurnedOutline) {
  // Rectangle1 is 129 by 50, and a quarter turn about its centre swaps the half extents 64.5 and
  // 25. So (160, 240), below the unturned shape, becomes a hit, while (230, 170), inside it
  // before, becomes a miss.
  form_->Rectangle1->SetRotationAngle(90);
  // Turned about (176.5, 185): covers (151.5, 120.5)-(201.5, 249.5).
  ExpectHits({{176, 125, "Rectangle1"},
              {176, 119, "none"},
              {160, 240, "Rectangle1"},
              {230, 170, "none"},
              {150, 130, "none"}});
}

TEST_F(HitTestTest, InvisibleAndDisabledControlsAreNotHitNorTheirChildren) {
  // A hidden control does not block what lies beneath it: the point is in both shapes, and the
  // circle would win if it were visible.
  form_->Circle1->SetVisible(false);
  EXPECT_EQ(At(120, 170), "Rectangle1");
  form_->Rectangle2->SetEnabled(false);
  EXPECT_EQ(At(200, 200), "Rectangle1");
  // The button itself stays enabled and visible; its parent's state alone takes it out of the
  // test.
  form_->Layout1->SetEnabled(false);
  EXPECT_EQ(At(45, 25), "none");
  // Enabled again first, so that the next miss can come only from the parent being invisible.
  form_->Layout1->SetEnabled(true);
  form_->Layout1->SetVisible(false);
  EXPECT_EQ(At(45, 25), "none");
}

TEST_F(HitTestTest, TouchTargetExpansionGrowsRectangles) {
  // The right edge moves from 281 to 286 for hit testing, which puts 285 inside and 287 outside.
  form_->Rectangle2->TouchTargetExpansion().SetRight(5);
  EXPECT_EQ(At(285, 200), "Rectangle2");
  EXPECT_EQ(At(287, 200), "none");
  form_->Circle1->TouchTargetExpansion().SetLeft(20);  // circles ignore it
  EXPECT_EQ(At(11, 128), "none");
}

TEST_F(HitTestTest, ACircleWithoutAreaIsNeverHit) {
  // With no width, the box shrinks to a line at x = 8. The tested point lies on that line and
  // still must not count, although edges otherwise count as inside.
  form_->Circle1->Size().SetSize(0, 129);
  EXPECT_EQ(At(8, 128), "none");
}

// A child that records the trigger evaluations its parent receives.
class TTriggerSpy : public TComponent {
 public:
  // Keeps a reference, so the log must outlive every call that the spy receives.
  explicit TTriggerSpy(std::vector<std::string>& log) : log_(log) {}
  // Reads the flag at the moment of the call, which shows whether it had already changed when the
  // triggers ran. The cast relies on the instance being a control, as the parents that the fixture
  // gives the spies are.
  void TriggerStopPhase(TComponent& instance, std::string_view name) override {
    log_.push_back("trigger " + instance.Name() + "." + std::string(name) + "=" +
                   (static_cast<TControl&>(instance).IsMouseOver() ? "true" : "false"));
  }

 private:
  // The same log that the enter and leave handlers write to, so the order of triggers and handlers
  // can be compared.
  std::vector<std::string>& log_;
};

// Follows the hover through a loaded form by a log. Moves and presses go in as the window system
// would send them, and each control writes its triggers, enters and leaves to one list, which a
// test takes and compares in full. A missing, extra or misplaced step therefore fails.
class HoverTest : public ProcessTest {
 protected:
  void SetUp() override {
    form_ = LoadMainForm();
    for (TControl* c : std::initializer_list<TControl*>{form_->Circle1, form_->Rectangle1,
                                                        form_->Rectangle2, form_->Button}) {
      // The spy is a child because a parent passes its trigger evaluations on to its children.
      c->AddChild(std::make_unique<TTriggerSpy>(log_));
      // Replaces any handler that the form came with. The entry records the flag as the handler
      // sees it, and a sender other than the control itself adds words that no expected log
      // contains.
      c->OnMouseEnter = [this, c](TObject* sender) {
        log_.push_back("enter " + c->Name() + (c->IsMouseOver() ? " (over)" : " (not over)") +
                       (sender == c ? "" : " wrong sender"));
      };
      c->OnMouseLeave = [this, c](TObject*) {
        log_.push_back("leave " + c->Name() + (c->IsMouseOver() ? " (over)" : " (not over)"));
      };
    }
  }
  // Returns the entries since the last call and empties the log. Tests also call it without using
  // the result, to drop the events of their set-up.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }
  // A move as the window system reports it, at scale 1: screen and client positions agree.
  void Move(float x, float y) { form_->HandlePointerMove({x + 1000, y + 1000}, {x, y}); }
  // At most one control is over, and it is the one that the form names as hovered. All five
  // pointers are used, so a test that has destroyed a control and cleared its field must not call
  // this.
  void CheckInvariant() {
    for (TControl* c : std::initializer_list<TControl*>{
             form_->Circle1, form_->Rectangle1, form_->Rectangle2, form_->Button, form_->Layout1})
      EXPECT_EQ(c->IsMouseOver(), form_->Hovered() == c) << c->Name();
  }
  std::unique_ptr<TForm1> form_;
  std::vector<std::string> log_;
};

TEST_F(HoverTest, LeaveCompletesBeforeEnterAndFlagsChangeFirst) {
  // The point lies in both the circle and Rectangle1, but only the upper one is entered.
  Move(120, 170);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"trigger Circle1.IsMouseOver=true", "enter Circle1 (over)"}));
  Move(121, 171);  // within one control: nothing
  EXPECT_EQ(Take(), std::vector<std::string>{});
  Move(130, 180);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "trigger Circle1.IsMouseOver=false", "leave Circle1 (not over)",
                        "trigger Rectangle1.IsMouseOver=true", "enter Rectangle1 (over)"}));
  Move(200, 200);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "trigger Rectangle1.IsMouseOver=false", "leave Rectangle1 (not over)",
                        "trigger Rectangle2.IsMouseOver=true", "enter Rectangle2 (over)"}));
  // Over the background there is nothing to enter, so the leave stands alone.
  Move(400, 400);
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Rectangle2.IsMouseOver=false",
                                              "leave Rectangle2 (not over)"}));
  CheckInvariant();
}

TEST_F(HoverTest, GrownCircleCoversRectangle1AndTheMoveOnToRectangle2IsOneChange) {
  form_->Circle1->Scale().SetPoint({2, 2});
  // At rest this point belongs to Rectangle1; the circle grown to radius 129 now covers it.
  Move(200, 170);
  EXPECT_EQ(form_->Hovered(), form_->Circle1);
  Take();
  // The way crosses where Rectangle1 lies at rest, but only the two ends count: one leave, one
  // enter.
  Move(200, 200);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "trigger Circle1.IsMouseOver=false", "leave Circle1 (not over)",
                        "trigger Rectangle2.IsMouseOver=true", "enter Rectangle2 (over)"}));
}

TEST_F(HoverTest, AShapeThatChangesUnderARestingPointerChangesNothingUntilItMoves) {
  Move(230, 170);
  EXPECT_EQ(form_->Hovered(), form_->Rectangle1);
  // The turned shape reaches only to x = 201.5, so the pointer at 230 is now outside it.
  form_->Rectangle1->SetRotationAngle(90);
  Take();
  // Nothing re-tests until the pointer moves; the same screen position is no move at all.
  Move(230, 170);
  EXPECT_EQ(form_->Hovered(), form_->Rectangle1);
  EXPECT_TRUE(form_->Rectangle1->IsMouseOver());
  Move(231, 170);
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Rectangle1.IsMouseOver=false",
                                              "leave Rectangle1 (not over)"}));
  EXPECT_EQ(form_->Hovered(), nullptr);
}

TEST_F(HoverTest, LeavingTheWindowLeavesTheHoveredShapeOnce) {
  Move(200, 200);
  Take();
  form_->MouseLeave();
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Rectangle2.IsMouseOver=false",
                                              "leave Rectangle2 (not over)"}));
  // Nothing is hovered any more, so a repeated report has nothing to leave.
  form_->MouseLeave();
  EXPECT_EQ(Take(), std::vector<std::string>{});
  CheckInvariant();
}

TEST_F(HoverTest, CaptureHoldsHoverUntilReleaseThenAnUnchangedPositionCounts) {
  Move(45, 25);
  Take();
  // The press alone gives the button the capture, the focus and the pressed look.
  form_->HandleMouseDown(TMouseButton::Left, {45, 25});
  EXPECT_EQ(form_->Captured(), form_->Button);
  EXPECT_EQ(form_->Focused(), form_->Button);
  EXPECT_TRUE(form_->Button->IsPressed());
  Move(100, 128);  // over Circle1, but the button holds the pointer
  EXPECT_EQ(Take(), std::vector<std::string>{});
  EXPECT_EQ(form_->Hovered(), form_->Button);
  EXPECT_FALSE(form_->Button->IsPressed());  // held, but not over it
  // Ending the capture does not test the hover again. The button stays hovered until the next
  // move, although the pointer is over the circle.
  form_->HandleMouseUp(TMouseButton::Left, {100, 128});
  EXPECT_EQ(form_->Captured(), nullptr);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // This is the same screen position as the last move, which would otherwise be dropped. Without
  // the forgetting, the circle would stay unentered until the pointer moved by another pixel.
  Move(100, 128);  // the release forgot the remembered position
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"trigger Button.IsMouseOver=false", "leave Button (not over)",
                                      "trigger Circle1.IsMouseOver=true", "enter Circle1 (over)"}));
}

TEST_F(HoverTest, LeavingTheWindowWhileCapturedStillLeavesTheHoveredControl) {
  Move(45, 25);
  form_->HandleMouseDown(TMouseButton::Left, {45, 25});
  Take();
  // Capture holds the hover against moves over other controls, but not against the pointer leaving
  // the window. The capture itself outlasts the leave.
  form_->MouseLeave();
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Button.IsMouseOver=false",
                                              "leave Button (not over)"}));
  EXPECT_EQ(form_->Captured(), form_->Button);
}

TEST_F(HoverTest, OnlyAnAutoCaptureControlTakesTheCapture) {
  struct Case {
    float x, y;
    const char* captured;
  };
  // One point each on the button, the circle, Rectangle2, the background and the layout's strip
  // beside the button.
  for (const Case& c : {Case{45, 25, "Button"}, Case{76, 128, "none"}, Case{200, 200, "none"},
                        Case{400, 400, "none"}, Case{300, 25, "none"}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    form_->HandleMouseDown(TMouseButton::Left, {c.x, c.y});
    EXPECT_EQ(form_->Captured() ? form_->Captured()->Name() : "none", c.captured);
    // Ends the row's press, so that every row starts without a capture.
    form_->HandleMouseUp(TMouseButton::Left, {c.x, c.y});
    EXPECT_EQ(form_->Captured(), nullptr);
  }
}

TEST_F(HoverTest, CrossingTheClientEdgeWhileCapturedLeavesAndMovesGoToTheCapturingControl) {
  Move(45, 25);
  form_->HandleMouseDown(TMouseButton::Left, {45, 25});
  Take();
  // Moving beyond the client edge counts as leaving, even without a leave report from the window.
  Move(-20, 25);  // dragged out of the window, the button held
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Button.IsMouseOver=false",
                                              "leave Button (not over)"}));
  EXPECT_EQ(form_->Hovered(), nullptr);
  EXPECT_EQ(form_->Captured(), form_->Button);
  EXPECT_FALSE(form_->Button->IsPressed()) << "the button saw the pointer go";
  Move(-30, 40);
  Move(100, 128);  // back in, over the circle: the capture still holds the pointer
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // Pressed follows whether the pointer is over the button, not the hover: the look returns while
  // the form still has nothing hovered, because entering waits for the release.
  Move(46, 26);
  EXPECT_TRUE(form_->Button->IsPressed()) << "moves still reach the capturing control";
  EXPECT_EQ(form_->Hovered(), nullptr);
  form_->HandleMouseUp(TMouseButton::Left, {46, 26});
  // The release forgot the remembered position, so this unchanged position is tested and the
  // button entered at last.
  Move(46, 26);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"trigger Button.IsMouseOver=true", "enter Button (over)"}));
  CheckInvariant();
}

TEST_F(HoverTest, NothingOutsideTheClientAreaIsHitWithoutCapture) {
  // With the client area 200 wide, x = 190 is inside it and x = 240 beyond it, while both lie in
  // Rectangle2.
  form_->ClientResized(200, 480);  // Rectangle2, (184, 184)-(281, 265), reaches beyond the edge
  Move(190, 300);
  form_->HandleMouseDown(TMouseButton::Left, {190, 300});  // on the background: no capture
  ASSERT_EQ(form_->Captured(), nullptr);
  Move(190, 220);  // inside, over Rectangle2
  EXPECT_EQ(form_->Hovered(), form_->Rectangle2);
  Take();
  Move(240, 220);  // still over Rectangle2, but beyond the client area: the pointer left
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Rectangle2.IsMouseOver=false",
                                              "leave Rectangle2 (not over)"}));
  // Already outside: the leave is not reported a second time.
  Move(260, 240);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  EXPECT_EQ(form_->Hovered(), nullptr);
  form_->HandleMouseUp(TMouseButton::Left, {260, 240});
  Move(100, 128);  // back in with the button held: no capture, so the circle is entered
  form_->HandleMouseDown(TMouseButton::Left, {100, 128});
  // The circle takes no capture, so moves after the press are still tested for hover as usual.
  Move(101, 129);
  EXPECT_EQ(form_->Hovered(), form_->Circle1);
  CheckInvariant();
}

TEST_F(HoverTest, ALeaveHandlerThatDestroysTheControlAboutToBeEnteredEndsTheChange) {
  Move(130, 180);  // Rectangle1
  Take();
  // Takes the place of the fixture's logging handler for Rectangle1, which is why the expected
  // leave reads differently.
  form_->Rectangle1->OnMouseLeave = [this](TObject*) {
    log_.push_back("leave Rectangle1, destroying Rectangle2");
    // RemoveChild hands over the ownership and reset destroys the control at once, in the middle
    // of the hover change. The exchange clears the form's field first, so that no pointer to the
    // destroyed control remains there.
    form_->RemoveChild(std::exchange(form_->Rectangle2, nullptr)).reset();
  };
  Move(200, 200);  // Rectangle2, above Rectangle1
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Rectangle1.IsMouseOver=false",
                                              "leave Rectangle1, destroying Rectangle2"}));
  // Rectangle2 was found under the pointer before the leave ran. Once it is gone, the change must
  // end with nothing hovered, and nothing else is entered until the next move.
  EXPECT_EQ(form_->Hovered(), nullptr);
  Move(201, 201);  // where Rectangle1 lies alone now
  EXPECT_EQ(form_->Hovered(), form_->Rectangle1);
}

TEST_F(HoverTest, AnEnterHandlerThatDestroysItsControlLeavesNothingHovered) {
  form_->Circle1->OnMouseEnter = [this](TObject*) {
    // The control goes while its own enter handler is still running, after the form has made it
    // the hovered one.
    form_->RemoveChild(std::exchange(form_->Circle1, nullptr)).reset();
  };
  Move(76, 128);
  EXPECT_EQ(form_->Hovered(), nullptr);
  // No other shape lies here, since Rectangle1 starts at x = 112, so a hovered control could only
  // be the destroyed circle.
  Move(77, 128);
  EXPECT_EQ(form_->Hovered(), nullptr);
}

TEST_F(HoverTest, PressesAndReleasesOnShapesChangeNothingByThemselves) {
  Move(200, 200);
  Take();
  // Pressed over Rectangle1 while the pointer was last seen over Rectangle2: a press position does
  // not move the hover.
  form_->HandleMouseDown(TMouseButton::Left, {130, 180});
  form_->HandleMouseUp(TMouseButton::Left, {130, 180});
  EXPECT_EQ(Take(), std::vector<std::string>{});
  EXPECT_EQ(form_->Hovered(), form_->Rectangle2);
  EXPECT_EQ(form_->Captured(), nullptr);
}

TEST_F(HoverTest, ButtonClicksOnlyWhenReleasedOverItAndByEnterOrSpace) {
  int clicks = 0;
  form_->Button->OnClick = [&clicks](TObject*) { ++clicks; };
  form_->HandleMouseDown(TMouseButton::Left, {45, 25});
  form_->HandleMouseUp(TMouseButton::Left, {46, 26});
  EXPECT_EQ(clicks, 1);
  form_->HandleMouseDown(TMouseButton::Left, {45, 25});
  // Released over the background, so the capture ends without a click.
  form_->HandleMouseUp(TMouseButton::Left, {200, 300});
  EXPECT_EQ(clicks, 1);
  // The presses before have left the button focused, so the keys reach it. Enter and Space add one
  // click each, any other key none: 1 + 2 = 3.
  form_->KeyDown(TKey::Enter);
  form_->KeyDown(TKey::Space);
  form_->KeyDown(TKey::Other);
  EXPECT_EQ(clicks, 3);
}

TEST_F(HoverTest, AnyControlClicksWhenTheLeftButtonIsPressedAndReleasedOverIt) {
  // Rectangle2 takes no capture: the release goes to whatever lies under the pointer.
  struct Case {
    const char* what;
    TMouseButton button;
    TPointF down, up;
    int clicks;
  } cases[] = {
      {"pressed and released over it", TMouseButton::Left, {200, 200}, {205, 210}, 1},
      {"released outside", TMouseButton::Left, {200, 200}, {600, 450}, 0},
      {"pressed outside, released over it", TMouseButton::Left, {600, 450}, {200, 200}, 0},
      {"pressed over another control", TMouseButton::Left, {130, 180}, {200, 200}, 0},
      {"the right button", TMouseButton::Right, {200, 200}, {200, 200}, 0},
  };
  // The form is kept from row to row, so a press that is not completed in one row must not turn
  // the next row's release into a click.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    // Set anew in each row, because the handler refers to that row's own counter.
    form_->Rectangle2->OnClick = [&clicks](TObject*) { ++clicks; };
    form_->HandleMouseDown(c.button, c.down);
    form_->HandleMouseUp(c.button, c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(HoverTest, AControlRemovedWhilePressedIsNotClicked) {
  int clicks = 0;
  form_->Rectangle2->OnClick = [&clicks](TObject*) { ++clicks; };
  form_->HandleMouseDown(TMouseButton::Left, {200, 200});
  // Destroyed between press and release. The release comes at the same point, where the form must
  // no longer use what it remembers of the pressed control.
  form_->RemoveChild(form_->Rectangle2).reset();
  form_->Rectangle2 = nullptr;
  form_->HandleMouseUp(TMouseButton::Left, {200, 200});
  EXPECT_EQ(clicks, 0);
}

TEST_F(HoverTest, ADestroyedHoveredControlIsForgottenWithoutALeave) {
  Move(200, 200);
  Take();
  // No leave is sent, since the control that would receive it is gone; the form just forgets it.
  form_->RemoveChild(form_->Rectangle2).reset();
  form_->Rectangle2 = nullptr;
  EXPECT_EQ(form_->Hovered(), nullptr);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // The next enter comes without a leave before it.
  Move(130, 180);
  EXPECT_EQ(Take(), (std::vector<std::string>{"trigger Rectangle1.IsMouseOver=true",
                                              "enter Rectangle1 (over)"}));
}

TEST_F(HoverTest, PhysicalPixelsBecomeWholeLogicalPixelsHalvesToEven) {
  struct Case {
    float scale, px, py, lx, ly;
  } cases[] = {
      {1.5f, 301, 300, 201, 200},
      {2, 3, 5, 2, 2},  // 1.5 -> 2, 2.5 -> 2
      {2, 7, 9, 4, 4},  // 3.5 -> 4, 4.5 -> 4
      {1, 12, 128, 12, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    WindowOf(*form_).SetScaleFactor(c.scale);
    EXPECT_EQ(form_->ToLogical({c.px, c.py}), (TPointF{c.lx, c.ly}));
  }
  // The last row left the scale at 1, so it is set again for the move.
  WindowOf(*form_).SetScaleFactor(1.5f);
  // Tells the two units apart: the logical point (201, 200) lies in Rectangle2, while the physical
  // x = 301 would lie to the right of its edge at 281.
  form_->HandlePointerMove({0, 0}, {301, 300});
  EXPECT_EQ(form_->Hovered(), form_->Rectangle2);
}

TEST_F(HoverTest, MovesToTheRememberedScreenPositionAreDropped) {
  form_->HandlePointerMove({500, 500}, {200, 200});
  EXPECT_EQ(form_->Hovered(), form_->Rectangle2);
  // Same screen position, different client position (the window moved): dropped.
  form_->HandlePointerMove({500, 500}, {130, 180});
  EXPECT_EQ(form_->Hovered(), form_->Rectangle2);
  // A double click forgets the remembered position, as a release does, so the same screen position
  // counts again.
  form_->HandleDoubleClick(TMouseButton::Left, {130, 180});
  form_->HandlePointerMove({500, 500}, {130, 180});
  EXPECT_EQ(form_->Hovered(), form_->Rectangle1);
}

}  // namespace

namespace {

// Leaves the form's own handlers and children as they were loaded, with no spies or logging, so
// that a hover change runs its animations. Time passes in steps that the test sets.
class HoverWithAnimationsTest : public testing_support::ProcessTest {};

TEST_F(HoverWithAnimationsTest, ARestingPointerStaysOverTheCircleThatGrowsAwayUntilItMoves) {
  auto form = LoadMainForm();
  // Starts just outside the circle, 64.502 from its centre, so that the next pixel is what enters
  // it.
  form->HandlePointerMove({1012, 1128}, {12, 128});
  EXPECT_EQ(form->Hovered(), nullptr);
  form->HandlePointerMove({1013, 1128}, {13, 128});
  EXPECT_EQ(form->Hovered(), form->Circle1);
  // At scale 1.25 the centre is (93.625, 144.625) and the radius 80.625. The pointer at (13, 128)
  // is then 82.3 from the centre, so it is outside without having moved.
  platform().AdvanceAndTick(0.5);
  EXPECT_EQ(form->Circle1->Scale().X(), 1.25f);
  // The circle has grown away from the pointer, which still counts as over it.
  EXPECT_EQ(form->ObjectAtPoint({13, 128}), nullptr);
  EXPECT_EQ(form->Hovered(), form->Circle1);
  EXPECT_TRUE(form->Circle1->IsMouseOver());
  // The next move is tested against the grown outline: a leave, which jumps the circle to its
  // grown look before it shrinks.
  form->HandlePointerMove({1014, 1128}, {14, 128});
  // At (14, 128) the pointer is 81.3 from the grown circle's centre, still outside its radius of
  // 80.625. Against the circle at rest the same point would be a hit.
  EXPECT_EQ(form->Hovered(), nullptr);
  EXPECT_FALSE(form->Circle1->IsMouseOver());
  EXPECT_EQ(form->Circle1->Scale().X(), 2.0f);
  platform().AdvanceAndTick(2.0);
  EXPECT_EQ(form->Circle1->Scale().X(), 1.0f);
}

}  // namespace
