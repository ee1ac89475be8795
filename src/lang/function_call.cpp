// The function dispatcher: built-in handlers by code, parameter access, and calls of
// user-defined functions.
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/parameters.h"

namespace kv {

namespace {

constexpr int kUnknownFunction = 101;
constexpr int kNestingTooDeep = 114;
constexpr int kBadParameterCount = 211;
// Bytes of a definition line before its text: the token and four the runtime skips.
constexpr int kDefinitionTextStart = 5;
// User functions may call themselves; each level costs stack, and a runaway recursion
// must end with an error message, not with a crash.
constexpr int kMaxUserFunctionDepth = 100;

Type ParameterType(uint8_t code) {
  switch (code) {
    case '$': return Type::String;
    case '%': return Type::Integer;
    case '&': return Type::Long;
    default: return Type::Float;
  }
}

// "@$n)", "@%n)", "@&n)", "@!n)": the value of slot n.
void ReadParameterSlot(Runtime& rt, uint8_t code) {
  int32_t n = ReadInt(rt, ')');
  if (n < 0 || n >= kParameterSlots) {
    FatalError(rt, kBadParameterCount);
    return;
  }
  const ParameterSlot& slot = rt.parameters.slots[static_cast<size_t>(n)];
  Results& r = rt.result;
  r.integer = r.integer2 = slot.integer;
  r.real = slot.real;
  r.text = slot.text;
  r.type = ParameterType(code);
}

// Keeps what a user-function call changes for its body and puts it back afterwards.
class BodyScope {
 public:
  BodyScope(Runtime& rt, bool definitionMarked) : rt_(rt), mark_(rt.interp.operatorMark) {
    ++rt.evaluator.userFunctionDepth;
    rt.interp.operatorMark = mark_ || definitionMarked;
  }
  ~BodyScope() {
    --rt_.evaluator.userFunctionDepth;
    rt_.interp.operatorMark = mark_;
  }
  BodyScope(const BodyScope&) = delete;
  BodyScope& operator=(const BodyScope&) = delete;

 private:
  Runtime& rt_;
  bool mark_;
};

void CallExternalFunction(Runtime& rt, int count) {
  if (rt.functions.external) {
    rt.functions.external(rt, count);
    return;
  }
  // Without the DLL module the call yields 0.
  Results& r = rt.result;
  r.integer = r.integer2 = 0;
  r.real = 0;
  FormatInteger(rt.format, 0, r.text);
  r.type = Type::Integer;
}

// "@", a code without a built-in function, the definition line's number (low byte
// first), the arguments, ")". The definition line: token 0x83, four bytes, the parameter
// count, ")" and the body.
void CallUserFunction(Runtime& rt) {
  KString& args = rt.interp.args;
  int index = (args.size() > 0 ? args.byte(0) : 0) | (args.size() > 1 ? args.byte(1) << 8 : 0);
  args.eraseFront(2);
  const Program& program = rt.program;
  if (index < 1 || index > program.count() || program.line(index).bytes[0] != static_cast<uint8_t>(Cmd::kDEF)) {
    FatalError(rt, kUnknownFunction);
    return;
  }
  if (rt.evaluator.userFunctionDepth >= kMaxUserFunctionDepth) {
    FatalError(rt, kNestingTooDeep);
    return;
  }
  const Line& definition = program.line(index);
  KString callArgs = args;
  int textLength = definition.length > kDefinitionTextStart ? definition.length - kDefinitionTextStart : 0;
  args.assign(reinterpret_cast<const char*>(definition.bytes) + kDefinitionTextStart, static_cast<size_t>(textLength));
  int32_t count = ReadInt(rt, ')');
  if (count < 0 || count >= kParameterSlots) {
    FatalError(rt, kBadParameterCount);
    args = callArgs;
    return;
  }
  KString body = args;

  args = callArgs;
  ParameterSlots& slots = rt.parameters.slots;
  for (int k = 1; k <= count; ++k) {
    // A call inside an argument must not disturb the slots filled so far.
    ParameterSlots saved = slots;
    Evaluate(rt, k < count ? ',' : ')', kAnyType);
    slots = saved;
    StoreResult(rt.result, slots[static_cast<size_t>(k)]);
  }
  KString after = args;

  BodyScope scope(rt, program.operatorMark[static_cast<size_t>(index)] != 0);
  args = body;
  if (!body.empty() && (body[0] == '!' || body[0] == '*')) {
    CallExternalFunction(rt, count);
  } else {
    Evaluate(rt, ' ', kAnyType);
  }
  args = after;
}

}  // namespace

void CallFunction(Runtime& rt) {
  KString& args = rt.interp.args;
  uint8_t code = args.empty() ? 0 : args.byte(0);
  args.eraseFront(1);
  if (IsParameterAccess(code)) {
    ReadParameterSlot(rt, code);
    return;
  }
  if (FunctionHandler handler = rt.functions[code]) {
    handler(rt);
    Results& r = rt.result;
    if (r.type == Type::String || r.type == Type::Integer || r.type == Type::Long) r.real = r.integer;
    return;
  }
  CallUserFunction(rt);
}

}  // namespace kv
