// The check of a form against the class tables, as the form compiler reports it: small bad forms,
// each with the report formc writes for it, and what the program's own reader makes of the same
// text.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedForm.h"
#include "Fixtures.h"
#include "Unit1.h"
#include "ui/scene/Shape.h"
#include "ui/stream/FormLoader.h"
#include "ui/stream/NamedForm.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"

namespace {

using testing_support::ProcessTest;
using namespace ui;

// What the program's reader does with a form the check faults.
enum class TReader {
  Refuses,    // with the check's own words, at the same place
  Takes,      // the fault does nothing at run time, or the setter copes with it
  Unrelated,  // a fault of the text or of the build's knowledge, not of the reader
};

// One row feeds both table tests: the first compares what formc writes for text with report, the
// second loads the same text with the program's reader and compares the outcome with reader. Rows
// are written with designated initialisers, so a field left out takes the default given here, and
// the fields that are given must keep this order.
struct TCase {
  const char* what;
  std::string text;
  std::string report;  // every line formc writes for the form, in order
  // A row that leaves this out claims that the reader loads the form without an exception. That
  // fits the range faults, whose values the setters clamp, and the warnings.
  TReader reader = TReader::Takes;
  // Turns the row's warnings into errors: the report line then says "error:", ends in
  // "[--werror]", and no form node comes back.
  bool werror = false;
  // Absent and empty differ. Without a value, handler names in the form go unchecked; with an
  // empty list, every handler an event names is reported as unknown. Names are matched without
  // regard to letter case, as the row that lists "dotenter" for DotEnter shows.
  std::optional<std::vector<std::string>> handlers = std::nullopt;
};

// A form whose one circle holds `body`.
std::string Circle(const std::string& body) {
  return "TForm1 Form1 {\n  TCircle Dot {\n" + body + "  }\n}\n";
}

// A form whose one rectangle holds one float animation with `body`.
std::string Animated(const std::string& body) {
  return "TForm1 Form1 {\n  TRectangle Box {\n    TFloatAnimation Fade {\n" + body +
         "    }\n  }\n}\n";
}

// The table is built on the first call and then shared by both tests, which only read it.
const std::vector<TCase>& Cases() {
  // Reports are compared character for character, so a change to a row's text, even to its indent,
  // moves the expected line and column. Both count from 1. Faults of a name point at the name,
  // faults of a value at the start of the value: in "  ClientHeight = int32(100000)" that is
  // column 18, the "i" of int32, not the number within the brackets.
  static const std::vector<TCase> cases = {
      // Errors: the form is not written.
      {.what = "syntax",
       .text = "TForm1 Form1 {\n  Top 5\n}\n",
       .report =
           "bad.form:2:7: error: expected '=', an object name or '{' after 'Top', found '5'\n",
       .reader = TReader::Unrelated},
      {.what = "no form at the root",
       .text = "TCircle Dot {\n}\n",
       .report = "bad.form:1:1: error: expected a form at the root, found the component class "
                 "\"TCircle\"\n",
       .reader = TReader::Unrelated},
      {.what = "unknown class",
       .text = "TForm1 Form1 {\n  TSquare Box {\n  }\n}\n",
       .report = "bad.form:2:3: error: unknown class \"TSquare\"\n",
       .reader = TReader::Refuses},
      {.what = "misspelt property",
       .text = "TForm1 Form1 {\n  TRectangle Box {\n    XRadiuss = 10.0\n  }\n}\n",
       .report = "bad.form:3:5: error: unknown property \"XRadiuss\" of class \"TRectangle\"\n",
       .reader = TReader::Refuses},
      {.what = "unknown sub-object",
       .text = Circle("    Fil.Color = claRed\n"),
       .report = "bad.form:3:5: error: unknown property \"Fil.Color\" of class \"TCircle\"\n",
       .reader = TReader::Refuses},
      // Values the setters refuse: at the value, naming what is wrong within it.
      {.what = "bad path data",
       .text = "TForm1 Form1 {\n  TPath Arrow {\n    Data = \"M0 0 L10 10 X\"\n  }\n}\n",
       .report = "bad.form:3:12: error: property \"Data\": at character 13: unknown command "
                 "'X'\n",
       .reader = TReader::Refuses},
      {.what = "a font family the platform does not have",
       .text = "TForm1 Form1 {\n  TText Label {\n    Font.Family = \"Serif Display\"\n  }\n}\n",
       .report = "bad.form:3:19: error: property \"Font.Family\": font family \"Serif Display\" "
                 "is not available: texts are drawn in \"DejaVu Sans\", the platform's one font\n",
       .reader = TReader::Refuses},
      {.what = "unknown enumeration value",
       .text = Circle("    Align = Middle\n"),
       .report = "bad.form:3:13: error: unknown value \"Middle\" of TAlignLayout\n",
       .reader = TReader::Refuses},
      {.what = "unknown set element",
       .text = "TForm1 Form1 {\n  FormFactor.Devices = [Desktop, Watch]\n}\n",
       .report = "bad.form:2:24: error: unknown element \"Watch\" of TDeviceKind\n",
       .reader = TReader::Refuses},
      {.what = "value of the wrong kind",
       .text = Circle("    Opacity = \"half\"\n"),
       .report = "bad.form:3:15: error: expected a float, found a string\n",
       .reader = TReader::Refuses},
      {.what = "bad colour",
       .text = Circle("    Fill.Color = xFF00\n"),
       .report = "bad.form:3:18: error: expected a colour name or x and eight hexadecimal "
                 "digits, found \"xFF00\"\n",
       .reader = TReader::Refuses},
      {.what = "read-only property",
       .text = Circle("    IsMouseOver = true\n"),
       .report = "bad.form:3:5: error: property \"IsMouseOver\" is read-only\n",
       .reader = TReader::Refuses},
      {.what = "value a setter refuses",
       .text = Animated("      PropertyName = \"Opacity\"\n"
                        "      Trigger = \"IsMouseOver=true;ismouseover=false\"\n"),
       .report = "bad.form:5:17: error: property \"Trigger\": Trigger "
                 "\"IsMouseOver=true;ismouseover=false\": duplicate property name "
                 "\"ismouseover\"\n",
       .reader = TReader::Refuses},
      {.what = "opacity above its range",
       .text = Circle("    Opacity = 7.0\n"),
       .report = "bad.form:3:15: error: expected a value from 0 to 1 for \"Opacity\", found 7\n"},
      {.what = "negative width",
       .text = Circle("    Size.Width = -0.5\n"),
       .report = "bad.form:3:18: error: expected a value of at least 0 for \"Size.Width\", found "
                 "-0.5\n"},
      {.what = "a float that is not a number",
       .text = Circle("    Stroke.Thickness = nan\n"),
       .report = "bad.form:3:24: error: expected a value of at least 0 for "
                 "\"Stroke.Thickness\", found nan\n"},
      {.what = "integer beyond its range",
       .text = "TForm1 Form1 {\n  ClientHeight = int32(100000)\n}\n",
       .report = "bad.form:2:18: error: expected a value from 0 to 16384 for \"ClientHeight\", "
                 "found 100000\n"},
      {.what = "range inside a collection item",
       .text = Circle("    Fill.Gradient.Points = ( { Offset = 1.5 } )\n"),
       .report = "bad.form:3:41: error: expected a value from 0 to 1 for \"Offset\", found 1.5\n"},
      {.what = "two components of one name, letter case ignored",
       .text = "TForm1 Form1 {\n  TCircle Dot {\n  }\n  TLayout Row {\n    TRectangle dot {\n"
               "    }\n  }\n}\n",
       .report = "bad.form:5:5: error: a second component named \"dot\"\n"},
      {.what = "several faults, in the order of the text; nothing of an unknown class's body",
       .text = "TForm1 Form1 {\n  TSquare Box {\n    Colour = 1\n  }\n  TCircle Dot {\n"
               "    Opacity = 2.0\n    Align = Middle\n    TFloatAnimation Fade {\n"
               "      PropertyName = \"Nope\"\n    }\n  }\n}\n",
       .report = "bad.form:2:3: error: unknown class \"TSquare\"\n"
                 "bad.form:6:15: error: expected a value from 0 to 1 for \"Opacity\", found 2\n"
                 "bad.form:7:13: error: unknown value \"Middle\" of TAlignLayout\n"
                 "bad.form:9:22: warning: PropertyName \"Nope\" names no property of TCircle "
                 "\"Dot\"\n",
       .reader = TReader::Unrelated},

      // Handlers, when the build names those of the form's class.
      {.what = "handler the form's class does not publish",
       .text = Circle("    OnMouseEnter = DotEnter\n    OnClick = DotClick\n"),
       .report = "bad.form:4:15: error: unknown handler \"DotClick\" of class \"TForm1\"\n",
       .reader = TReader::Unrelated,
       .handlers = std::vector<std::string>{"dotenter"}},
      {.what = "a class that publishes no handlers",
       .text = Circle("    OnMouseEnter = DotEnter\n"),
       .report = "bad.form:3:20: error: unknown handler \"DotEnter\" of class \"TForm1\"\n",
       .reader = TReader::Unrelated,
       .handlers = std::vector<std::string>{}},
      {.what = "handlers not named: events are not checked against them",
       .text = Circle("    OnMouseEnter = AnyName\n"),
       .report = "",
       .reader = TReader::Unrelated},
      {.what = "handler that no event names",
       .text = Circle("    OnMouseEnter = DotEnter\n"),
       .report = "bad.form:1:1: warning: handler \"DotLeave\" of class \"TForm1\" is bound to no "
                 "event\n",
       .reader = TReader::Unrelated,
       .handlers = std::vector<std::string>{"DotEnter", "DotLeave"}},

      // Warnings: the form is written, and the part does nothing at run time.
      {.what = "animation path that names nothing",
       .text = Animated("      PropertyName = \"Nope\"\n"),
       .report = "bad.form:4:22: warning: PropertyName \"Nope\" names no property of TRectangle "
                 "\"Box\"\n"},
      {.what = "animation path of a kind the animation does not write",
       .text = Animated("      PropertyName = \"Fill.Color\"\n"),
       .report = "bad.form:4:22: warning: PropertyName \"Fill.Color\" names a colour property, "
                 "which a TFloatAnimation does not write\n"},
      {.what = "animation path to a read-only property",
       .text = Animated("      PropertyName = \"IsMouseOver\"\n"),
       .report = "bad.form:4:22: warning: PropertyName \"IsMouseOver\" names a read-only "
                 "property, which a TFloatAnimation does not write\n"},
      {.what = "animation without a path",
       .text = Animated("      Duration = 1.0\n"),
       .report = "bad.form:3:5: warning: TFloatAnimation \"Fade\" animates nothing: it has no "
                 "PropertyName\n"},
      {.what = "misspelt trigger",
       .text = Animated("      PropertyName = \"Opacity\"\n      Trigger = \"IsMouseOvr=true\"\n"),
       .report = "bad.form:5:17: warning: Trigger \"IsMouseOvr=true\": unknown property "
                 "\"IsMouseOvr\" of TRectangle \"Box\"\n"},
      {.what = "trigger on a property that is not Boolean",
       .text = Animated("      PropertyName = \"Opacity\"\n      TriggerInverse = "
                        "\"IsMouseOver=true;Opacity=1\"\n"),
       .report = "bad.form:5:24: warning: TriggerInverse \"IsMouseOver=true;Opacity=1\" never "
                 "holds: \"Opacity\" of TRectangle \"Box\" is a float property, not a Boolean "
                 "one\n"},
      {.what = "trigger whose first condition is empty",
       .text =
           Animated("      PropertyName = \"Opacity\"\n      Trigger = \";IsMouseOver=true\"\n"),
       .report = "bad.form:5:17: warning: Trigger \";IsMouseOver=true\" never holds: its first "
                 "condition is empty\n"},
      {.what = "trigger that its inverse always forestalls",
       .text = Animated("      PropertyName = \"Opacity\"\n"
                        "      Trigger = \"IsMouseOver=true;Visible=1\"\n"
                        "      TriggerInverse = \"visible=True;IsMouseOver\"\n"),
       .report = "bad.form:5:17: warning: Trigger \"IsMouseOver=true;Visible=1\" never starts the "
                 "animation: TriggerInverse holds whenever it does, and is tested first\n"},
      {.what = "triggers in both directions",
       .text = Animated("      PropertyName = \"Opacity\"\n"
                        "      Trigger = \"IsMouseOver=true\"\n"
                        "      TriggerInverse = \"IsMouseOver=false\"\n"),
       .report = ""},
      {.what = "a warning with --werror",
       .text = Animated("      PropertyName = \"Nope\"\n"),
       .report = "bad.form:4:22: error: PropertyName \"Nope\" names no property of TRectangle "
                 "\"Box\" [--werror]\n",
       .werror = true},
  };
  return cases;
}

class FormCheckTest : public ProcessTest {};

// Runs the check alone, without building a form. It compares the complete output and then whether
// a node came back, so a row fails both for a wrong message and for a form that is passed or held
// back against its report.
TEST_F(FormCheckTest, EachFaultIsReportedAtItsLineAndColumn) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    // Made anew for each row, so that a handler list or the werror setting of one row does not
    // reach the next.
    formc::TCheckSettings settings;
    settings.warningsAreErrors = c.werror;
    settings.handlers = c.handlers;
    // The name given first is no file that gets opened here: the text comes from the row, and the
    // name only heads each line of the report. Faults are written to err, and the check goes on
    // after one, which is how a single row can expect several lines.
    const std::optional<stream::FormNode> node =
        formc::ReadCheckedForm("bad.form", c.text, settings, err);
    // Compares the whole output, so an extra line, a missing one or a changed order fails too. A
    // row with an empty report demands silence.
    EXPECT_EQ(err.str(), c.report);
    // Only a form without errors is written.
    EXPECT_EQ(node.has_value(), c.report.find(": error: ") == std::string::npos);
  }
}

