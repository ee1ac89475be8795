#include "lang/function_results.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/number_text.h"

namespace kv {

Operand OperandArgument(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kAnyType);
  return {rt.result.integer, rt.result.real};
}

int32_t IntegerArgument(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kAnyType);
  return rt.result.integer;
}

double FloatArgument(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kAnyType);
  return rt.result.real;
}

KString TextArgument(Runtime& rt, char delimiter, int mode) {
  Evaluate(rt, delimiter, mode);
  return rt.result.text();
}

void ReturnNumber(Runtime& rt, const NumericResult& value) {
  Results& r = rt.result;
  r.integer = r.integer2 = value.integer;
  r.real = value.real;
  r.type = value.type;
  r.setValueText(rt.format, value.type, value.integer, value.real);
}

void ReturnInteger(Runtime& rt, int32_t value, Type type) { ReturnNumber(rt, IntegerResult(value, type)); }

void ReturnText(Runtime& rt, std::string_view text) {
  rt.result.setText(text);
  rt.result.type = Type::String;
}

void ReturnChecked(Runtime& rt, const NumericResult& value) {
  if (value.error) {
    FatalError(rt, value.error);
    // Reached only when FatalError returns; the 0 keeps the type tag the function would have
    // given.
    ReturnNumber(rt, IntegerResult(0, value.type));
    return;
  }
  ReturnNumber(rt, value);
}

void ReturnChecked(Runtime& rt, const TextResult& value) {
  if (value.error) {
    FatalError(rt, value.error);
    ReturnText(rt, {});
    return;
  }
  ReturnText(rt, value.text.view());
}

}  // namespace kv
