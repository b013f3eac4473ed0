// brindlow-view's work, headless: what it reads (faults at their line and column, handlers left
// unbound), and how it follows the saves of a real file through the message loop.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Environment.h"
#include "ErrorOverlay.h"
#include "Fixtures.h"
#include "FormText.h"
#include "FormViewer.h"
#include "RunProcess.h"
#include "ui/base/PngFile.h"
#include "ui/scene/Shape.h"
#include "ui/scene/Text.h"
#include "ui/stream/FormTextError.h"
#include "ui/text/UiFont.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessTest;
using testing_support::RunProcess;

// A small form: a rectangle of the given fill that turns orange by its own trigger while hovered,
// and a circle whose handlers the viewer cannot bind.
std::string Form(const std::string& fill, int width = 300) {
  // Line and column numbers in the tests below count on this exact layout: Fill.Color stands at
  // 10:5, the Trigger value at 17:17 and the OnMouseEnter handler at 25:20, so a line added above
  // them shifts all three. Pixel tests count on Box covering 20 to 120 and Dot 150 to 250 across,
  // both 20 to 120 down. The fill is also the animation's StartValue.
  return "TFormSample FormSample {\n"
         "  Caption = \"Sample\"\n"
         "  ClientWidth = " +
         std::to_string(width) +
         "\n"
         "  ClientHeight = 200\n"
         "  TRectangle Box {\n"
         "    Position.X = 20.0\n"
         "    Position.Y = 20.0\n"
         "    Size.Width = 100.0\n"
         "    Size.Height = 100.0\n"
         "    Fill.Color = " +
         fill +
         "\n"
         "    Stroke.Kind = None\n"
         "    TColorAnimation Glow {\n"
         "      Duration = 0.5\n"
         "      PropertyName = \"Fill.Color\"\n"
         "      StartValue = " +
         fill +
         "\n"
         "      StopValue = xFFFF8000\n"
         "      Trigger = \"IsMouseOver=true\"\n"
         "    }\n"
         "  }\n"
         "  TCircle Dot {\n"
         "    Position.X = 150.0\n"
         "    Position.Y = 20.0\n"
         "    Size.Width = 100.0\n"
         "    Size.Height = 100.0\n"
         "    OnMouseEnter = DotEnter\n"
         "    OnMouseLeave = DotLeave\n"
         "  }\n"
         "}\n";
}

// Line and column count from 1. The place is that of the token at fault: the name for an unknown
// property, the value for a bad one. In "    Align = Middle" the value starts at column 13.
struct TFaultCase {
  const char* what;
  std::string text;
  int line, column;
  const char* detail;  // a part of the message
};

TEST(ViewerFormTextTest, EveryFaultNamesItsLineAndColumn) {
  const std::vector<TFaultCase> cases = {
      {"syntax", "TForm1 F {\n  Caption \"x\"\n}\n", 2, 11, "expected '='"},
      {"unknown class", "TForm1 F {\n  TSquare S {\n  }\n}\n", 2, 3, "unknown class \"TSquare\""},
      {"unknown property", "TForm1 F {\n  TCircle C {\n    Fil.Color = claRed\n  }\n}\n", 3, 5,
       "unknown property \"Fil.Color\""},
      {"wrong kind", "TForm1 F {\n  TCircle C {\n    Opacity = \"half\"\n  }\n}\n", 3, 15,
       "expected"},
      {"unknown value", "TForm1 F {\n  TCircle C {\n    Align = Middle\n  }\n}\n", 3, 13,
       "unknown value \"Middle\""},
      {"bad colour", "TForm1 F {\n  TCircle C {\n    Fill.Color = xFF00\n  }\n}\n", 3, 18,
       "colour"},
      {"no form at the root", "TCircle C {\n}\n", 1, 1, "expected a form at the root"},
      {"huge window", "TForm1 F {\n  ClientWidth = 100000\n}\n", 2, 17,
       "expected a value from 0 to 16384 for \"ClientWidth\""},
  };
  testing_support::TFreshProcess process("test");
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new form for each case, so that what was read before one fault cannot affect the next
    // case.
    view::TNamedForm form;
    std::vector<view::TUnboundHandler> unbound;
    try {
      view::ReadFormText(form, c.text, false, unbound);
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "read without a fault";
    } catch (const ui::stream::FormTextError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_EQ(e.Column(), c.column) << e.what();
      EXPECT_NE(e.Detail().find(c.detail), std::string::npos) << e.what();
    }
  }
}

