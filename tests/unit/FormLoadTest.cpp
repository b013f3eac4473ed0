// The main form as read from its embedded description: tree, stored values, defaults, bindings,
// references and alignment.

#include <gtest/gtest.h>

#include <vector>

#include "Fixtures.h"
#include "ui/rtti/PropInfo.h"

namespace {

using testing_support::ProcessTest;
using namespace ui;

// GoogleTest builds a new fixture object for each test, so process_ starts fresh each time. The
// tests keep their form in a local variable, which is destroyed when the test body returns and
// thus before the process context it was created in.
class FormLoadTest : public ProcessTest {};

// Lists a component and its descendants in pre-order, one line each, indented two spaces per
// level. The recursive call returns finished lines that are moved into the caller's list, so
// siblings appear in child order. Button, at depth 2 under Layout1, is indented by four spaces.
std::vector<std::string> TreeOf(const TComponent& c, int depth = 0) {
  std::vector<std::string> out;
  out.push_back(std::string(depth * 2, ' ') + c.Name() + ": " + std::string(c.ClassType().name));
  for (std::size_t i = 0; i < c.ChildCount(); ++i)
    for (std::string& line : TreeOf(*c.Child(i), depth + 1)) out.push_back(std::move(line));
  return out;
}

TEST_F(FormLoadTest, TreeIsCreatedInStoredOrderWithEveryPublishedReference) {
  auto form = LoadMainForm();
  // Comparing whole vectors checks order and nesting as well as names, and an extra or missing
  // component fails too.
  EXPECT_EQ(TreeOf(*form), (std::vector<std::string>{
                               "Form1: TForm1",
                               "  Layout1: TLayout",
                               "    Button: TButton",
                               "  Rectangle1: TRectangle",
                               "    aniRotationOnMouseOver: TFloatAnimation",
                               "    aniRotationOnMouseLeave: TFloatAnimation",
                               "  Circle1: TCircle",
                               "  Rectangle2: TRectangle",
                           }));
  // The tree above proves that the components exist; these lines prove that the form's fields
  // point at those same objects. Button is looked up under Layout1, its parent.
  EXPECT_EQ(form->Layout1, form->FindChild("Layout1"));
  EXPECT_EQ(form->Button, form->Layout1->FindChild("Button"));
  EXPECT_EQ(form->Rectangle1, form->FindChild("Rectangle1"));
  EXPECT_EQ(form->Circle1, form->FindChild("Circle1"));
  EXPECT_EQ(form->Rectangle2, form->FindChild("Rectangle2"));
  EXPECT_EQ(form->aniRotationOnMouseOver, form->Rectangle1->Child(0));
  EXPECT_EQ(form->aniRotationOnMouseLeave, form->Rectangle1->Child(1));
}

// Reads a property through the reflection tables by its dotted name, as text for comparison.
std::string Read(TObject& root, std::string_view path) {
  TObject* o = &root;
  std::string_view rest = path;
  // Each pass resolves one object segment and drops it from the path:
  // "Fill.Gradient.StopPosition.X" steps through Fill, Gradient and StopPosition and leaves "X" in
  // rest. The segments before the last must name object properties. A path without a dot skips the
  // loop and is read from root itself.
  for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
    o = o->ClassType().FindProperty(rest.substr(0, dot))->getObject(*o);
    rest = rest.substr(dot + 1);
  }
  const TPropInfo* p = o->ClassType().FindProperty(rest);
  // An unknown last name becomes text that matches no expected value, so the table test reports it
  // as an ordinary mismatch.
  if (!p) return "<missing>";
  char buf[64];
  switch (p->kind) {
    case TPropKind::Float:
      // Nine significant digits tell any two distinct floats apart, so the float just below 0.5
      // prints as 0.49999997 and not as 0.5, while a whole value such as 2 prints without a
      // decimal point.
      std::snprintf(buf, sizeof buf, "%.9g", double(p->getFloat(*o)));
      return buf;
    case TPropKind::Color:
      // Padded to eight digits, so a colour looks as it does in a form description, alpha byte
      // first: opaque blue is xFF0000FF.
      std::snprintf(buf, sizeof buf, "x%08X", unsigned(p->getOrdinal(*o)));
      return buf;
    case TPropKind::Boolean:
      return p->getOrdinal(*o) ? "true" : "false";
    case TPropKind::Enumeration:
      return std::string(p->enumInfo->names[p->getOrdinal(*o)]);
    case TPropKind::String: {
      // Appended rather than "\"" + s + "\"", of which GCC 12 warns falsely (-Wrestrict).
      std::string quoted = "\"";
      quoted += p->getString(*o);
      quoted += '"';
      return quoted;
    }
    default:
      // Integers and sets end here. A set prints as its bits taken as a number, so the 15 expected
      // for Corners is 1 + 2 + 4 + 8, four elements, and the 3 expected for Anchors is two.
      return std::to_string(p->getOrdinal(*o));
  }
}

