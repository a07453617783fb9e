#pragma once

// A stretch of a file built for an instruction set that the dispatch checks for at run time:
//   VANTEO_TARGET_REGION_BEGIN("avx2") ... VANTEO_TARGET_REGION_END
// Every function declared inside is built for the set. An inline function from a header would
// be too, and the linker may keep that copy for callers that run without the set; so a region
// starts after the standard headers, and what it includes defines functions in unnamed
// namespaces only. The kernels carry their sets this way, not in compiler flags, for the same
// reason.
// Macros, as only they can place a pragma.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define VANTEO_PRAGMA(...) _Pragma(#__VA_ARGS__)
#if defined(__clang__)
#define VANTEO_TARGET_REGION_BEGIN(features) \
    VANTEO_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define VANTEO_TARGET_REGION_END _Pragma("clang attribute pop")
#else
#define VANTEO_TARGET_REGION_BEGIN(features) \
    _Pragma("GCC push_options") VANTEO_PRAGMA(GCC target(features))
#define VANTEO_TARGET_REGION_END _Pragma("GCC pop_options")
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)
