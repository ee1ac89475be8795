// Dynamic libraries of the operating system (DLLs, shared objects) and calls of their
// functions with up to 12 integer arguments and one integer result.
#pragma once
#include <cstdint>

namespace kv::sys {

constexpr int kMaxCallArguments = 12;

// One reference more on the library (loading it first); 0 when it cannot be loaded.
uintptr_t LoadDynamicLibrary(const char* name);
// The function's address, or null when the library has none of that name.
void* FindLibraryFunction(uintptr_t library, const char* name);
// One reference less.
void FreeDynamicLibrary(uintptr_t library);

// Calls `function` with the arguments (a call with fewer passes 0 for the rest, which a
// function that declares fewer never looks at) and returns its 32-bit result. On Windows the
// arguments are pushed from last to first and the stack pointer is restored after the
// call, so a function that removes its arguments (stdcall), one that leaves them (cdecl)
// and one declared with another count all return cleanly.
int32_t CallLibraryFunction(void* function, const uintptr_t (&arguments)[kMaxCallArguments]);

}  // namespace kv::sys
