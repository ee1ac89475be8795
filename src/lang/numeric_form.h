// The numeric form of a translated argument: a translation (lang/translation_cache.h)
// made only of numeric scalars, numeric array elements, number literals, operators, the
// numeric parameter slots and the float functions without side effects (lang/functions.h),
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

#include "lang/functions.h"
#include "lang/names.h"
#include "lang/operators.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;
struct Translation;
struct NumericResult;

// An operand's value as the next step reads it: its numeric value (the float register,
// or the integer register when that is 0), its integer register and its float register.
struct OperandValue {
  double number = 0;
  int32_t integer = 0;
  double real = 0;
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
  enum class NodeKind : uint8_t { Variable, Element, Literal, Operation, FloatCall, ParameterSlot };
  struct Node {
    NodeKind kind = NodeKind::Literal;
    VarKind variable = VarKind::None;  // Variable: its kind
    Operator op = Operator::None;      // Operation
    int8_t left = -1, right = -1;      // Operation: the sides; Element: its entry; calls: the argument
    uint8_t code = 0;                  // ParameterSlot: "%", "&" or "!"
    bool spanning = false;             // a call that is the whole argument: not read back
    FloatOperation function = nullptr; // FloatCall
    const Translation* source = nullptr;
    const uint64_t* generation = nullptr;  // Variable: its table's generation
    OperandValue literal;                  // Literal: its value
  };
  // An array element: the array's name, its lookup remembered, its index arguments.
  struct ElementRef {
    VariableName name;
    int8_t indexCount = 0;
    int8_t index[3] = {-1, -1, -1};
    mutable uint64_t generation = 0;
    mutable int number = 0;
  };

  int add(Runtime& rt, const Translation& t, int depth);
  int addElement(Runtime& rt, const Translation& t, int depth);
  bool addCall(Runtime& rt, std::string_view call, bool operators, int depth, Node* node, size_t* end);
  int addSpanningCall(Runtime& rt, const Translation& t, int depth, std::string_view* rest);
  // A node's value; for the last step also its cell or its result before it is read back.
  bool operand(Runtime& rt, int node, OperandValue* out) const;
  bool leaf(const Node& node, OperandValue* out) const;
  bool cell(Runtime& rt, const Node& node, VariableCell* cell) const;
  bool operation(Runtime& rt, const Node& node, double* raw) const;
  // The registers a call leaves, before an operand reads them back; false where the
  // function raises an error or gives a value the evaluator would not go on with.
  struct CallRegisters;
  bool callRegisters(Runtime& rt, const Node& node, CallRegisters* out) const;
  bool resolveElement(Runtime& rt, const ElementRef& e, VariableCell* cell) const;

  Node nodes_[kMaxNodes];
  ElementRef elements_[kMaxElements];
  int nodeCount_ = 0;
  int elementCount_ = 0;
  int root_ = -1;
  int removed_ = 0;    // what the evaluation removes from the argument text
  char found_ = ' ';   // the delimiter it finds
  bool listItem_ = false;   // an item of a list: evaluate() writes the end-of-list flag
  bool endOfList_ = false;  // the flag the item leaves
  int height_ = 0;  // evaluations nested inside each other, the argument's own included
};

}  // namespace kv
