// The Windows face: the program's own font file out of its resources, registered for this process
// and read through GDI, and what it refuses. Its glyphs against the Linux build's are in
// UiFontGlyphsTest.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/text/UiFont.h"
#include "ui/text/win32/FontResource.h"
#include "ui/text/win32/GdiFontFace.h"

namespace ui::text {
namespace {

constexpr const wchar_t* kResource = L"BRINDLOW_UI_FONT";

std::span<const std::uint8_t> ProgramFont() {
  return FindFontResource(GetModuleHandleW(nullptr), kResource);
}

// What `make` throws, as text; a failure of the test when it throws nothing.
std::string MessageOf(const std::function<void()>& make) {
  try {
    make();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

bool PathsEqual(const TPath& a, const TPath& b) {
  return std::equal(a.Verbs().begin(), a.Verbs().end(), b.Verbs().begin(), b.Verbs().end()) &&
         std::equal(a.Points().begin(), a.Points().end(), b.Points().begin(), b.Points().end());
}

TEST(GdiFontFaceTest, TheUiFontIsTheProgramsOwnFile) {
  const std::span<const std::uint8_t> file = ProgramFont();
  ASSERT_GE(file.size(), 12u);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 4),
            (std::vector<std::uint8_t>{0, 1, 0, 0}))
      << "a TrueType file";
  // The face checks that GDI reads the very bytes it registered, not a font of the same name
  // that the system has (Wine maps every family to its own DejaVu Sans).
  const auto* face = dynamic_cast<const TGdiFontFace*>(&UiFont().Face());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Family(), "DejaVu Sans");
  EXPECT_EQ(&UiFont(), &UiFont());
}

TEST(GdiFontFaceTest, AModuleWithoutTheResourceSaysWhichItLacks) {
  const std::string message =
      MessageOf([] { FindFontResource(GetModuleHandleW(L"kernel32.dll"), kResource); });
  EXPECT_NE(message.find("the font resource BRINDLOW_UI_FONT (RCDATA) of "), std::string::npos)
      << message;
  EXPECT_NE(message.find("kernel32.dll is missing"), std::string::npos) << message;
}

TEST(GdiFontFaceTest, RefusesWhatIsNoFontAndFamiliesTheFileDoesNotHold) {
  const std::span<const std::uint8_t> file = ProgramFont();
  const std::string text = "These are not the glyphs you are looking for.";
  const std::span<const std::uint8_t> notes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  struct TCase {
    const char* name;
    std::span<const std::uint8_t> bytes;
    std::string family, message;
  };
  const TCase cases[] = {
      {"text", notes, "DejaVu Sans", "the system does not take its file as a font"},
      {"no bytes", {}, "DejaVu Sans", "its file has no bytes"},
      {"the first kilobyte of the font", file.first(1024), "DejaVu Sans",
       "the system does not take its file as a font"},
      // GDI offers some font for any name; only the family registered will do.
      {"a family the file does not hold", file, "Brindlow No Such Family", "in its place"},
      {"a name GDI cannot take", file, std::string(40, 'x'), "family names of 1 to 31"},
      {"an empty name", file, "", "family names of 1 to 31"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = MessageOf([&] { TGdiFontFace face(c.bytes, c.family); });
    EXPECT_NE(message.find("cannot open font \"" + c.family + "\": "), std::string::npos)
        << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(GdiFontFaceTest, GlyphsBeyondTheFaceAreRefusedNotWrappedAround) {
  const TGdiFontFace face(ProgramFont(), "DejaVu Sans");
  // DejaVu Sans has 6253 glyphs; GDI itself would read 65536 + 37 as glyph 37, the letter B.
  for (const std::uint32_t glyph : {6253u, 65536u + 37u}) {
    SCOPED_TRACE(glyph);
    for (const auto& read : {std::function<void()>([&] { face.Advance(glyph); }),
                             std::function<void()>([&] { face.Outline(glyph); })}) {
      const std::string message = MessageOf(read);
      EXPECT_NE(message.find("glyph " + std::to_string(glyph) + " of font \"DejaVu Sans\""),
                std::string::npos)
          << message;
      EXPECT_NE(message.find("it has 6253 glyphs"), std::string::npos) << message;
    }
  }
  EXPECT_FALSE(face.Outline(6252).IsEmpty()) << "the last glyph is there";
}

// Each face registers the file and lets it go on its own: a face that goes does not take the font
// from under another, nor from under the UI font.
TEST(GdiFontFaceTest, FacesOfTheSameFileAreIndependent) {
  const TFont& ui = UiFont();
  const std::uint32_t b = ui.Face().GlyphIndex(U'B');
  auto first = std::make_unique<TGdiFontFace>(ProgramFont(), "DejaVu Sans");
  const TGdiFontFace second(ProgramFont(), "DejaVu Sans");
  EXPECT_TRUE(PathsEqual(first->Outline(b), ui.Face().Outline(b)));
  first.reset();
  EXPECT_TRUE(PathsEqual(second.Outline(b), ui.Face().Outline(b)));
  EXPECT_EQ(second.Advance(b), ui.Face().Advance(b));
  const TGdiFontFace third(ProgramFont(), "DejaVu Sans");
  EXPECT_TRUE(PathsEqual(third.Outline(b), ui.Face().Outline(b)));
}

}  // namespace
}  // namespace ui::text