TEST(ViewerFormTextTest, TheChecksWarningsComeWithTheirLineAndColumnAndTheFormIsShown) {
  testing_support::TFreshProcess process("test");
  std::string text = Form("xFF2040C0");
  // The 16 characters replaced are the whole of "IsMouseOver=true"; the text stays well formed,
  // and only the check of the trigger's property name can object.
  text.replace(text.find("IsMouseOver=true"), 16, "IsMouseOvr=true");
  view::TNamedForm form;
  std::vector<view::TUnboundHandler> unbound;
  std::vector<view::TTextWarning> warnings;
  // With a list for warnings, a trigger that names no property is reported there and the read
  // returns normally instead of throwing.
  view::ReadFormText(form, text, false, unbound, &warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 17);
  // Six spaces and the ten characters of "Trigger = " put the opening quote of the value at column
  // 17.
  EXPECT_EQ(warnings[0].column, 17);
  EXPECT_EQ(warnings[0].message,
            "Trigger \"IsMouseOvr=true\": unknown property \"IsMouseOvr\" of TRectangle \"Box\"");
  EXPECT_NE(form.FindChild("Box"), nullptr);
}

TEST(ViewerFormTextTest, HandlersStayUnboundAndTheFormTakesItsClassName) {
  testing_support::TFreshProcess process("test");
  {
    view::TNamedForm form;
    std::vector<view::TUnboundHandler> unbound;
    view::ReadFormText(form, Form("xFF2040C0"), false, unbound);
    // The C++ object is a TNamedForm, yet its class name is the one that the text gives.
    EXPECT_EQ(form.ClassType().name, "TFormSample");
    EXPECT_EQ(form.Name(), "FormSample");
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(unbound.size(), 2u);
    EXPECT_EQ(unbound[0].component, "Dot");
    EXPECT_EQ(unbound[0].event, "OnMouseEnter");
    EXPECT_EQ(unbound[0].handler, "DotEnter");
    EXPECT_EQ(unbound[0].line, 25);
    // The place is that of the handler's name, not the event's: four spaces and "OnMouseEnter = "
    // take up 19 columns.
    EXPECT_EQ(unbound[0].column, 20);
    // Hovering the unbound circle runs nothing and fails nothing.
    form.MouseMove({200, 70});
    // The point is the middle of Dot: 150 + 50 across and 20 + 50 down.
    EXPECT_TRUE(form.Hovered() && form.Hovered()->Name() == "Dot");
  }
}

class ViewerTest : public ProcessTest {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories.
    dir_ =
        fs::temp_directory_path() / ("brindlow-view-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left files here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "sample.form";
  }
  // A viewer is a local of the test body, so it is destroyed before this removes the directory of
  // its file.
  void TearDown() override { fs::remove_all(dir_); }

  static void Write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is complete in the file
    // when Write returns. Binary mode keeps each line end a single byte on every system.
    std::ofstream(path, std::ios::binary) << text;
  }
  // The message loop's passes until nothing is pending, as the idle loop would.
  void Pump() {
    while (platform().ProcessMessage() != ui::TMessageResult::None) {
    }
    // Handling a message may post calls, so these run once the queue is empty.
    ui::RunPostedCalls();
  }
  std::uint32_t Pixel(view::TFormViewer& viewer, float x, float y) {
    // Form and window are looked up at each call, and Paint comes first, so the pixel shows the
    // state after the latest Pump and not an earlier picture.
    ui::THeadlessWindow& w = WindowOf(viewer.Form());
    w.Paint();
    return w.PixelAtLogical(x, y);
  }
  static ui::TRectangle* Box(view::TFormViewer& viewer) {
    // The cast is unchecked: it holds because the texts used here declare Box as a TRectangle. A
    // form without a Box gives null.
    return static_cast<ui::TRectangle*>(viewer.Form().FindChild("Box"));
  }

  fs::path dir_, file_;
};

