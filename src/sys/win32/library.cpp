#include <windows.h>

#include "sys/library.h"

namespace kv::sys {

uintptr_t LoadDynamicLibrary(const char* name) { return reinterpret_cast<uintptr_t>(LoadLibraryA(name)); }

void* FindLibraryFunction(uintptr_t library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void FreeDynamicLibrary(uintptr_t library) { FreeLibrary(reinterpret_cast<HMODULE>(library)); }

// The stack pointer is kept in ESI, which the callee preserves, and put back after the
// call whatever the callee removed. The twelve arguments are copied below a 16-byte
// aligned stack pointer, the first one lowest, as pushing them from last to first would
// leave them. Every operand is in a register before ESP moves.
int32_t CallLibraryFunction(void* function, const uintptr_t (&arguments)[kMaxCallArguments]) {
  int32_t result;
  const uintptr_t* from = arguments;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "subl $48, %%esp\n\t"
      "andl $-16, %%esp\n\t"
      "movl $12, %%ecx\n"
      "1:\n\t"
      "movl -4(%%edx,%%ecx,4), %%edi\n\t"
      "movl %%edi, -4(%%esp,%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jnz 1b\n\t"
      "call *%%eax\n\t"
      "movl %%esi, %%esp"
      : "=a"(result), "+d"(from)
      : "a"(function)
      : "ecx", "esi", "edi", "memory", "cc");
  return result;
}

}  // namespace kv::sys
