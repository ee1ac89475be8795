// Functions of the system DLLs that most programs never call: the file dialogs
// (comdlg32), the folder browser, shell commands and icons from files (shell32, ole32),
// sound (winmm). As imports these DLLs, and what they pull in (comctl32, shlwapi,
// winspool, combase, msacm32, ...), were loaded and initialised at every start, about
// 30 ms of it under Wine. Called through KV_LATE_BOUND instead, a DLL is loaded on the
// first call of one of its functions, and each call site looks its function up once:
//
//   KV_LATE_BOUND(kComDlg32, GetOpenFileNameA)(&ofn)
//
// These DLLs must not be linked: a direct call would make them imports again.
#pragma once
#include <windows.h>

namespace kv::sys {

inline constexpr char kComDlg32[] = "comdlg32.dll";
inline constexpr char kShell32[] = "shell32.dll";
inline constexpr char kOle32[] = "ole32.dll";
inline constexpr char kWinMm[] = "winmm.dll";

// The function `name` of the DLL `dll` in the system directory, which is loaded first when
// it is not yet. A system DLL or function that is missing ends the process with a
// message, as the loader would have refused to start it.
FARPROC LateBoundFunction(const char* dll, const char* name);

template <typename Function>
Function* LateBound(const char* dll, const char* name) {
  // Through void (*)(), the function pointer type that converts to any other unremarked.
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(LateBoundFunction(dll, name)));
}

}  // namespace kv::sys

// The function of the system's declaration `function`, found on the first call at this place.
#define KV_LATE_BOUND(dll, function)                                                          \
  ([] {                                                                                       \
    static decltype(&function) const found = ::kv::sys::LateBound<decltype(function)>(dll, #function); \
    return found;                                                                             \
  }())
