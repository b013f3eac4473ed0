#pragma once
// Which forms of the renderer's vector code this build takes, and the one place that asks what
// the compiler targets. Every build compiles the plain C++ forms (Scalar.h), which the tests hold
// the others to. Where the compiler targets SSE2 (every x86-64 processor) the baseline forms are
// the SSE2 ones (Sse2.h), else the plain ones; a build with BRINDLOW_PORTABLE takes the plain ones
// alone, as a processor without SSE2 would, so that they never run for the first time elsewhere.
// The run loops have AVX2 forms besides (Avx2.h), compiled on x86-64 with GCC or Clang and taken
// where the processor has AVX2.

#include "ui/render/vector/Scalar.h"

#if defined(__SSE2__) && !defined(BRINDLOW_PORTABLE)
#define BRINDLOW_SSE2 1
#include "ui/render/vector/Sse2.h"
#else
#define BRINDLOW_SSE2 0
#endif

#if BRINDLOW_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BRINDLOW_AVX2 1
#include "ui/render/vector/Avx2.h"
#else
#define BRINDLOW_AVX2 0
#endif

namespace ui::render {

// The forms every processor this build is for runs.
#if BRINDLOW_SSE2
namespace baseline = sse2;
#else
namespace baseline = scalar;
#endif

// The run loops for processors with more than the baseline, where HasExtended(): the AVX2 ones
// where this build has them, else the baseline's again.
#if BRINDLOW_AVX2
namespace extended = avx2;
inline bool HasExtended() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
namespace extended = baseline;
constexpr bool HasExtended() {
  return false;
}
#endif

// The rasterizer's four floats of a strip, and up to four pixels laid over with a coverage each.
using TQuad = baseline::TQuad;
using TFourPixels = baseline::TFourPixels;

}  // namespace ui::render
