// Calls of DLL functions declared as user functions whose body starts with "!" (a 32-bit
// DLL, called here) or "*" (a 16-bit DLL, called through the bridge program), and
// @LOADDLL and FREEDLL, which keep a DLL loaded between calls.
#include "core/commands.h"
#include "core/errors.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "sys/library.h"

namespace kv {

void CallBridgeFunction(Runtime& rt, int parameterCount);

namespace {

constexpr int kMsgCannotLoad = 247;
constexpr int kMsgNoFunction = 248;

// The call's own reference on the library, released however the call ends.
class LibraryReference {
 public:
  explicit LibraryReference(uintptr_t library) : library_(library) {}
  ~LibraryReference() {
    if (library_) sys::FreeDynamicLibrary(library_);
  }
  LibraryReference(const LibraryReference&) = delete;
  LibraryReference& operator=(const LibraryReference&) = delete;

 private:
  uintptr_t library_;
};

// Where pointers are wider than the language's integers, an integer that is the address
// of one of the runtime's blocks (an area) is passed as the full pointer: a function that
// takes an integer reads the same low 32 bits, one that takes a pointer reaches the block.
uintptr_t ArgumentValue(const Runtime& rt, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  if constexpr (sizeof(uintptr_t) > sizeof(uint32_t)) {
    uint32_t length = 0;
    if (uint8_t* block = rt.areaMemory.resolve(bits, 1, false, &length)) return reinterpret_cast<uintptr_t>(block);
  }
  return bits;
}

void TooManyParameters(Runtime& rt) {
  HostMessageBox(rt, {"Fehler", "Mehr als 12 Parameter!", BoxIcon::Information, BoxButtons::Ok, false});
}

// "!" DLL name "," function name: the function called with the integers of slots 1 to
// n. The result of a call that is not made is 0.
void CallDllFunction(Runtime& rt, int count) {
  const KString dllName = TextArgument(rt, ',', kString);
  const uintptr_t library = sys::LoadDynamicLibrary(dllName.c_str());
  if (!library) {
    FatalError(rt, kMsgCannotLoad, dllName.view());
    ReturnInteger(rt, 0);
    return;
  }
  LibraryReference reference(library);
  const KString functionName = TextArgument(rt, ' ', kString);
  void* function = sys::FindLibraryFunction(library, functionName.c_str());
  if (!function) {
    FatalError(rt, kMsgNoFunction, functionName.view());
    ReturnInteger(rt, 0);
    return;
  }
  if (count > sys::kMaxCallArguments) {
    TooManyParameters(rt);
    ReturnInteger(rt, 0);
    return;
  }
  uintptr_t arguments[sys::kMaxCallArguments] = {};
  for (int k = 1; k <= count; ++k) arguments[k - 1] = ArgumentValue(rt, rt.parameters.slots[k].integer);
  ReturnInteger(rt, sys::CallLibraryFunction(function, arguments));
}

// The argument text holds the body: its first character says which kind of DLL.
void CallExternalFunction(Runtime& rt, int count) {
  const char kind = rt.interp.args[0];
  rt.interp.args.eraseFront(1);
  if (kind == '*')
    CallBridgeFunction(rt, count);
  else
    CallDllFunction(rt, count);
}

// @LOADDLL(name): an empty name loads nothing and gives the last library loaded; a
// failed load gives 0.
void LoadDllFunction(Runtime& rt) {
  const KString name = ReadText(rt, ')', kRawString);
  ExternalCalls& calls = rt.external;
  if (!name.empty()) {
    calls.lastLoaded = sys::LoadDynamicLibrary(name.c_str());
    if (calls.lastLoaded) calls.kept.push_back(calls.lastLoaded);
  }
  ReturnInteger(rt, LibraryNumber(calls.lastLoaded));
}

// FREEDLL handle: releases one reference that @LOADDLL took. Any other number (a module
// the runtime itself uses, a library already released) is left alone.
void FreeDllStatement(Runtime& rt) {
  rt.interp.handled = true;
  const int32_t number = IntegerArgument(rt, ' ');
  std::vector<uintptr_t>& kept = rt.external.kept;
  for (size_t i = kept.size(); i-- > 0;) {
    if (LibraryNumber(kept[i]) != number) continue;
    sys::FreeDynamicLibrary(kept[i]);
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

const CommandEntry kDllCommands[] = {
    {Code(Cmd::kFREEDLL), FreeDllStatement},
};

const FunctionEntry kDllFunctions[] = {
    {Code(Fn::kLOADDLL), LoadDllFunction},
};

}  // namespace

void RegisterDllCommands(CommandTable& table) { table.add(kDllCommands); }

void RegisterDllFunctions(FunctionTable& table) {
  table.add(kDllFunctions);
  table.external = CallExternalFunction;
}

}  // namespace kv
