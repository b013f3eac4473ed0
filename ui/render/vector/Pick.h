#pragma once
// Whether the render code uses vector registers: SSE2 wherever the compiler targets it (every
// x86-64 processor), and AVX2 besides where the processor has it (WideLanes.h). A build with
// BRINDLOW_PORTABLE takes the plain C++ forms alone, as on a processor with neither; `make test`
// builds and tests it that way too, so that those forms never run for the first time elsewhere.

#if defined(__SSE2__) && !defined(BRINDLOW_PORTABLE)
#define BRINDLOW_SSE2 1
#else
#define BRINDLOW_SSE2 0
#endif
