// How the library chooses processor-specific code: the whole library is compiled for one
// processor level per build (the CMake option VUM_PROCESSOR_LEVEL gives -march), libvum is built
// once more for each higher level into glibc-hwcaps/<level>/, and the dynamic loader loads the
// highest the processor runs. Code that must differ by level asks these macros, set from the
// compiler's own, so that every function of one build is compiled for the same instructions.
#pragma once

// x86-64-v3 and above: 256-bit vectors with fused multiply-add.
#if defined(__AVX2__) && defined(__FMA__)
#define VUM_HAVE_AVX2 1
#else
#define VUM_HAVE_AVX2 0
#endif

// x86-64-v4: 512-bit vectors and 32 vector registers.
#if defined(__AVX512F__)
#define VUM_HAVE_AVX512 1
#else
#define VUM_HAVE_AVX512 0
#endif