struct Expectation {
  const char* component;
  const char* path;
  const char* value;
};

TEST_F(FormLoadTest, StoredValuesAndDefaultsHold) {
  auto form = LoadMainForm();
  const Expectation table[] = {
      // Stored on the form.
      {"Form1", "Caption", "\"Brindlow\""},
      {"Form1", "ClientWidth", "640"},
      {"Form1", "ClientHeight", "480"},
      {"Form1", "Left", "0"},
      {"Form1", "FormFactor.Width", "320"},
      {"Form1", "FormFactor.Height", "480"},
      {"Form1", "FormFactor.Devices", "1"},
      {"Form1", "Position", "DefaultPosOnly"},
      {"Form1", "Fill.Kind", "None"},
      // Layout1 and Button.
      {"Layout1", "Align", "Top"},
      {"Layout1", "HitTest", "false"},
      {"Layout1", "Size.Height", "50"},
      {"Layout1", "Size.PlatformDefault", "false"},
      {"Button", "Align", "Left"},
      {"Button", "Margins.Left", "5"},
      {"Button", "Margins.Top", "5"},
      {"Button", "Margins.Right", "0"},
      {"Button", "Margins.Bottom", "5"},
      {"Button", "Text", "\"Button\""},
      {"Button", "TextSettings.Trimming", "None"},
      {"Button", "TextSettings.WordWrap", "false"},
      {"Button", "AutoCapture", "true"},
      {"Button", "CanFocus", "true"},
      {"Button", "TabStop", "true"},
      {"Button", "HitTest", "true"},
      {"Button", "TabOrder", "0"},
      // Rectangle1: gradient fill and stroke; the stop position is the float just below 0.5.
      {"Rectangle1", "Fill.Kind", "Gradient"},
      {"Rectangle1", "Fill.Gradient.Style", "Linear"},
      {"Rectangle1", "Fill.Gradient.StartPosition.X", "0.5"},
      {"Rectangle1", "Fill.Gradient.StartPosition.Y", "0"},
      {"Rectangle1", "Fill.Gradient.StopPosition.X", "0.49999997"},
      {"Rectangle1", "Fill.Gradient.StopPosition.Y", "1"},
      {"Rectangle1", "Stroke.Kind", "Gradient"},
      {"Rectangle1", "Stroke.Gradient.StartPosition.X", "1"},
      {"Rectangle1", "Stroke.Gradient.StopPosition.X", "0"},
      {"Rectangle1", "Stroke.Gradient.StopPosition.Y", "1"},
      {"Rectangle1", "Stroke.Thickness", "2"},
      {"Rectangle1", "RotationAngle", "0"},
      {"Rectangle1", "RotationCenter.X", "0.5"},
      {"Rectangle1", "XRadius", "0"},
      {"Rectangle1", "Corners", "15"},
      {"Rectangle1", "Sides", "15"},
      {"Rectangle1", "CornerType", "Round"},
      // Circle1: solid blue fill, default black stroke 1.
      {"Circle1", "Fill.Kind", "Solid"},
      {"Circle1", "Fill.Color", "xFF0000FF"},
      {"Circle1", "Stroke.Kind", "Solid"},
      {"Circle1", "Stroke.Color", "xFF000000"},
      {"Circle1", "Stroke.Thickness", "1"},
      {"Circle1", "Stroke.Cap", "Flat"},
      {"Circle1", "Stroke.Join", "Miter"},
      {"Circle1", "Stroke.Dash", "Solid"},
      {"Circle1", "Opacity", "1"},
      {"Circle1", "Scale.X", "1"},
      {"Circle1", "Scale.Y", "1"},
      {"Circle1", "Visible", "true"},
      {"Circle1", "Enabled", "true"},
      {"Circle1", "Align", "None"},
      {"Circle1", "Anchors", "3"},
      // Rectangle2: the opacity is the single nearest to 0.6.
      {"Rectangle2", "Fill.Color", "xFFF50202"},
      {"Rectangle2", "Opacity", "0.600000024"},
      {"Rectangle2", "Stroke.Color", "xFFFF0000"},
      {"Rectangle2", "Stroke.Thickness", "2"},
      {"Rectangle2", "YRadius", "0"},
      // The trigger animations.
      {"aniRotationOnMouseOver", "Duration", "2"},
      {"aniRotationOnMouseOver", "PropertyName", "\"RotationAngle\""},
      {"aniRotationOnMouseOver", "StartValue", "90"},
      {"aniRotationOnMouseOver", "StopValue", "0"},
      {"aniRotationOnMouseOver", "TriggerInverse", "\"IsMouseOver=true\""},
      {"aniRotationOnMouseOver", "Trigger", "\"\""},
      {"aniRotationOnMouseOver", "Enabled", "false"},
      {"aniRotationOnMouseOver", "StartFromCurrent", "false"},
      {"aniRotationOnMouseLeave", "StartValue", "0"},
      {"aniRotationOnMouseLeave", "StopValue", "90"},
      {"aniRotationOnMouseLeave", "TriggerInverse", "\"IsMouseOver=false\""},
  };
  for (const Expectation& e : table) {
    SCOPED_TRACE(std::string(e.component) + "." + e.path);
    // The form is the root and no child of another component, so its name is compared directly.
    // Other names are searched for under the form, Layout1 and Rectangle1, the three parents in
    // the tree. The casts give the braced list a single element type, since the pointers have
    // different classes.
    TComponent* c = std::string_view(e.component) == "Form1" ? form.get() : [&]() -> TComponent* {
      for (TComponent* p :
           {static_cast<TComponent*>(form.get()), static_cast<TComponent*>(form->Layout1),
            static_cast<TComponent*>(form->Rectangle1)})
        if (TComponent* f = p->FindChild(e.component)) return f;
      return nullptr;
    }();
    // Ends the test on an unknown component name, before Read would be handed a null pointer; the
    // trace names the row.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Read(*c, e.path), e.value);
  }
  // Compared exactly, with no tolerance. The f suffix makes each literal the very float expected;
  // the second is 0.5 minus 2^-25, one step below 0.5.
  EXPECT_EQ(form->Rectangle2->Opacity(), 0.6000000238418579f);
  EXPECT_EQ(form->Rectangle1->Fill().Gradient().StopPosition().X(), 0.4999999701976776f);
  // Stored gradient points replace the two default points.
  const TGradientPoints& fill = form->Rectangle1->Fill().Gradient().Points();
  // Two points appended to the two defaults would give four here. The assertion also stops the
  // test before Point is called with an index that may not exist.
  ASSERT_EQ(fill.Count(), 2u);
  EXPECT_EQ(fill.Point(0).Color(), 0xFF082EE7u);
  EXPECT_EQ(fill.Point(1).Color(), 0xFF06BA39u);
  const TGradientPoints& stroke = form->Rectangle1->Stroke().Gradient().Points();
  ASSERT_EQ(stroke.Count(), 2u);
  EXPECT_EQ(stroke.Point(0).Color(), 0xFFE40505u);
  EXPECT_EQ(stroke.Point(1).Offset(), 1.0f);
}

