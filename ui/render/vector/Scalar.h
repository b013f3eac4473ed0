#pragma once
// The plain C++ forms of the renderer's vector code: what a build without SSE2 takes (Pick.h), and
// the twins every build compiles and the tests hold the other forms to, bit for bit. Sse2.h and
// Avx2.h have their forms under the same names; the contracts are stated here.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ui/render/PixelFormula.h"

namespace ui::render::scalar {

// Up to four pixels laid over with a coverage each, by one layer or two. TColors holds four
// premultiplied colours, made by Solid (one colour four times), Each (a colour each), Ramp (the
// colours of a gradient's `ramp`, steps 0..last, at the steps u + du * (first + i)) or Radial
// (those at the distance from the origin of the point (x + dx * (first + i), y + dy * (first + i)),
// plus a half, all in steps). Over lays
// colours[i] with coverage[i] (0..255) over pixels[i] for i < count (1 to 4); OverTwice lays a
// second four over the first, pixel by pixel, as two Overs one after the other would, but loads
// and stores the pixels once. The coverages are read four at a time: those past `count` are read
// and play no part.
struct TFourPixels {
  using TColors = std::array<std::uint32_t, 4>;
  static TColors Solid(std::uint32_t color) { return {color, color, color, color}; }
  static TColors Each(const std::uint32_t* colors) {
    return {colors[0], colors[1], colors[2], colors[3]};
  }
  static TColors Ramp(const std::uint32_t* ramp, float last, float u, float du, float first) {
    TColors c;
    for (int i = 0; i < 4; ++i)
      c[std::size_t(i)] = ramp[int(std::clamp(u + du * (first + float(i)), 0.0f, last))];
    return c;
  }
  static TColors Radial(const std::uint32_t* ramp, float last, float x, float y, float dx, float dy,
                        float first) {
    TColors c;
    for (int i = 0; i < 4; ++i) {
      const float at = first + float(i), px = x + dx * at, py = y + dy * at;
      c[std::size_t(i)] = ramp[int(std::clamp(std::sqrt(px * px + py * py) + 0.5f, 0.0f, last))];
    }
    return c;
  }
  static void Over(std::uint32_t* pixels, int count, const TColors& colors,
                   const std::uint8_t* coverage) {
    for (int i = 0; i < count; ++i)
      pixels[i] = OverPixel(MulPixel(colors[std::size_t(i)], coverage[i]), pixels[i]);
  }
  static void OverTwice(std::uint32_t* pixels, int count, const TColors& under,
                        const std::uint8_t* underCoverage, const TColors& over,
                        const std::uint8_t* overCoverage) {
    Over(pixels, count, under, underCoverage);
    Over(pixels, count, over, overCoverage);
  }
};

// Four floats, a lane per row of one of the rasterizer's strips (StripArithmetic.h). Load and
// Store take 16-byte aligned memory. Min and Max take the second operand where the first does not
// compare, as the vector instructions do. Bytes(v) gives each lane's coverage: the magnitude of
// its winding, clamped to 1, as 0..255.
struct TQuad {
  std::array<float, 4> v;

  static TQuad Set(float a) { return {{a, a, a, a}}; }
  // a, a + 1, a + 2, a + 3.
  static TQuad Steps(float a) { return {{a + 0.0f, a + 1.0f, a + 2.0f, a + 3.0f}}; }
  static TQuad Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  void Store(float* p) const { std::memcpy(p, v.data(), sizeof v); }
  float Lane(int i) const { return v[std::size_t(i)]; }
  float First() const { return v[0]; }
  float Last() const { return v[3]; }

  template <class TOp>
  static TQuad Each(const TQuad& a, const TQuad& b, TOp op) {
    TQuad r;
    for (std::size_t i = 0; i < 4; ++i) r.v[i] = op(a.v[i], b.v[i]);
    return r;
  }
  friend TQuad operator+(const TQuad& a, const TQuad& b) {
    return Each(a, b, [](float x, float y) { return x + y; });
  }
  friend TQuad operator-(const TQuad& a, const TQuad& b) {
    return Each(a, b, [](float x, float y) { return x - y; });
  }
  friend TQuad operator*(const TQuad& a, const TQuad& b) {
    return Each(a, b, [](float x, float y) { return x * y; });
  }
  friend TQuad operator/(const TQuad& a, const TQuad& b) {
    return Each(a, b, [](float x, float y) { return x / y; });
  }
  static TQuad Min(const TQuad& a, const TQuad& b) {
    return Each(a, b, [](float x, float y) { return x < y ? x : y; });
  }
  static TQuad Max(const TQuad& a, const TQuad& b) {
    return Each(a, b, [](float x, float y) { return x > y ? x : y; });
  }
  static std::uint8_t Byte(float w) {
    const float m = w < 0 ? -w : w;
    return std::uint8_t((m < 1.0f ? m : 1.0f) * 255.0f + 0.5f);
  }
  static std::array<std::uint8_t, 4> Bytes(const TQuad& a) {
    return {Byte(a.v[0]), Byte(a.v[1]), Byte(a.v[2]), Byte(a.v[3])};
  }
  // The coverages of a tile's pixels, `columns[k]` holding pixel k's four rows: row r goes to the
  // four bytes from rows + r * stride. Returns a bit for each row with some coverage.
  static unsigned TileBytes(const std::array<TQuad, 4>& columns, std::uint8_t* rows,
                            std::size_t stride) {
    unsigned any = 0;
    for (std::size_t r = 0; r < 4; ++r) {
      std::uint8_t* row = rows + r * stride;
      for (std::size_t k = 0; k < 4; ++k) {
        row[k] = Byte(columns[k].v[r]);
        if (row[k]) any |= 1u << r;
      }
    }
    return any;
  }
};

// The run loops behind PixelRuns.h, with its contracts: FillRun sets the `count` pixels at
// `pixels` to `pixel`, OverRun lays `color` over each of `count` pixels as OverPixel does, and
// OverMask lays it over each with its own coverage (0..255) as OverPixel of MulPixel does; the
// coverages are read four at a time, up to three past `count`, which play no part.

inline void OverMask(std::uint32_t* pixels, int count, std::uint32_t color,
                     const std::uint8_t* coverage) {
  for (int i = 0; i < count; ++i) pixels[i] = OverPixel(MulPixel(color, coverage[i]), pixels[i]);
}

inline void FillRun(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel) {
  // Rows of an image start on whole pixels.
  auto* words = reinterpret_cast<std::uint32_t*>(pixels);
  std::fill(words, words + count, pixel);
}

inline void OverRun(std::uint32_t* pixels, int count, std::uint32_t color) {
  // Byte by byte in blocks of eight pixels, which the compiler turns into vector lanes where it
  // can; the pixel-wise tail is the same arithmetic.
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  const std::uint32_t keep = 255 - (color >> 24);
  std::uint8_t pattern[32];
  for (int j = 0; j < 32; j += 4) std::memcpy(pattern + j, &color, 4);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint8_t* block = bytes + 4 * i;
    for (int j = 0; j < 32; ++j) {
      // MulPixel's rounding: for t below 65536, (t + (t >> 8)) >> 8 is (t * 257) >> 16, which
      // the compiler makes a high product.
      const std::uint16_t t = std::uint16_t(block[j] * keep + 128);
      block[j] = std::uint8_t(pattern[j] + ((std::uint32_t(t) * 257) >> 16));
    }
  }
  for (; i < count; ++i) pixels[i] = OverPixel(color, pixels[i]);
}

}  // namespace ui::render::scalar
