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
constexpr int kBadParameterCount = 211;
// Bytes of a definition line before its text: the token and four the runtime skips.
constexpr int kDefinitionTextStart = 5;

Type ParameterType(uint8_t code) {
  switch (code) {
    case '$': return Type::String;
    case '%': return Type::Integer;
    case '&': return Type::Long;
    default: return Type::Float;
  }
}

}  // namespace

void LoadParameterSlot(Results& r, const ParameterSlot& slot, uint8_t code) {
  r.integer = r.integer2 = slot.integer;
  r.real = slot.real;
  r.setText(slot.text);
  r.type = ParameterType(code);
}

void SettleFunctionResult(Results& r) {
  if (r.type == Type::String || r.type == Type::Integer || r.type == Type::Long) r.real = r.integer;
}

namespace {

// "@$n)", "@%n)", "@&n)", "@!n)": the value of slot n.
void ReadParameterSlot(Runtime& rt, uint8_t code) {
  int32_t n = ReadInt(rt, ')');
  if (n < 0 || n >= kParameterSlots) {
    FatalError(rt, kBadParameterCount);
    return;
  }
  LoadParameterSlot(rt.result, rt.parameters.slots[static_cast<size_t>(n)], code);
}

// Operators in a body are recognised when the definition line or the calling line
// carries the mark; the calling line's mark is back afterwards.
class BodyMark {
 public:
  BodyMark(Runtime& rt, bool definitionMarked) : mark_(rt.interp.operatorMark), saved_(mark_) {
    mark_ = saved_ || definitionMarked;
  }
  ~BodyMark() { mark_ = saved_; }
  BodyMark(const BodyMark&) = delete;
  BodyMark& operator=(const BodyMark&) = delete;

 private:
  bool& mark_;
  bool saved_;
};

// Arguments 1 to count - 1 end at ",", the last at ")".
void EvaluateArgumentsIntoSlots(Runtime& rt, int count) {
  for (int k = 1; k <= count; ++k) EvaluateArgumentIntoSlot(rt, k < count ? ',' : ')', k);
}

void CallExternalFunction(Runtime& rt, int count) {
  if (rt.functions.external) {
    rt.functions.external(rt, count);
    return;
  }
  // Without the DLL module the call yields 0.
  Results& r = rt.result;
  r.integer = r.integer2 = 0;
  r.real = 0;
  r.setIntegerText(rt.format, 0);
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
  const Line& definition = program.line(index);
  const char* text = reinterpret_cast<const char*>(definition.bytes) + kDefinitionTextStart;
  int textLength = definition.length > kDefinitionTextStart ? definition.length - kDefinitionTextStart : 0;
  int32_t count = 0;
  int bodyStart = 0;  // the body follows the count's ")" in the definition text
  {
    KString callArgs = args;
    args.assign(text, static_cast<size_t>(textLength));
    count = ReadInt(rt, ')');
    bodyStart = textLength - args.size();
    if (bodyStart < 0) bodyStart = 0;
    args = callArgs;
  }
  if (count < 0 || count >= kParameterSlots) {
    FatalError(rt, kBadParameterCount);
    return;
  }
  EvaluateArgumentsIntoSlots(rt, count);

  KString after = args;
  BodyMark mark(rt, program.operatorMark[static_cast<size_t>(index)] != 0);
  args.assign(text + bodyStart, static_cast<size_t>(textLength - bodyStart));
  if (!args.empty() && (args[0] == '!' || args[0] == '*')) {
    CallExternalFunction(rt, count);
  } else {
    Evaluate(rt, kWholeText, kAnyType);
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
    SettleFunctionResult(rt.result);
    return;
  }
  CallUserFunction(rt);
}

}  // namespace kv
