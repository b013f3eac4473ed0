// The same frames everywhere: the main form's states on the way through its animations, painted
// whole at three scale factors, hash to the same values in every build of the program (Linux, the
// plain C++ forms of the vector code, without the reference renderer, Windows), caption included.
// The states are reached as the program reaches them, by hover and 10 ms ticks of the headless
// clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace {

using namespace ui;

// FNV-1a over the pixels' bytes in memory order (premultiplied ARGB32 in native, little-endian
// byte order), row by row, without the padding of the stride.
std::uint64_t HashOf(const TImageView& image) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(image.pixels) +
                      std::size_t(y) * std::size_t(image.stride);
    for (int i = 0; i < image.width * 4; ++i) hash = (hash ^ row[i]) * 0x100000001B3ull;
  }
  return hash;
}

struct TFrame {
  const char* state;
  float scale;
  std::uint64_t hash;
};

// Written once from a Linux build; every build must give the same.
constexpr TFrame kFrames[] = {
    {"rest", 1.0f, 0xB7A6621DB27E033Eull},
    {"rest", 1.5f, 0x5E03805CB70FC573ull},
    {"rest", 2.0f, 0x009D38F52A69C32Full},
    {"circle half grown", 1.0f, 0x01947AE3EABB094Aull},
    {"circle half grown", 1.5f, 0xF0833D41DA2AF691ull},
    {"circle half grown", 2.0f, 0x97F36ADE34286F86ull},
    {"circle grown", 1.0f, 0xAC95A4556A0731D7ull},
    {"circle grown", 1.5f, 0x202A8794FE2890C1ull},
    {"circle grown", 2.0f, 0xC07729720D1B3523ull},
    {"rectangle2 mid-way", 1.0f, 0x6046DCBAB3B5B27Bull},
    {"rectangle2 mid-way", 1.5f, 0x880719566F343E2Cull},
    {"rectangle2 mid-way", 2.0f, 0xA5E0B466E186D4FCull},
    {"rectangle2 highlighted", 1.0f, 0xD946B2EDF6A69CBAull},
    {"rectangle2 highlighted", 1.5f, 0x3E37F9397AA3344Eull},
    {"rectangle2 highlighted", 2.0f, 0x8D0193DEABAEF09Dull},
    {"rectangle2 dimmed", 1.0f, 0x8F24480509343B1Bull},
    {"rectangle2 dimmed", 1.5f, 0x72E119B08BF3A482ull},
    {"rectangle2 dimmed", 2.0f, 0x4E2DF888538CE7CDull},
    {"rectangle1 at 33 degrees", 1.0f, 0xCD1FD3AC139E1B2Dull},
    {"rectangle1 at 33 degrees", 1.5f, 0x076D4D852083187Eull},
    {"rectangle1 at 33 degrees", 2.0f, 0x51843D8D245BC65Cull},
    {"rectangle1 at 90 degrees", 1.0f, 0x08E4A638615E904Eull},
    {"rectangle1 at 90 degrees", 1.5f, 0x6656169BABC1E313ull},
    {"rectangle1 at 90 degrees", 2.0f, 0xCABA6F9D1BDD4300ull},
    {"button hot", 1.0f, 0x116C9C813570426Cull},
    {"button hot", 1.5f, 0x885EB3F9A35A3DAEull},
    {"button hot", 2.0f, 0x8564728D31127F63ull},
};

class SceneFramesTest : public testing_support::ProcessTest {
 protected:
  void SetUp() override {
    form_ = LoadMainForm();
    Window().Paint();
  }
  THeadlessWindow& Window() { return WindowOf(*form_); }
  void MoveTo(float x, float y) { form_->MouseMove({x, y}); }
  // The program's tick: 10 ms at a time.
  void Run(double seconds) {
    for (int i = 0, n = int(seconds * 100 + 0.5); i < n; ++i) platform().AdvanceAndTick(0.01);
  }

  // The whole form at each scale, checked against the table; the window goes back to scale 1.
  void Check(const char* state) {
    SCOPED_TRACE(state);
    for (float scale : {1.0f, 1.5f, 2.0f}) {
      Window().SetScaleFactor(scale);
      Window().Paint();
      const std::uint64_t hash = HashOf(Window().Pixels());
      const TFrame* expected = nullptr;
      for (const TFrame& frame : kFrames)
        if (std::string(frame.state) == state && frame.scale == scale) expected = &frame;
      char line[96];
      std::snprintf(line, sizeof line, "{\"%s\", %.1ff, 0x%016llXull},", state, double(scale),
                    static_cast<unsigned long long>(hash));
      if (!expected) {
        ADD_FAILURE() << "no frame in the table; this build gives\n" << line;
        continue;
      }
      EXPECT_EQ(hash, expected->hash) << "this build gives\n" << line;
    }
    Window().SetScaleFactor(1.0f);
    Window().Paint();
  }

  std::unique_ptr<TForm1> form_;
};

TEST_F(SceneFramesTest, AtRest) {
  Check("rest");
}

TEST_F(SceneFramesTest, TheCircleGrowing) {
  MoveTo(76, 128);
  Run(1.0);
  Check("circle half grown");
  Run(1.1);
  ASSERT_EQ(form_->Circle1->Scale().Point().X, 2.0f);
  Check("circle grown");
}

TEST_F(SceneFramesTest, Rectangle2HighlightedAndDimmed) {
  MoveTo(260, 240);
  Run(0.5);
  Check("rectangle2 mid-way");
  Run(0.6);
  ASSERT_EQ(form_->Rectangle2->Opacity(), 1.0f);
  Check("rectangle2 highlighted");
  MoveTo(500, 400);
  Run(1.1);
  ASSERT_EQ(form_->Rectangle2->Opacity(), 0.5f);
  Check("rectangle2 dimmed");
}

TEST_F(SceneFramesTest, Rectangle1Turning) {
  MoveTo(170, 175);
  // 90 degrees in 2 s: 33 degrees after 0.74 s of ticks (73 ticks and a start).
  Run(0.74);
  const float angle = form_->Rectangle1->RotationAngle();
  ASSERT_GT(angle, 32.0f);
  ASSERT_LT(angle, 34.0f);
  Check("rectangle1 at 33 degrees");
  Run(1.4);
  ASSERT_EQ(form_->Rectangle1->RotationAngle(), 90.0f);
  Check("rectangle1 at 90 degrees");
}

TEST_F(SceneFramesTest, TheButtonHot) {
  MoveTo(45, 25);
  ASSERT_EQ(form_->Hovered(), form_->Button);
  Check("button hot");
}

}  // namespace
