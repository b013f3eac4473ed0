// The form description of the main window, compiled in-process from its text.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/base/Resources.h"
#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"
#include "ui/stream/TextWriter.h"

namespace ui::stream {
namespace {

// Takes the form's text through the text reader, the binary writer and the binary reader, and
// checks the outcome at each stage: the listing of the tree, the bits of its fractions, the way
// back to text and the behaviour on a stream cut short. The tests share no state, because each
// compiles the text again. The last two compare that result, or the embedded form, with the file
// the build wrote. Files are read in binary mode so that line ends survive byte comparisons; one
// that cannot be opened records a failure and yields an empty string.
std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Nothing is cached or caught here: each caller gets a vector of its own, and an error in the text
// ends the calling test.
std::vector<std::uint8_t> CompiledForm() {
  return BinaryWriter::Write(TextReader::Read(ReadText(FORM_TEXT_PATH)));
}

// The prefix names the stored encoding, so two values that are equal as numbers still differ when
// encoded differently: 480 as a 16-bit integer gives "int16 480", as a floating value "ext 480".
std::string Describe(const FormValue& v) {
  switch (v.Kind()) {
    case ValueKind::Int8:
      return "int8 " + std::to_string(v.AsInteger());
    case ValueKind::Int16:
      return "int16 " + std::to_string(v.AsInteger());
    case ValueKind::Int32:
      return "int32 " + std::to_string(v.AsInteger());
    // Seventeen significant digits tell any two doubles apart, so a value that was rounded to
    // float shows it (0.60000002384185791, not 0.6), while %g drops trailing zeros and leaves 640
    // as "ext 640".
    case ValueKind::Extended: {
      char text[64];
      std::snprintf(text, sizeof text, "ext %.17g", v.AsDouble());
      return text;
    }
    case ValueKind::String:
      return "string " + v.AsString();
    case ValueKind::Ident:
      return "ident " + v.AsIdent();
    case ValueKind::False:
      return "false";
    case ValueKind::True:
      return "true";
    // Each element brings its own leading space, so an empty set is just "set" and one element
    // gives "set Desktop".
    case ValueKind::Set: {
      std::string text = "set";
      for (const std::string& element : v.AsSet()) text += " " + element;
      return text;
    }
    // The values inside an item come from a recursive call, so nested collections work too. An
    // item without properties gives "items { }".
    case ValueKind::Collection: {
      std::string text = "items";
      for (const FormItem& item : v.Items()) {
        text += " {";
        for (const FormProperty& p : item.properties)
          text += " " + p.name + "=" + Describe(p.value);
        text += " }";
      }
      return text;
    }
  }
  // A kind that no case handles ends here and shows up as "?" in the comparison; without this line
  // control would run off the end of the function.
  return "?";
}

// Lists a node, then its properties, then its children, depth first and in stored order, so a
// changed order fails the comparison as well. The root has no parent and gets no slash: "Form1",
// then "Form1/Layout1", then "Form1/Layout1/Button".
void Flatten(const FormNode& node, const std::string& parent, std::vector<std::string>& out) {
  const std::string path = parent.empty() ? node.name : parent + "/" + node.name;
  out.push_back(path + ": " + node.className);
  for (const FormProperty& p : node.properties)
    out.push_back("  " + p.name + " = " + Describe(p.value));
  for (const FormNode& child : node.children) Flatten(child, path, out);
}

TEST(StreamFormTest, HoldsExactlyTheStoredComponentsPropertiesAndEncodings) {
  const FormNode form = BinaryReader::Read(CompiledForm());
  std::vector<std::string> actual;
  Flatten(form, "", actual);
  // The listing is compared entry by entry, so a missing, additional or moved line fails. The
  // gradient points are two adjacent literals that join into one entry; a comma between them would
  // make two.
  const std::vector<std::string> expected = {
      "Form1: TForm1",
      "  Left = int8 0",
      "  Top = int8 0",
      "  Caption = string Brindlow",
      "  ClientHeight = int16 480",
      "  ClientWidth = int16 640",
      "  FormFactor.Width = int16 320",
      "  FormFactor.Height = int16 480",
      "  FormFactor.Devices = set Desktop",
      "  DesignerMasterStyle = int8 0",
      "Form1/Layout1: TLayout",
      "  Align = ident Top",
      "  Size.Width = ext 640",
      "  Size.Height = ext 50",
      "  Size.PlatformDefault = false",
      "  TabOrder = int8 0",
      "Form1/Layout1/Button: TButton",
      "  Align = ident Left",
      "  Margins.Left = ext 5",
      "  Margins.Top = ext 5",
      "  Margins.Bottom = ext 5",
      "  Position.X = ext 5",
      "  Position.Y = ext 5",
      "  Size.Width = ext 80",
      "  Size.Height = ext 40",
      "  Size.PlatformDefault = false",
      "  TabOrder = int8 0",
      "  Text = string Button",
      "  TextSettings.Trimming = ident None",
      "Form1/Rectangle1: TRectangle",
      "  Fill.Kind = ident Gradient",
      "  Fill.Gradient.Points = items { Color=ident xFF082EE7 Offset=ext 0 } "
      "{ Color=ident xFF06BA39 Offset=ext 1 }",
      "  Fill.Gradient.StartPosition.X = ext 0.5",
      "  Fill.Gradient.StopPosition.X = ext 0.49999997019767761",
      "  Position.X = ext 112",
      "  Position.Y = ext 160",
      "  Size.Width = ext 129",
      "  Size.Height = ext 50",
      "  Size.PlatformDefault = false",
      "  Stroke.Kind = ident Gradient",
      "  Stroke.Gradient.Points = items { Color=ident xFFE40505 Offset=ext 0 } "
      "{ Color=ident xFFFBF836 Offset=ext 1 }",
      "  Stroke.Gradient.StartPosition.X = ext 1",
      "  Stroke.Thickness = ext 2",
      "Form1/Rectangle1/aniRotationOnMouseOver: TFloatAnimation",
      "  Duration = ext 2",
      "  PropertyName = string RotationAngle",
      "  StartValue = ext 90",
      "  StopValue = ext 0",
      "  TriggerInverse = string IsMouseOver=true",
      "Form1/Rectangle1/aniRotationOnMouseLeave: TFloatAnimation",
      "  Duration = ext 2",
      "  PropertyName = string RotationAngle",
      "  StartValue = ext 0",
      "  StopValue = ext 90",
      "  TriggerInverse = string IsMouseOver=false",
      "Form1/Circle1: TCircle",
      "  Fill.Color = ident claBlue",
      "  Position.X = ext 8",
      "  Position.Y = ext 64",
      "  Size.Width = ext 137",
      "  Size.Height = ext 129",
      "  Size.PlatformDefault = false",
      "  OnMouseEnter = ident Circle1MouseEnter",
      "  OnMouseLeave = ident Circle1MouseLeave",
      "Form1/Rectangle2: TRectangle",
      "  Fill.Color = ident xFFF50202",
      "  Opacity = ext 0.60000002384185791",
      "  Position.X = ext 184",
      "  Position.Y = ext 184",
      "  Size.Width = ext 97",
      "  Size.Height = ext 81",
      "  Size.PlatformDefault = false",
      "  Stroke.Color = ident claRed",
      "  Stroke.Thickness = ext 2",
      "  OnMouseEnter = ident Rectangle2MouseEnter",
      "  OnMouseLeave = ident Rectangle2MouseLeave",
  };
  EXPECT_EQ(actual, expected);
}

TEST(StreamFormTest, StoredFractionsReadAsTheirExactFloats) {
  const FormNode form = BinaryReader::Read(CompiledForm());
  const FormNode* rectangle1 = form.FindChild("Rectangle1");
  const FormNode* rectangle2 = form.FindChild("Rectangle2");
  ASSERT_NE(rectangle1, nullptr);
  ASSERT_NE(rectangle2, nullptr);
  const float stop = rectangle1->FindProperty("Fill.Gradient.StopPosition.X")->value.AsFloat();
  const float opacity = rectangle2->FindProperty("Opacity")->value.AsFloat();
  // Comparing bits leaves no room for decimal rounding. 0x3EFFFFFF is the float just below 0.5
  // (0x3F000000), listed above as 0.49999997019767761; 0x3F19999A is the float nearest to 0.6.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(stop), 0x3EFFFFFFu);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(opacity), 0x3F19999Au);
}

TEST(StreamFormTest, TextFileIsInCanonicalForm) {
  const std::string text = ReadText(FORM_TEXT_PATH);
  // The text goes to bytes, to a tree and back to text. A file that still describes the same form
  // but differs in layout from what the writer produces fails here.
  EXPECT_EQ(TextWriter::Write(BinaryReader::Read(CompiledForm())), text);
}

// Each prefix is copied into its own allocation of exactly that size, so that under
// AddressSanitizer any read past its end is caught.
TEST(StreamFormTest, EveryTruncatedPrefixFailsCleanly) {
  const std::vector<std::uint8_t> form = CompiledForm();
  // Without a stream of real length the loop below would run few times or not at all and pass
  // without showing anything.
  ASSERT_GT(form.size(), 100u);
  // Stops one byte short of the whole stream, since the full length must succeed and is checked
  // after the loop.
  for (std::size_t length = 0; length < form.size(); ++length) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> prefix(form.begin(),
                                           form.begin() + static_cast<std::ptrdiff_t>(length));
    try {
      BinaryReader::Read(prefix);
      ADD_FAILURE() << "no error";
    } catch (const StreamError& error) {
      // The error has to say that the bytes ran out, not that some value was misread, and its
      // offset may not lie beyond the prefix. An exception of another type is not caught here and
      // fails the test.
      EXPECT_NE(error.Detail().find("end of the stream"), std::string::npos) << error.what();
      EXPECT_LE(error.Offset(), length);
    }
  }
  // The whole stream reads and writes back to the same bytes, which ties the failures above to the
  // cut alone.
  EXPECT_EQ(BinaryWriter::Write(BinaryReader::Read(form)), form);
}

// The build compiles the same text with formc; both must agree.
TEST(StreamFormTest, BuildCompiledFormMatches) {
  // Stops with the path when the build's file is absent, before an empty string is compared with
  // the compiled bytes.
  ASSERT_TRUE(std::filesystem::exists(FORM_BIN_PATH)) << FORM_BIN_PATH;
  const std::string built = ReadText(FORM_BIN_PATH);
  const std::vector<std::uint8_t> compiled = CompiledForm();
  // The file was read as char, which may be signed; the conversion to uint8_t makes both sides the
  // same byte values.
  EXPECT_EQ(std::vector<std::uint8_t>(built.begin(), built.end()), compiled);
}

// What the program finds under the form's name (a registered array, or on Windows the RCDATA
// resource of the executable) is, byte for byte, the stream the build compiled.
TEST(StreamFormTest, TheEmbeddedFormIsTheCompiledStream) {
  const std::string built = ReadText(FORM_BIN_PATH);
  const std::span<const std::uint8_t> embedded = FindResource("TFORM1");
  // A span has no equality operator, so both sides are copied into vectors.
  EXPECT_EQ(std::vector<std::uint8_t>(embedded.begin(), embedded.end()),
            std::vector<std::uint8_t>(built.begin(), built.end()));
  // An unknown name gives an empty span, which shows that the lookup above went by the name.
  EXPECT_TRUE(FindResource("TFORM2").empty());
}

}  // namespace
}  // namespace ui::stream