// The report of a fault: the strip across the window and its texts, the place and the message.
struct TReport {
  ui::TControl* strip = nullptr;
  std::vector<ui::TText*> texts;
};
// Finds the report by its position: the strip is the form's last child, and its TText children are
// taken in order, the place first and then the message. Without a report the strip is null and the
// list empty, so callers check before they use it.
TReport ReportOf(ui::TForm& form) {
  TReport r;
  if (!view::ShowsErrorOverlay(form) || form.ChildCount() == 0) return r;
  r.strip = form.Child(form.ChildCount() - 1)->AsControl();
  for (std::size_t i = 0; r.strip && i < r.strip->ChildCount(); ++i)
    if (auto* t = dynamic_cast<ui::TText*>(r.strip->Child(i))) r.texts.push_back(t);
  return r;
}

// How many lines a text of the report shows: its box holds them and no more.
int LinesOf(const ui::TText& text) {
  const ui::text::TTextMetrics m = ui::text::UiFont().MetricsAt(text.Font().Size());
  // The gap lies between lines and not after the last, so adding one gap makes n lines exactly n
  // line heights; rounding then removes the floating-point error.
  return int(std::lround((text.LinesHeight() + m.lineGap) / m.LineHeight()));
}

TEST_F(ViewerTest, EveryKindOfSaveShowsTheNewForm) {
  Write(file_, Form("xFF2040C0"));
  view::TFormViewer viewer(file_);
  viewer.Open();
  EXPECT_EQ(Pixel(viewer, 70, 70), 0xFF2040C0u);
  EXPECT_EQ(WindowOf(viewer.Form()).Caption(), "Sample");

  struct TSave {
    const char* how;
    std::string fill;
    void (*save)(const fs::path& file, const std::string& text);
  };
  // Every save is of the same size and all come within a second, which only a file time finer
  // than a second tells apart where the watch compares times (Windows).
  const TSave saves[] = {
      {"written in place", "xFF10A010",
       [](const fs::path& f, const std::string& t) { Write(f, t); }},
      {"renamed over it", "xFFC01010",
       [](const fs::path& f, const std::string& t) {
         // The text goes to a second file first, so the watched name passes to another file in one
         // step and is never seen half written.
         Write(f.string() + ".tmp", t);
         fs::rename(f.string() + ".tmp", f);
       }},
      {"deleted and created anew", "xFF808000",
       [](const fs::path& f, const std::string& t) {
         fs::remove(f);
         Write(f, t);
       }},
  };
  for (const TSave& s : saves) {
    SCOPED_TRACE(s.how);
    // Messages are handled only in Pump, so the viewer meets each save after it is finished, even
    // the one that deletes the file first.
    s.save(file_, Form(s.fill));
    Pump();
    EXPECT_EQ(viewer.Error(), "");
    // The first three characters, "x" and the alpha "FF", are skipped: "xFF10A010" gives 0x10A010,
    // and the alpha is put back by the or.
    EXPECT_EQ(Pixel(viewer, 70, 70), 0xFF000000u | std::stoul(s.fill.substr(3), nullptr, 16));
  }
  // Other files of the directory change nothing.
  ui::TComponent* box = Box(viewer);
  Write(dir_ / "other.form", Form("xFF000000"));
  Pump();
  // A reload would build another Box, so the same pointer shows that none took place.
  EXPECT_EQ(Box(viewer), box);
}

