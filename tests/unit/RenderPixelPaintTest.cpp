// The fast renderer's pixel loops give, pixel for pixel, what compositing each pixel on its own
// gives, in every form this build compiles (vector/Pick.h) and through the dispatch over them: runs
// of every length from every start (the vectorised blocks and the tail), every value a destination
// channel can hold, clear, translucent and opaque colours, and groups of up to four pixels with a
// coverage each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "ui/render/PixelFormula.h"
#include "ui/render/PixelRuns.h"
#include "ui/render/vector/Pick.h"

namespace ui::render {
namespace {

// Premultiplied ARGB whose channels walk through all 256 values, each at its own pace.
std::vector<std::uint32_t> Destination(int count, int seed) {
  std::vector<std::uint32_t> pixels(std::size_t(count) + 16);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t k = std::uint32_t(i) * 7 + std::uint32_t(seed) * 13;
    const std::uint32_t a = (k * 5 + 3) & 255;
    auto channel = [a](std::uint32_t v) { return a == 0 ? 0 : v % (a + 1); };
    pixels[i] = a << 24 | channel(k * 11) << 16 | channel(k * 3 + 1) << 8 | channel(k * 17 + 2);
  }
  return pixels;
}

// The forms of the run loops that this build compiles and this processor runs, and the dispatch
// over them that the renderer calls. Where the processor has no AVX2, its forms go untested here.
struct TRunForm {
  const char* name;
  void (*fill)(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel);
  void (*over)(std::uint32_t* pixels, int count, std::uint32_t color);
};

std::vector<TRunForm> RunForms() {
  std::vector<TRunForm> forms = {{"dispatched", FillRun, OverRun},
                                 {"scalar", scalar::FillRun, scalar::OverRun}};
#if BRINDLOW_SSE2
  forms.push_back({"SSE2", sse2::FillRun, sse2::OverRun});
#endif
#if BRINDLOW_AVX2
  if (HasExtended()) forms.push_back({"AVX2", avx2::FillRun, avx2::OverRun});
#endif
  return forms;
}

TEST(RenderPixelPaintTest, RunsChangeTheirPixelsAloneAsThePixelFormulaDoes) {
  const std::uint32_t colors[] = {
      0x00000000u,  // clear: nothing changes
      0x80402010u,  // translucent
      0x01010101u,  // almost clear
      0xFE7F3F00u,  // almost opaque
      0xFFFF00FFu,  // opaque
      0xC0C0C0C0u,  // every channel at the alpha
  };
  for (const TRunForm& form : RunForms()) {
    SCOPED_TRACE(form.name);
    for (int count = 0; count <= 40; ++count) {
      for (int start = 0; start < 3; ++start) {
        for (const std::uint32_t color : colors) {
          std::vector<std::uint32_t> run = Destination(count, start + count);
          std::vector<std::uint32_t> expected = run;
          for (int i = 0; i < count; ++i)
            expected[std::size_t(start + i)] = OverPixel(color, expected[std::size_t(start + i)]);
          form.over(run.data() + start, count, color);
          ASSERT_EQ(run, expected) << std::hex << "over, colour " << color << std::dec << ", "
                                   << count << " pixels from " << start;
        }
        std::vector<std::uint32_t> run = Destination(count, start);
        std::vector<std::uint32_t> expected = run;
        std::fill_n(expected.begin() + start, count, 0x80FF4020u);
        form.fill(reinterpret_cast<std::uint8_t*>(run.data() + start), std::size_t(count),
                  0x80FF4020u);
        ASSERT_EQ(run, expected) << "fill, " << count << " pixels from " << start;
      }
    }
  }
}

// One colour over pixels with a coverage each, in every form: every pixel as the pixel formula
// lays it, whatever the count (the eight-pixel groups and the rest), the coverages that are read
// past the count playing no part.
TEST(RenderPixelPaintTest, MasksLayTheirColourAsThePixelFormulaDoes) {
  using TOverMask = void (*)(std::uint32_t*, int, std::uint32_t, const std::uint8_t*);
  std::vector<std::pair<const char*, TOverMask>> forms = {{"dispatched", OverMask},
                                                          {"scalar", scalar::OverMask}};
#if BRINDLOW_SSE2
  forms.push_back({"SSE2", sse2::OverMask});
#endif
#if BRINDLOW_AVX2
  if (HasExtended()) forms.push_back({"AVX2", avx2::OverMask});
#endif
  const std::uint32_t colors[] = {0x00000000u, 0x80402010u, 0xFE7F3F00u, 0xFFFF00FFu, 0xC0C0C0C0u};
  // Coverages of none, all and between, and past the last pixel ones that would show.
  std::vector<std::uint8_t> coverage(48);
  for (std::size_t i = 0; i < coverage.size(); ++i)
    coverage[i] = std::uint8_t(i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : (i * 37 + 11) % 256);
  for (const auto& [name, over] : forms) {
    SCOPED_TRACE(name);
    for (int count = 0; count <= 40; ++count) {
      for (int start = 0; start < 3; ++start) {
        for (const std::uint32_t color : colors) {
          std::vector<std::uint32_t> run = Destination(count, start + count + 4);
          std::vector<std::uint32_t> expected = run;
          for (int i = 0; i < count; ++i)
            expected[std::size_t(start + i)] =
                OverPixel(MulPixel(color, coverage[std::size_t(start + i)]),
                          expected[std::size_t(start + i)]);
          over(run.data() + start, count, color, coverage.data() + start);
          ASSERT_EQ(run, expected) << std::hex << "colour " << color << std::dec << ", " << count
                                   << " pixels from " << start;
        }
      }
    }
  }
}

TEST(RenderPixelPaintTest, OverRunCoversEveryDestinationChannelValue) {
  // 256 pixels whose blue channel takes every value under an opaque alpha, and the same with
  // every alpha: the block arithmetic's rounding must agree with the pixel's everywhere.
  std::vector<std::uint32_t> pixels(512);
  for (std::uint32_t v = 0; v < 256; ++v) {
    pixels[v] = 0xFF000000u | v;
    pixels[256 + v] = v << 24 | v << 16 | (v / 2) << 8 | (v / 3);
  }
  for (std::uint32_t alpha : {1u, 127u, 128u, 200u, 254u}) {
    const std::uint32_t color = alpha << 24 | (alpha / 2) << 16 | (alpha / 4) << 8 | alpha;
    std::vector<std::uint32_t> expected = pixels;
    for (std::uint32_t& p : expected) p = OverPixel(color, p);
    for (const TRunForm& form : RunForms()) {
      std::vector<std::uint32_t> run = pixels;
      form.over(run.data(), int(run.size()), color);
      EXPECT_EQ(run, expected) << "alpha " << alpha << ", " << form.name;
    }
  }
}

// Each form of the groups of four pixels lays one to four pixels over exactly as the pixel formula
// does, with one colour, a colour each, or a linear or radial gradient's colours, one layer or
// two, and leaves the pixels after them alone.
template <class TFourPixelsUnderTest>
void ExpectFourPixelsArePixelFormula(const char* name) {
  std::mt19937 random(7);
  auto byte = [&] { return std::uint32_t(random() % 256); };
  auto premultiplied = [&] {
    const std::uint32_t a = byte();
    auto channel = [&] { return a == 0 ? 0 : byte() % (a + 1); };
    return a << 24 | channel() << 16 | channel() << 8 | channel();
  };
  constexpr float kLast = 1023;
  std::vector<std::uint32_t> ramp(1024);
  for (std::uint32_t& c : ramp) c = premultiplied();
  for (int round = 0; round < 2000; ++round) {
    const int count = 1 + round % 4;
    std::uint32_t pixels[5], colors[4];
    std::uint8_t coverage[4];
    for (std::uint32_t& p : pixels) p = premultiplied();
    for (int i = 0; i < 4; ++i) {
      colors[i] = premultiplied();
      // The ends of the range as often as the rest.
      const std::uint32_t c = byte();
      coverage[i] = std::uint8_t(c < 40 ? 0 : c > 215 ? 255 : c);
    }
    std::uint32_t one[5], each[5], ramped[5], radial[5], twice[5];
    std::copy(pixels, pixels + 5, one);
    std::copy(pixels, pixels + 5, each);
    std::copy(pixels, pixels + 5, ramped);
    std::copy(pixels, pixels + 5, radial);
    using TL = TFourPixelsUnderTest;
    TL::Over(one, count, TL::Solid(colors[0]), coverage);
    TL::Over(each, count, TL::Each(colors), coverage);
    // A gradient's steps, running off either end of the ramp now and then.
    const float u = float(int(random() % 1400) - 200) + float(random() % 1000) / 1000;
    const float du = (float(random() % 2001) - 1000) / 300;
    const float first = float(4 * (random() % 3));
    TL::Over(ramped, count, TL::Ramp(ramp.data(), kLast, u, du, first), coverage);
    // A radial gradient's point, from inside its circle to well beyond it.
    const float rx = float(int(random() % 3000) - 1500) / 2,
                ry = float(int(random() % 3000) - 1500) / 2;
    const float rdx = (float(random() % 2001) - 1000) / 100,
                rdy = (float(random() % 2001) - 1000) / 100;
    TL::Over(radial, count, TL::Radial(ramp.data(), kLast, rx, ry, rdx, rdy, first), coverage);
    // A gradient under a colour each, over pixels that need not be premultiplied.
    std::uint32_t any[5];
    for (std::uint32_t& p : any) p = byte() << 24 | byte() << 16 | byte() << 8 | byte();
    std::copy(any, any + 5, twice);
    const std::uint8_t overCoverage[4] = {coverage[3], coverage[0], coverage[2], coverage[1]};
    TL::OverTwice(twice, count, TL::Ramp(ramp.data(), kLast, u, du, first), coverage,
                  TL::Each(colors), overCoverage);
    for (int i = 0; i < 5; ++i) {
      const bool laid = i < count;
      ASSERT_EQ(one[i], laid ? OverPixel(MulPixel(colors[0], coverage[i]), pixels[i]) : pixels[i])
          << name << ", one colour, pixel " << i << " of " << count;
      ASSERT_EQ(each[i], laid ? OverPixel(MulPixel(colors[i], coverage[i]), pixels[i]) : pixels[i])
          << name << ", a colour each, pixel " << i << " of " << count;
      const std::uint32_t step =
          ramp[std::size_t(std::clamp(u + du * (first + float(i)), 0.0f, kLast))];
      ASSERT_EQ(ramped[i], laid ? OverPixel(MulPixel(step, coverage[i]), pixels[i]) : pixels[i])
          << name << ", a gradient's steps, pixel " << i << " of " << count;
      const float at = first + float(i), px = rx + rdx * at, py = ry + rdy * at;
      const std::uint32_t ring =
          ramp[std::size_t(std::clamp(std::sqrt(px * px + py * py) + 0.5f, 0.0f, kLast))];
      ASSERT_EQ(radial[i], laid ? OverPixel(MulPixel(ring, coverage[i]), pixels[i]) : pixels[i])
          << name << ", a radial gradient's steps, pixel " << i << " of " << count;
      // One Over after the other, each channel held to a byte (which a premultiplied colour over
      // any byte never exceeds).
      auto over = [](std::uint32_t color, std::uint32_t c, std::uint32_t pixel) {
        std::uint32_t out = 0;
        const std::uint32_t source = MulPixel(color, c), keep = 255 - (source >> 24);
        for (int shift = 0; shift < 32; shift += 8) {
          const std::uint32_t t = ((pixel >> shift) & 255) * keep + 128;
          out |= std::min(255u, ((source >> shift) & 255) + ((t + (t >> 8)) >> 8)) << shift;
        }
        return out;
      };
      ASSERT_EQ(twice[i],
                laid ? over(colors[i], overCoverage[i], over(step, coverage[i], any[i])) : any[i])
          << name << ", twice, pixel " << i << " of " << count;
    }
  }
}

TEST(RenderPixelPaintTest, FourPixelsAreThePixelFormula) {
  ExpectFourPixelsArePixelFormula<scalar::TFourPixels>("scalar");
#if BRINDLOW_SSE2
  ExpectFourPixelsArePixelFormula<sse2::TFourPixels>("SSE2");
#endif
}

}  // namespace
}  // namespace ui::render
