// The reference that formc writes from the class tables: complete, and with the defaults that
// new components really start with.

#include <gtest/gtest.h>

#include <string>

#include "FreshProcess.h"
#include "RunProcess.h"
#include "ui/rtti/ClassInfo.h"

namespace {

using testing_support::RunProcess;

// Runs formc once for the whole suite and checks the text it prints against the class tables
// linked into the test. SetUpTestSuite stores the output in a static string that the tests only
// read and TearDownTestSuite deletes. Section cuts one class's part out of it, so a row found
// under another class does not count.
class ReferenceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto result = RunProcess(FORMC_PATH, {"--reference"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    text_ = new std::string(result.out);
  }
  static void TearDownTestSuite() { delete text_; }

  // The section of one class, from its heading to the next.
  static std::string Section(const std::string& heading) {
    // The newline after the heading makes the name match whole: `TForm` does not find a heading
    // that merely starts with it. The space after the two signs keeps headings of level three out.
    const std::size_t start = text_->find("\n## " + heading + "\n");
    if (start == std::string::npos) return "";
    // The search starts one past the heading's own newline, or it would find the same heading
    // again. The last section runs to the end of the text.
    const std::size_t end = text_->find("\n## ", start + 1);
    return text_->substr(start, end == std::string::npos ? std::string::npos : end - start);
  }

  static std::string* text_;
};
std::string* ReferenceTest::text_ = nullptr;

TEST_F(ReferenceTest, ListsEveryPropertyOfEveryRegisteredClass) {
  testing_support::TFreshProcess process;
  // An empty registry would let the loop below pass without checking anything.
  ASSERT_FALSE(ui::RegisteredClasses().empty());
  for (const ui::TClassInfo* cls : ui::RegisteredClasses()) {
    SCOPED_TRACE(std::string(cls->name));
    const std::string section = Section(std::string(cls->name));
    ASSERT_FALSE(section.empty());
    // Inherited properties must stand in the class's own section too, so the walk goes up through
    // each parent.
    for (const ui::TClassInfo* c = cls; c; c = c->parent)
      for (const ui::TPropInfo& p : c->properties) {
        // Sub-objects appear through their own properties, under dotted names.
        const std::string name(p.name);
        const std::string row =
            p.kind == ui::TPropKind::Object ? "| `" + name + "." : "| `" + name + "` |";
        EXPECT_NE(section.find(row), std::string::npos) << name;
      }
  }
}

TEST_F(ReferenceTest, DefaultsAreThoseOfNewComponents) {
  struct TRow {
    const char* cls;
    const char* row;
  };
  const TRow rows[] = {
      {"TRectangle", "| `Fill.Color` | colour | xFFE0E0E0 |"},
      {"TRectangle", "| `Stroke.Thickness` | float, at least 0 | 1.0 |"},
      {"TRectangle", "| `Opacity` | float, from 0 to 1 | 1.0 |"},
      {"TRectangle", "| `Stroke.Kind` | enumeration [TBrushKind](#tbrushkind) | Solid |"},
      {"TRectangle",
       "| `Fill.Gradient.Points` | collection of [TGradientPoint](#tgradientpoint) | "
       "( { Color = xFF000000 Offset = 0.0 } { Color = xFFFFFFFF Offset = 1.0 } ) |"},
      {"TRectangle", "| `Fill.Gradient.StopPosition.Y` | float | 1.0 |"},
      {"TRectangle", "| `RotationCenter.X` | float | 0.5 |"},
      {"TRectangle", "| `Anchors` | set of [TAnchorKind](#tanchorkind) | [akLeft, akTop] |"},
      {"TRectangle", "| `IsMouseOver` | Boolean, read-only | false |"},
      {"TRectangle", "| `OnMouseEnter` | event (a handler's name) | unbound |"},
      {"TLayout", "| `HitTest` | Boolean | false |"},
      {"TButton", "| `AutoCapture` | Boolean | true |"},
      {"TFloatAnimation", "| `PropertyName` | string | \"\" |"},
      {"TForm", "| `Position` | enumeration [TFormPosition](#tformposition) | DefaultPosOnly |"},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(std::string(r.cls) + " " + r.row);
    EXPECT_NE(Section(r.cls).find(r.row), std::string::npos);
  }
  // Types have headings of level three, which Section does not find, so the whole text is
  // searched.
  EXPECT_NE(text_->find("### TAlignLayout\n\n`None`, `Top`, `Left`, `Right`, `Bottom`, `Client`"),
            std::string::npos);
  EXPECT_NE(text_->find("### TGradientPoint\n"), std::string::npos);
}

}  // namespace
