// kvtest: the functions the tests of external DLL calls call. Exported undecorated, so
// that programs name them as written here.
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#define KV_EXPORT extern "C" __declspec(dllexport)
#define KV_STDCALL __stdcall
#define KV_CDECL __cdecl
#else
#define KV_EXPORT extern "C" __attribute__((visibility("default")))
#define KV_STDCALL
#define KV_CDECL
#endif

// The callee removes its two arguments.
KV_EXPORT int32_t KV_STDCALL AddStd(int32_t a, int32_t b) { return a + b; }

// The caller removes them.
KV_EXPORT int32_t KV_CDECL AddC(int32_t a, int32_t b) { return a + b; }

KV_EXPORT int32_t KV_STDCALL Seven() { return 7; }

// The sum of i times argument i: shows that every argument arrived in its place.
KV_EXPORT int32_t KV_STDCALL Weighted12(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                                        int32_t a7, int32_t a8, int32_t a9, int32_t a10, int32_t a11, int32_t a12) {
  return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10 + 11 * a11 + 12 * a12;
}

// Writes "ABCDE" (at most n bytes of it) and returns how many.
KV_EXPORT int32_t KV_STDCALL Fill(char* into, int32_t n) {
  const int32_t count = n < 5 ? n : 5;
  if (count > 0) std::memcpy(into, "ABCDE", static_cast<size_t>(count));
  return count;
}

// Counts its calls since the DLL was loaded.
KV_EXPORT int32_t KV_STDCALL Counter() {
  static int32_t calls = 0;
  return ++calls;
}