// Holds the two readers of a form together: where the program refuses a text, its exception must
// give the position and words that formc reports, and where the table says it takes the text,
// loading must not throw.
TEST_F(FormCheckTest, TheProgramsReaderRefusesWithTheSameWordsOrTakesTheForm) {
  for (const TCase& c : Cases()) {
    // Has to come before the text is parsed: the rows skipped include one with a syntax error, and
    // the parse below stands outside the try block.
    if (c.reader == TReader::Unrelated) continue;
    SCOPED_TRACE(c.what);
    // Nodes read from text keep their place in that text, which is why an error raised later,
    // while loading, can still be traced to a line and column.
    const stream::FormNode node = stream::TextReader::Read(c.text);
    stream::TNamedForm form;
    // The form takes on the class the text names at its root, so the loader does not stop at a
    // class mismatch before it gets to the fault under test.
    form.SetClassName(node.className);
    try {
      stream::LoadComponent(form, node);
      // Reached only when loading returned normally, so a row marked Refuses fails here.
      EXPECT_EQ(c.reader, TReader::Takes) << "read without a fault";
    } catch (const stream::StreamError& e) {
      // A row marked Takes fails here, with the exception's text to tell why.
      EXPECT_EQ(c.reader, TReader::Refuses) << e.what();
      const stream::TextReader::Position p = stream::TextReader::PositionOf(c.text, e.Offset());
      // Rebuilds formc's line from the exception. Detail() is used because what() also carries the
      // offset, which formc does not print. Loading stops at its first fault, so a row marked
      // Refuses can have just one line in its report.
      EXPECT_EQ("bad.form:" + std::to_string(p.line) + ":" + std::to_string(p.column) +
                    ": error: " + e.Detail() + "\n",
                c.report);
    }
  }
}

