// The numeric form of a translated argument: a translation (lang/translation_cache.h)
// made only of numeric scalars, numeric array elements, number literals and operators,
// computed on numbers instead of through the result registers.
//
// Inside such an argument every step's registers are overwritten by the next one, and the
// steps read nothing but variables, so the form keeps the values in locals and writes
// the registers once, as the last step writes them. Whenever the evaluator would do
// something else at some step (a warning, an error, a string, nesting too deep), the form
// declines before it has written anything, and the caller evaluates the argument the usual
// way, which gives that warning or error at its point. A declined run changes nothing but
// the remembered lookups.
#pragma once
#include <cstdint>
#include <string_view>

#include "lang/names.h"
#include "lang/operators.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;
struct Translation;

// An operand's value as the next step reads it: its integer register and its numeric
// value (the float register, or the integer register when that is 0).
struct OperandValue {
  double number = 0;
  int32_t integer = 0;
};

class NumericForm {
 public:
  // False when the argument text's translation is not of this kind; `mode` is the
  // evaluation mode, `operators` the line's operator mark.
  bool compile(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators);
  // The argument's value without touching the registers; false: declined.
  bool value(Runtime& rt, OperandValue* out) const;
  // Evaluates the argument into the registers, as Evaluate does; false: declined, nothing written.
  bool evaluate(Runtime& rt) const;
  // An element target's text (trimmed, upper-cased), as an assignment resolves it.
  bool compileElement(Runtime& rt, std::string_view target, bool operators);
  // The element's cell, its indices evaluated; false: declined (an error would come).
  bool elementCell(Runtime& rt, VariableCell* cell) const;
  // How much of the argument text the evaluation removes.
  int removed() const;

 private:
  static constexpr int kMaxNodes = 24;
  static constexpr int kMaxElements = 4;
  enum class NodeKind : uint8_t { Variable, Element, Literal, Operation };
  struct Node {
    NodeKind kind = NodeKind::Literal;
    VarKind variable = VarKind::None;  // Variable: its kind
    Operator op = Operator::None;      // Operation
    int8_t left = -1, right = -1;      // Operation: the sides; Element: its entry
    const Translation* source = nullptr;
  };
  // An array element: the array's name, its lookup remembered, its index arguments.
  struct ElementRef {
    VariableName name;
    int8_t indexCount = 0;
    int8_t index[3] = {-1, -1, -1};
    mutable uint64_t generation = 0;
    mutable int number = 0;
  };
  // What the last step leaves: the node's value and, for the registers, its cell or raw result.
  struct Outcome {
    OperandValue value;
    VariableCell cell;  // a variable or element
    double raw = 0;     // an operation's result before it is read back
  };

  int add(Runtime& rt, const Translation& t, int depth);
  int addElement(Runtime& rt, const Translation& t, int depth);
  bool run(Runtime& rt, int node, Outcome* out) const;
  bool resolveElement(Runtime& rt, const ElementRef& e, VariableCell* cell) const;

  Node nodes_[kMaxNodes];
  ElementRef elements_[kMaxElements];
  int nodeCount_ = 0;
  int elementCount_ = 0;
  int root_ = -1;
  int height_ = 0;  // evaluations nested inside each other, the argument's own included
};

}  // namespace kv
