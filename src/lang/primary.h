// Classifying one operand without operators: literals, function calls, array elements,
// area variables, system variables and variables.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "lang/names.h"
#include "lang/variable_lookup.h"

namespace kv {

struct Runtime;

// What an operand without operators is, told by its first and last characters.
enum class PrimaryKind : uint8_t { StringLiteral, Call, Element, Area, SystemVariable, Scalar, Decimal };
struct PrimaryClass {
  PrimaryKind kind;
  VarKind variable = VarKind::None;  // for Scalar: the kind its suffix gives
};
PrimaryClass ClassifyPrimary(std::string_view text);

// A string literal's text without its quotes.
std::string_view StringLiteralText(std::string_view text);

// The newest scalar of the name into the registers; NotFound without a name (a text too
// long for one) or when none is declared. With a memo, the lookup is remembered there.
Lookup ReadScalar(Runtime& rt, const VariableName* name, VarKind kind, ScalarMemo* memo = nullptr);

// Evaluates the trimmed operand `text` into the result registers. The text is
// upper-cased in place unless it is a string literal or a function call. NotFound: a
// variable that is not declared (the caller decides about warning 215).
Lookup EvaluatePrimary(Runtime& rt, KString& text, int mode);

}  // namespace kv
