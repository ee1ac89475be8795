// Functions that the callers in other files take in, in the native build, whose link-time
// optimisation imports them across files; elsewhere (MinGW, without it) they are ordinary
// functions, which its compiler would otherwise warn it cannot inline.
#pragma once

#if defined(__clang__)
#define KV_INLINE_ACROSS_FILES [[gnu::always_inline]]
#else
#define KV_INLINE_ACROSS_FILES
#endif