TEST_F(FormLoadTest, OnlyTheFourHoverEventsAreBoundToTheFormsHandlers) {
  auto form = LoadMainForm();
  EXPECT_TRUE(form->Circle1->OnMouseEnter);
  EXPECT_TRUE(form->Circle1->OnMouseLeave);
  EXPECT_TRUE(form->Rectangle2->OnMouseEnter);
  EXPECT_TRUE(form->Rectangle2->OnMouseLeave);
  EXPECT_FALSE(form->Rectangle1->OnMouseEnter);
  EXPECT_FALSE(form->Rectangle1->OnMouseLeave);
  EXPECT_FALSE(form->Button->OnClick);
  EXPECT_FALSE(form->Button->OnMouseEnter);
  // The binding calls the form's own method: entering the circle starts its six animations.
  form->Circle1->OnMouseEnter(form->Circle1);
  // The circle has no children after loading, so all six were added by the handler.
  EXPECT_EQ(form->Circle1->ChildCount(), 6u);
}

TEST_F(FormLoadTest, PlacementAtStartAndAfterResizes) {
  auto form = LoadMainForm();
  struct Row {
    int clientWidth, clientHeight;
  };
  // The first row repeats the stored size, the second only widens the client area, the third is
  // lower than the 50 of Layout1, and the last returns to the start, which would reveal any drift
  // left by the resizes between.
  for (Row row : {Row{640, 480}, Row{1000, 480}, Row{30, 20}, Row{640, 480}}) {
    SCOPED_TRACE(row.clientWidth);
    WindowOf(*form).Resize(row.clientWidth, row.clientHeight);
    EXPECT_EQ(form->Layout1->Position().Point(), (TPointF{0, 0}));
    // Layout1 is aligned to the top: it takes the client width but keeps its own height, even when
    // the client area is just 20 high.
    EXPECT_EQ(form->Layout1->Width(), float(row.clientWidth));
    EXPECT_EQ(form->Layout1->Height(), 50.0f);
    // Button is aligned left inside Layout1, so its height follows from the layout and its
    // margins, 50 - 5 - 5 = 40, while its width stays 80.
    EXPECT_EQ(form->Button->Position().Point(), (TPointF{5, 5}));
    EXPECT_EQ(form->Button->Width(), 80.0f);
    EXPECT_EQ(form->Button->Height(), 40.0f);
    // The three shapes expect the same bounds in each row, so a resize must neither move nor
    // stretch them.
    EXPECT_EQ(form->Rectangle1->AbsoluteBounds(), (TRectF{112, 160, 241, 210}));
    EXPECT_EQ(form->Circle1->AbsoluteBounds(), (TRectF{8, 64, 145, 193}));
    EXPECT_EQ(form->Rectangle2->AbsoluteBounds(), (TRectF{184, 184, 281, 265}));
  }
}

TEST_F(FormLoadTest, FormIsHiddenAfterLoadingAndShownAsMainForm) {
  // Repeats the steps of LoadMainForm by hand, because that helper also calls Show and the state
  // between reading and showing could not be examined.
  auto form = std::make_unique<TForm1>();
  form->CreateWindow();
  stream::ReadComponentResource(*form);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(WindowOf(*form).Shown());
  EXPECT_EQ(WindowOf(*form).Caption(), "Brindlow");
  EXPECT_EQ(WindowOf(*form).ClientWidth(), 640);
  EXPECT_EQ(WindowOf(*form).ClientHeight(), 480);
  form->Show();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(WindowOf(*form).Shown());
  // The whole client area is marked before the window shows, so that its first frame can be
  // painted while the window is being mapped.
  EXPECT_EQ(WindowOf(*form).MarkedAtShow(), (std::vector<TRectF>{{0, 0, 640, 480}}));
}

}  // namespace
