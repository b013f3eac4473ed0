#pragma once
// Pixels in 256-bit registers, on x86-64 processors that have them (AVX2): the same as PixelLanes
// twice over, each half of a register holding two pixels. Code that uses them is compiled for
// them whatever the rest is compiled for, carries BRINDLOW_WIDE_CODE (lambdas, which would not,
// stay out of it), and runs only where HasWideVectors.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(BRINDLOW_PORTABLE)
#define BRINDLOW_WIDE 1
#define BRINDLOW_WIDE_CODE __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace ui::render {

#if BRINDLOW_WIDE

inline bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

namespace wide {

// lanes::Times in each half.
BRINDLOW_WIDE_CODE inline __m256i Times(__m256i a, __m256i b) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

}  // namespace wide

#else

inline bool HasWideVectors() {
  return false;
}

#endif

}  // namespace ui::render
