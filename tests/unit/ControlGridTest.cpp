// Finding the controls under an area: what the form's grid hands the painter must be every
// control a walk of the tree would draw there, in the walk's order, however the controls moved,
// joined, left or were hidden since they were placed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "FreshProcess.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

namespace ui {
namespace {

// Whether the painter would draw `c` in `area`: an update area clipped away to nothing is drawn
// nowhere.
bool Meets(const TControl& c, const TRectF& area) {
  const TRectF r = c.UpdateRect();
  return !r.IsEmpty() && r.IntersectsWith(area);
}

// What the painter drew before the grid: every control visible through its parents, a control
// before its children, siblings in stacking order, kept where its update area meets `area`.
void WalkUnder(const TComponent& parent, const TRectF& area, std::vector<TControl*>& out) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    auto* c = parent.Child(i)->AsControl();
    if (!c || !c->Visible()) continue;
    if (Meets(*c, area)) out.push_back(c);
    WalkUnder(*c, area, out);
  }
}

class ControlGridTest : public ::testing::Test {
 protected:
  ControlGridTest() {
    form_.SetClientWidth(640);
    form_.SetClientHeight(480);
  }

  TRectangle& Add(TComponent& parent, float x, float y, float w, float h) {
    auto* r = parent.AddChild(std::make_unique<TRectangle>());
    r->SetBounds(x, y, w, h);
    return *r;
  }

  // A form dense enough that a small area takes the grid and not the walk: 30 x 20 squares,
  // every fifth with a child that reaches into the next cell of the grid.
  void FillForm() {
    for (int row = 0; row < 20; ++row)
      for (int col = 0; col < 30; ++col) {
        TRectangle& r = Add(form_, col * 21.0f, row * 24.0f, 18, 18);
        squares_.push_back(&r);
        if ((row * 30 + col) % 5 == 0) Add(r, 10, 10, 30, 12);
      }
  }

  // The controls the form finds, with those that merely come near the area left out, against
  // the walk's.
  void ExpectSameAsWalk(const TRectF& area) {
    std::vector<TControl*> found;
    for (TControl* c : form_.ControlsUnder(std::span(&area, 1)))
      if (Meets(*c, area)) found.push_back(c);
    std::vector<TControl*> walked;
    WalkUnder(form_, area, walked);
    EXPECT_EQ(found, walked) << area.Left << ", " << area.Top << ", " << area.Right << ", "
                             << area.Bottom;
  }

  void ExpectSameAsWalkEverywhere() {
    const TRectF areas[] = {
        {0, 0, 640, 480},   {0, 0, 5, 5},         {100, 100, 130, 120},
        {31, 31, 33, 33},   {600, 440, 640, 480}, {250, 0, 260, 480},
        {0, 200, 640, 210}, {-50, -50, 2, 2},     {639, 479, 700, 600},
    };
    for (const TRectF& area : areas) ExpectSameAsWalk(area);
  }

  testing_support::TFreshProcess process_;
  TForm form_;
  std::vector<TRectangle*> squares_;
};

TEST_F(ControlGridTest, AreasFindWhatTheWalkFindsInItsOrder) {
  FillForm();
  ExpectSameAsWalkEverywhere();
}

TEST_F(ControlGridTest, ChangesAfterPlacingAreFollowed) {
  FillForm();
  // Moved far, turned, grown across many cells, shrunk to nothing.
  squares_[0]->SetBounds(300, 300, 18, 18);
  squares_[31]->SetRotationAngle(45);
  squares_[62]->Size().SetSize(200, 150);
  squares_[93]->Scale().SetX(0);
  // Hidden: neither it nor its child is drawn.
  squares_[100]->SetVisible(false);
  // Taken out and put back: on top of all its siblings.
  TRectangle* back = squares_[125];
  form_.AddChild(form_.RemoveChild(back));
  // Moved under another control of the same form, and to no parent at all.
  squares_[130]->AddChild(form_.RemoveChild(squares_[131]));
  std::unique_ptr<TComponent> loose = form_.RemoveChild(squares_[160]);
  // Destroyed with its child.
  form_.RemoveChild(squares_[190]).reset();
  ExpectSameAsWalkEverywhere();
  ExpectSameAsWalk(back->UpdateRect());
}

TEST_F(ControlGridTest, ControlsBeyondTheClientAreaAreFoundWhenTheyComeIntoIt) {
  FillForm();
  TRectangle& far = Add(form_, 900, 700, 40, 40);
  TRectangle& left = Add(form_, -30, 100, 40, 40);
  ExpectSameAsWalkEverywhere();
  // The grid grows with the client area and its controls are placed again.
  form_.ClientResized(1000, 800);
  ExpectSameAsWalk({880, 680, 1000, 800});
  ExpectSameAsWalk({0, 0, 1000, 800});
  form_.ClientResized(320, 240);
  ExpectSameAsWalk({300, 200, 320, 240});
  far.SetBounds(10, 10, 5, 5);
  left.SetBounds(310, 230, 40, 40);
  ExpectSameAsWalkEverywhere();
}

TEST_F(ControlGridTest, PlacesThatAreNotNumbersOrEndlessNeitherFailNorHideOthers) {
  FillForm();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  Add(form_, nan, 10, 10, 10);
  Add(form_, 10, 10, inf, 10);
  Add(form_, -inf, 40, inf, 10);
  squares_[5]->Position().SetX(nan);
  ExpectSameAsWalkEverywhere();
  squares_[5]->Position().SetX(40);
  ExpectSameAsWalkEverywhere();
}

TEST_F(ControlGridTest, AControlGoesWithItsFormToAnother) {
  FillForm();
  TForm other;
  other.SetClientWidth(640);
  other.SetClientHeight(480);
  TRectangle* moved = squares_[40];
  other.AddChild(form_.RemoveChild(moved));
  const TRectF area = moved->UpdateRect();
  for (TControl* c : form_.ControlsUnder(std::span(&area, 1))) EXPECT_NE(c, moved);
  const std::vector<TControl*> there = other.ControlsUnder(std::span(&area, 1));
  ASSERT_EQ(there.size(), 2u);  // the square and its child
  EXPECT_EQ(there[0], moved);
  EXPECT_EQ(there[1]->ParentControl(), moved);
  ExpectSameAsWalkEverywhere();
}

}  // namespace
}  // namespace ui