TEST_F(ViewerTest, ABadSaveShowsItsFaultOverTheLastGoodFormUntilTheNextGoodOne) {
  Write(file_, Form("xFF2040C0"));
  view::TFormViewer viewer(file_);
  viewer.Open();

  std::string broken = Form("xFF10A010");
  broken.replace(broken.find("Fill.Color"), 10, "Fill.Colour");
  Write(file_, broken);
  Pump();
  EXPECT_EQ(viewer.Error(),
            file_.string() + ":10:5: unknown property \"Fill.Colour\" of class \"TRectangle\"");
  EXPECT_TRUE(view::ShowsErrorOverlay(viewer.Form()));
  EXPECT_EQ(Pixel(viewer, 3, 10), view::kErrorStripColor);
  // The last good form, beneath the report (the box reaches down to 120).
  auto below = [&] { return ReportOf(viewer.Form()).strip->Height() + 2; };
  // Measured anew at each call, as another message may give the strip another height. The row read
  // must still lie within the box, which ends at 120.
  ASSERT_LT(below(), 119);
  EXPECT_EQ(Pixel(viewer, 70, below()), 0xFF2040C0u);

  Write(file_, "TFormSample FormSample {\n  TCircle {\n");  // a syntax fault this time
  Pump();
  // Both blocks are left open, so the fault is at the end of the text, just after the second line
  // end.
  EXPECT_NE(viewer.Error().find(":3:1: expected"), std::string::npos) << viewer.Error();
  ASSERT_LT(below(), 119);
  EXPECT_EQ(Pixel(viewer, 70, below()), 0xFF2040C0u);

  Write(file_, Form("xFF10A010"));
  Pump();
  EXPECT_EQ(viewer.Error(), "");
  EXPECT_FALSE(view::ShowsErrorOverlay(viewer.Form()));
  // The point (3, 10) lies left of the box, so once the strip is gone it shows the bare form.
  EXPECT_EQ(Pixel(viewer, 3, 10), ui::TForm::kStyleBackground);
  EXPECT_EQ(Pixel(viewer, 70, 100), 0xFF10A010u);
}

TEST_F(ViewerTest, TheReportWrapsInsideTheWindowAndAgainWhenItIsResized) {
  Write(file_, Form("xFF2040C0", 200));
  view::TFormViewer viewer(file_);
  viewer.Open();
  ui::THeadlessWindow& window = WindowOf(viewer.Form());
  ASSERT_EQ(window.ClientWidth(), 200);

  std::string broken = Form("xFF2040C0", 200);
  // The name has no space, so a line that breaks within it has to break inside a word.
  const std::string longName = "Fill.ColourOfTheBoxThatIsSpeltWrongAndGoesOnAndOn";
  broken.replace(broken.find("Fill.Color"), 10, longName);
  Write(file_, broken);
  Pump();
  TReport report = ReportOf(viewer.Form());
  ASSERT_NE(report.strip, nullptr);
  ASSERT_EQ(report.texts.size(), 2u);
  // Wrapping leaves the text itself alone: the name is still found in one piece.
  EXPECT_NE(report.texts[1]->Text().find(longName), std::string::npos);

  // Every glyph within the window, the margin kept on the right; the strip as high as the lines.
  auto expectInside = [&](int width) {
    // The lambda holds the report by reference, so the second call checks the one fetched after
    // the resize. A failed ASSERT in here leaves only the lambda, not the test.
    EXPECT_EQ(report.strip->Width(), float(width));
    float bottom = 0;
    for (ui::TText* t : report.texts) {
      SCOPED_TRACE(t->Text());
      const ui::TPath glyphs = t->GlyphOutline().ToPath();
      ASSERT_FALSE(glyphs.IsEmpty());
      // These include the control points of curves. A curve lies within the hull of its points, so
      // bounds that hold for them hold for the ink.
      for (ui::TPointF p : glyphs.Points()) {
        const ui::TPointF at = t->AbsoluteMatrix().Map(p);
        // Lines fit by their advances; a glyph may reach a little past its own.
        EXPECT_LE(at.X, float(width) - view::kErrorTextMargin + 1);
        EXPECT_GE(at.X, 0);
        bottom = std::max(bottom, at.Y);
      }
      // The lowest point is carried over from text to text, so the message must also end below the
      // ink of the place above it.
      EXPECT_GE(t->AbsoluteBounds().Bottom, bottom);
    }
    EXPECT_GE(report.strip->Height(), bottom);
    // Painted: no ink in the margin, and the form beneath the strip's bottom.
    ui::THeadlessWindow& w = WindowOf(viewer.Form());
    w.Paint();
    // Samples the middle of each pixel, starting half a pixel beyond the one that a glyph may
    // overreach.
    for (float y = 0.5f; y < report.strip->Height(); y += 1)
      for (float x = float(width) - view::kErrorTextMargin + 1.5f; x < float(width); x += 1)
        ASSERT_EQ(w.PixelAtLogical(x, y), view::kErrorStripColor) << x << ", " << y;
    EXPECT_EQ(w.PixelAtLogical(3, report.strip->Height() + 2), ui::TForm::kStyleBackground);
  };
  expectInside(200);
  const int narrowLines = LinesOf(*report.texts[1]);
  EXPECT_GE(narrowLines, 3);
  const float narrowHeight = report.strip->Height();

  // No Pump follows, so the new layout has to be done within Resize itself.
  window.Resize(600, 300);
  report = ReportOf(viewer.Form());
  expectInside(600);
  EXPECT_LT(LinesOf(*report.texts[1]), narrowLines);
  EXPECT_LT(report.strip->Height(), narrowHeight);

  // Back to narrow: as first laid out.
  window.Resize(200, 300);
  EXPECT_EQ(LinesOf(*report.texts[1]), narrowLines);
  EXPECT_EQ(report.strip->Height(), narrowHeight);
}