// Shows what the reader's leniency comes to once the form runs. The same rectangle is loaded
// twice, with a misspelt trigger and with a good one; the second run proves that the hover and the
// clock do start a fade, so the stillness of the first is down to its trigger.
TEST_F(FormCheckTest, AtRunTimeAValueBeyondItsRangeIsClampedAndABadTriggerDoesNothing) {
  struct TRun {
    const char* trigger;
    // The good trigger gives 0.25 * 0.3 / 0.5 = 0.15. The misspelt one leaves the opacity at 1,
    // the value 7.0 was clamped to.
    float opacityWhileHovered;  // 0.3 s into the half-second fade from 0 to 0.25
  } runs[] = {{"IsMouseOvr=true", 1.0f}, {"IsMouseOver=true", 0.15f}};
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.trigger);
    // The name Rectangle2 matters, as the loader stores the component in the form's field of that
    // name. The size of 100 by 100 gives the mouse something to hit at 50, 50.
    const std::string text =
        "TForm1 Form1 {\n  TRectangle Rectangle2 {\n    Size.Width = 100.0\n"
        "    Size.Height = 100.0\n    Opacity = 7.0\n    Stroke.Thickness = -2.0\n"
        "    TFloatAnimation Fade {\n      Duration = 0.5\n      PropertyName = \"Opacity\"\n"
        "      StopValue = 0.25\n      Trigger = \"" +
        std::string(run.trigger) + "\"\n    }\n  }\n}\n";
    TForm1 form;
    // The same order as in the program: window first, then the description, then Show.
    form.CreateWindow();
    stream::LoadComponent(form, stream::TextReader::Read(text));
    form.Show();
    // Everything below goes through this pointer, so a field left unset has to end the test here.
    ASSERT_NE(form.Rectangle2, nullptr);
    // Read before the mouse moves, because the fade then writes over the opacity. 7.0 has become
    // 1, and the thickness of -2.0 has become 0.
    EXPECT_EQ(form.Rectangle2->Opacity(), 1.0f);
    EXPECT_EQ(form.Rectangle2->Stroke().Thickness(), 0.0f);
    form.MouseMove({50, 50});
    // Without this the misspelt run would prove nothing: a mouse that missed the rectangle would
    // leave the opacity at 1 as well.
    ASSERT_EQ(form.Hovered(), form.Rectangle2);
    // Thirty ticks of 0.01 s make 0.3 s, short of the 0.5 s the fade lasts, so the value is caught
    // on its way and not at StopValue.
    for (int i = 0; i < 30; ++i) platform().AdvanceAndTick(0.01);
    // One tick moves the opacity by 0.25 * 0.01 / 0.5 = 0.005, so the tolerance allows for about
    // two ticks.
    EXPECT_NEAR(form.Rectangle2->Opacity(), run.opacityWhileHovered, 0.01f);
  }
}

// Checks the real form's text at the strictest setting and in both directions: an event naming a
// handler the class lacks is an error, and a published handler that no event names is a warning,
// which counts as an error here.
TEST_F(FormCheckTest, TheProgramsOwnFormIsCleanAgainstTheHandlersItsClassPublishes) {
  std::ifstream in(FORM_TEXT_PATH, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A path that cannot be opened also yields an empty text; stopping here tells that apart from a
  // fault in the form.
  ASSERT_FALSE(text.empty());
  formc::TCheckSettings settings;
  settings.warningsAreErrors = true;
  // Makes the list present before it is filled. Were the class to publish nothing, an empty list
  // would still have the events checked, where an absent one would switch that check off.
  settings.handlers.emplace();
  for (const TMethodInfo& m : TForm1::StaticClass().methods)
    settings.handlers->emplace_back(m.name);
  std::ostringstream err;
  EXPECT_TRUE(formc::ReadCheckedForm("Unit1.form", text, settings, err).has_value());
  EXPECT_EQ(err.str(), "");
}

}  // namespace