TEST_F(ViewerTest, AFirstBadFormStillOpensTheWindowWithItsFault) {
  Write(file_, "TFormSample FormSample {\n  Caption = 5\n}\n");
  view::TFormViewer viewer(file_);
  viewer.Open();
  EXPECT_FALSE(viewer.HasGoodForm());
  EXPECT_TRUE(WindowOf(viewer.Form()).Shown());
  // The text sets no ClientWidth and was not read to its end, so the window takes the default.
  EXPECT_EQ(WindowOf(viewer.Form()).ClientWidth(), view::kDefaultClientWidth);
  // The fault is at the value 5: two spaces and "Caption = " take up 12 columns.
  EXPECT_NE(viewer.Error().find(":2:13:"), std::string::npos) << viewer.Error();
  EXPECT_EQ(Pixel(viewer, 3, 10), view::kErrorStripColor);
  Write(file_, Form("xFF2040C0"));
  Pump();
  EXPECT_TRUE(viewer.HasGoodForm());
  EXPECT_EQ(Pixel(viewer, 70, 70), 0xFF2040C0u);
}

TEST_F(ViewerTest, TheWindowKeepsItsSizeAndHoverIsEvaluatedAgain) {
  Write(file_, Form("xFF2040C0", 300));
  view::TFormViewer viewer(file_);
  viewer.Open();
  ui::THeadlessWindow& window = WindowOf(viewer.Form());
  EXPECT_EQ(window.ClientWidth(), 300);
  // A size unlike both the old form's 300 and the new one's 500 shows that it is the window's own
  // size which is kept.
  window.Resize(420, 260);
  // The pointer rests on the circle; the new form has the box there.
  viewer.Form().MouseMove({200, 70});
  ASSERT_EQ(viewer.Form().Hovered()->Name(), "Dot");

  std::string moved = Form("xFF10A010", 500);
  // Box now covers 160 to 260 across and Dot 10 to 110, so the resting pointer at x = 200 is over
  // Box without another move.
  moved.replace(moved.find("Position.X = 20.0"), 17, "Position.X = 160.0");
  moved.replace(moved.find("Position.X = 150.0"), 18, "Position.X = 10.0");
  Write(file_, moved);
  Pump();
  EXPECT_EQ(window.ClientWidth(), 420);
  EXPECT_EQ(window.ClientHeight(), 260);
  EXPECT_EQ(viewer.Form().ClientWidth(), 420);
  ASSERT_NE(viewer.Form().Hovered(), nullptr);
  EXPECT_EQ(viewer.Form().Hovered()->Name(), "Box");
  // Its trigger animation runs: orange after its half second.
  for (int i = 0; i < 60; ++i) platform().AdvanceAndTick(0.01);
  Pump();
  EXPECT_EQ(Box(viewer)->Fill().Color(), 0xFFFF8000u);
}

TEST(ViewerScreenshotTest, DrawsTheFormAtRestOrReportsItsFault) {
  const fs::path dir = fs::temp_directory_path() / ("brindlow-shot-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "good.form") << Form("xFF2040C0");
  std::ofstream(dir / "bad.form") << "TFormSample F {\n  TCircle C { Opacity = true }\n}\n";

  const auto good = RunProcess(
      VIEW_PATH, {"--screenshot", (dir / "good.png").string(), (dir / "good.form").string()});
  EXPECT_EQ(good.exitCode, 0) << good.err;
  // One warning per unbound handler.
  EXPECT_NE(good.err.find("\"DotEnter\""), std::string::npos) << good.err;
  std::vector<std::uint8_t> bytes;
  {
    // Closed again before the directory is removed, which Windows refuses while it is open.
    std::ifstream png(dir / "good.png", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
  }
  const ui::TStraightPixels image = ui::ReadPng(bytes);
  EXPECT_EQ(image.width, 300);
  EXPECT_EQ(image.height, 200);
  // Pixels are stored row by row from the top: (70, 70) in a picture 300 wide is element 70 * 300
  // + 70 = 21070.
  auto pixel = [&](int x, int y) { return image.pixels[std::size_t(y * image.width + x)]; };
  EXPECT_EQ(pixel(70, 70), 0xFF2040C0u);
  EXPECT_EQ(pixel(5, 5), ui::TForm::kStyleBackground);

  // At a display's scale factor: twice the pixels each way, the same picture.
  struct TScaleCase {
    const char* scale;
    int width, height;
    bool warned;
  };
  // A scale that is no number, or is too large, gives a warning and the unscaled picture, not a
  // failure.
  const TScaleCase scales[] = {{"2", 600, 400, false},
                               {"1.5", 450, 300, false},
                               {"twice", 300, 200, true},
                               {"100", 300, 200, true}};
  for (const TScaleCase& c : scales) {
    SCOPED_TRACE(c.scale);
    testing_support::SetEnvironment("BRINDLOW_SCALE", c.scale);
    const auto scaled = RunProcess(
        VIEW_PATH, {"--screenshot", (dir / "scaled.png").string(), (dir / "good.form").string()});
    // Cleared at once, so that the later run on the bad form does not inherit the scale.
    testing_support::SetEnvironment("BRINDLOW_SCALE", nullptr);
    EXPECT_EQ(scaled.exitCode, 0) << scaled.err;
    EXPECT_EQ(scaled.err.find("BRINDLOW_SCALE=") != std::string::npos, c.warned) << scaled.err;
    std::vector<std::uint8_t> scaledBytes;
    {
      std::ifstream png(dir / "scaled.png", std::ios::binary);
      scaledBytes.assign(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
    }
    const ui::TStraightPixels picture = ui::ReadPng(scaledBytes);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    // At 1.5 the point (70, 70) becomes (105, 105), and (5, 5) becomes 7.5, cut to (7, 7).
    const float factor = float(c.width) / 300;
    // The box's inside and the form's background where the unscaled picture has them.
    EXPECT_EQ(picture.pixels[std::size_t(int(70 * factor) * picture.width + int(70 * factor))],
              0xFF2040C0u);
    EXPECT_EQ(picture.pixels[std::size_t(int(5 * factor) * picture.width + int(5 * factor))],
              ui::TForm::kStyleBackground);
  }

  const auto bad = RunProcess(
      VIEW_PATH, {"--screenshot", (dir / "bad.png").string(), (dir / "bad.form").string()});
  EXPECT_EQ(bad.exitCode, 1);
  // The value "true" starts at column 25 of the second line. A fault ends the run with exit code 1
  // and leaves no picture behind.
  EXPECT_NE(bad.err.find("bad.form:2:25: error: "), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(dir / "bad.png"));
  fs::remove_all(dir);
}

}  // namespace
