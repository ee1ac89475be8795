#include "lang/numeric_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/compiled_lines.h"
#include "core/inlining.h"
#include "core/runtime.h"
#include "lang/cell_store.h"
#include "lang/conversions.h"
#include "lang/evaluation_steps.h"
#include "lang/evaluator.h"
#include "lang/function_results.h"
#include "lang/literals.h"
#include "lang/number_text.h"
#include "lang/numeric_result.h"
#include "lang/parameters.h"
#include "lang/statement_targets.h"
#include "lang/text_scan.h"
#include "lang/text_value.h"
#include "lang/translated_evaluation.h"
#include "lang/translation_cache.h"

namespace kv {

namespace {

// The registers a cell's value is loaded into, as the next step reads them.
OperandValue CellValue(const VariableCell& cell) {
  if (cell.kind == VarKind::Float) {
    const double real = cell.real();
    // 0 and -0 give the integer register's 0.
    return {real != 0 ? real : 0.0, TruncateToInteger(real), real};
  }
  const double real = cell.integer();
  return {real, cell.integer(), real};
}

// An operation's or a call's result as it is read back from its literal text.
OperandValue ReadBack(double raw) {
  const double real = OperationResultValue(raw);
  const int32_t integer = TruncateToInteger(real);
  return {real != 0 ? real : integer, integer, real};
}

// The same, false where the result is no finite number.
bool ReadBackOperand(double raw, OperandValue* out) {
  if (!std::isfinite(raw)) return false;
  *out = ReadBack(raw);
  return true;
}

// A call's registers as an operand reads them: read back like an operator result, or as
// they are where the call spans its side.
OperandValue CallOperand(bool spanning, double real, int32_t integer) {
  return spanning ? OperandValue{real != 0 ? real : integer, integer, real} : ReadBack(real);
}

// What a side gives where the form declines.
constexpr double kDeclined = std::numeric_limits<double>::quiet_NaN();

// An operation on two sides before its result is read back: NaN where a side is, or where
// the evaluator raises an error for the operation. The result may still be infinite, which
// is an error too: whoever reads it back checks that. `kOp`, where it is known before,
// stands for `op`.
template <Operator kOp = Operator::None>
[[gnu::always_inline]] inline double Operate(Operator op, double left, double right) {
  // A sum, difference, product or quotient of a NaN is NaN; the others look at their sides.
  constexpr bool propagates =
      kOp == Operator::Plus || kOp == Operator::Minus || kOp == Operator::Multiply || kOp == Operator::Divide;
  if (!propagates && std::isunordered(left, right)) [[unlikely]]
    return kDeclined;
  // Division by zero is an error.
  if constexpr (kOp == Operator::Divide) return right != 0 ? left / right : kDeclined;
  ArithmeticFault fault = ArithmeticFault::None;
  const double raw = ApplyOperator(kOp != Operator::None ? kOp : op, left, right, &fault);
  return fault == ArithmeticFault::None ? raw : kDeclined;
}

// What `pick<op>()` gives for the operators done in a few instructions, each its own; for
// the others what `pick<Operator::None>()` gives.
template <typename Pick>
auto ByOperator(Operator op, Pick pick) {
  switch (op) {
    case Operator::Plus: return pick.template operator()<Operator::Plus>();
    case Operator::Minus: return pick.template operator()<Operator::Minus>();
    case Operator::Multiply: return pick.template operator()<Operator::Multiply>();
    case Operator::Divide: return pick.template operator()<Operator::Divide>();
    case Operator::Mod: return pick.template operator()<Operator::Mod>();
    case Operator::NotEqual: return pick.template operator()<Operator::NotEqual>();
    case Operator::GreaterEqual: return pick.template operator()<Operator::GreaterEqual>();
    case Operator::LessEqual: return pick.template operator()<Operator::LessEqual>();
    case Operator::Equal: return pick.template operator()<Operator::Equal>();
    case Operator::Greater: return pick.template operator()<Operator::Greater>();
    case Operator::Less: return pick.template operator()<Operator::Less>();
    default: return pick.template operator()<Operator::None>();
  }
}

// What `pick<sides>()` gives for each way of reading a root operation's sides.
template <typename Sides, typename Pick>
auto BySides(Sides sides, Pick pick) {
  switch (sides) {
    case Sides::Leaves: return pick.template operator()<Sides::Leaves>();
    case Sides::Variables: return pick.template operator()<Sides::Variables>();
    case Sides::VariableLiteral: return pick.template operator()<Sides::VariableLiteral>();
    case Sides::LiteralVariable: return pick.template operator()<Sides::LiteralVariable>();
    default: return pick.template operator()<Sides::Readers>();
  }
}

// The numeric value of an operation's result read back from its literal text (0 for -0);
// NaN where the result is no finite number. The values that do not pass unchanged are read
// back in a function called last, so that a reader needs no frame for them.
[[gnu::noinline]] double ReadBackOtherSide(double raw) {
  if (!std::isfinite(raw)) return kDeclined;
  const double real = OperationResultValue(raw);
  return real != 0 ? real : 0.0;
}
[[gnu::always_inline]] inline double ReadBackSide(double raw) {
  return PassesUnchanged(std::fabs(raw)) ? raw : ReadBackOtherSide(raw);
}

// The registers of an operation's result at the root; false, nothing written, where the
// result is no finite number.
[[gnu::always_inline]] inline bool SetFiniteOperationRegisters(Results& r, double raw) {
  if (!PassesUnchanged(std::fabs(raw)) && !std::isfinite(raw)) return false;
  SetOperationRegisters(r, raw);
  return true;
}
// The same for a result that does not pass its read-back unchanged, called last.
[[gnu::noinline]] bool SetOtherOperationRegisters(Results& r, double raw) { return SetFiniteOperationRegisters(r, raw); }

// A float function's registers as the dispatcher settles them (an integer gives its own
// value); false where it raises an error or gives a value the evaluator would not go on with.
bool CallFloat(FloatOperation function, double argument, NumericResult* value, double* real) {
  *value = function(argument);
  if (value->error != 0 || value->type == Type::String) return false;
  *real = value->type == Type::Integer || value->type == Type::Long ? value->integer : value->real;
  return std::isfinite(*real);
}

// A float function's float register as an operand reads it; false where the evaluator would
// not go on with it.
bool FloatValueOf(FloatValue function, double argument, double* real) {
  *real = function(argument);
  return std::isfinite(*real);
}

// Blanks (and control characters) skipped from `pos` on, as around a call.
size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && static_cast<uint8_t>(text[pos]) < 0x21) ++pos;
  return pos;
}

}  // namespace

struct NumericForm::CallRegisters {
  double real = 0;
  int32_t integer = 0;
  NumericResult value;                  // a function's result
  const ParameterSlot* slot = nullptr;  // a parameter slot
  std::string_view text;                // a function of a text: its argument
};

bool NumericForm::compile(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators) {
  return compileAny(rt, text, delimiter, mode, operators) && !nodes_[root_].text;
}

bool NumericForm::compileAny(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators) {
  nodeCount_ = elementCount_ = height_ = formTexts_ = itemCount_ = 0;
  root_ = -1;
  loadRoot_ = loadRoot;
  if (mode == kString || mode == kRawString) return false;
  listItem_ = delimiter == kListItem;
  const Translation* t = TranslateText(rt, text, delimiter, mode, operators);
  if (t == nullptr) return false;
  if (t->kind != TranslationKind::SpanningCall) {
    root_ = add(rt, *t, 1);
    removed_ = t->removed;
    found_ = t->found;
    endOfList_ = t->endOfList;
    if (root_ < 0) return false;
    const Node& root = nodes_[root_];
    if (root.kind == NodeKind::Operation && !nodes_[root.left].text)
      loadRoot_ = BySides(sidesOf(root), [&root]<Sides sides>() {
        return ByOperator(root.op, []<Operator op>() { return &loadOperation<sides, op>; });
      });
    else if (root.kind == NodeKind::Literal)
      loadRoot_ = loadLiteral;
    else if ((root.kind == NodeKind::Variable || root.kind == NodeKind::Element) && !root.text)
      loadRoot_ = loadCell;
    return true;
  }
  // A call that spans the argument ends it, or its delimiter follows.
  std::string_view rest;
  root_ = addSpanningCall(rt, *t, 1, &rest);
  if (root_ >= 0 && nodes_[root_].kind == NodeKind::ParameterSlot && nodes_[root_].slot != nullptr)
    loadRoot_ = loadSlot;
  removed_ = static_cast<int>(text.size() - rest.size());
  found_ = kWholeText;
  endOfList_ = listItem_;
  if (!rest.empty()) {
    if (listItem_ ? rest[0] != ',' && rest[0] != ';' : rest[0] != delimiter) return false;
    found_ = rest[0];
    ++removed_;
    endOfList_ = listItem_ && rest.size() == 1;
  }
  return root_ >= 0;
}

bool NumericForm::compileElement(Runtime& rt, std::string_view target, bool operators) {
  if (!compileAny(rt, target, kWholeText, kAnyType, operators)) return false;
  const Node& root = nodes_[root_];
  return root.kind == NodeKind::Element && root.source->operand.view() == target;
}

KV_INLINE_ACROSS_FILES bool NumericForm::elementCell(Runtime& rt, VariableCell* cell) const {
  return NestingFits(rt.evaluator, height_) && resolveElement(rt, elements_[nodes_[root_].left], cell);
}

bool NumericForm::elementCell(Runtime& rt, VariableCell* cell, OperandValue* lastIndex) const {
  return NestingFits(rt.evaluator, height_) && resolveOtherElement(rt, elements_[nodes_[root_].left], cell, lastIndex);
}

// The node of an operand's translation and of everything under it; -1 when one of them is
// not numeric. Only the argument itself can be a list item, whose end-of-list flag
// evaluate() writes.
int NumericForm::add(Runtime& rt, const Translation& t, int depth) {
  if (t.kind != TranslationKind::Operand || (t.endOfList && depth > 1) || nodeCount_ >= kMaxNodes) return -1;
  height_ = std::max(height_, depth);
  Node node;
  node.source = &t;
  if (t.op != Operator::None) {
    node.kind = NodeKind::Operation;
    node.op = t.op;
    // A side that is a call reading its own arguments leaves the text the other side is
    // read from, up to the end.
    int left = -1, right = -1;
    const Translation* other = t.right;
    if (t.left->kind == TranslationKind::SpanningCall) {
      std::string_view rest;
      left = addSpanningCall(rt, *t.left, depth + 1, &rest);
      if (!rest.empty() && rest[0] == kSeparator) rest.remove_prefix(1);
      other = left < 0 ? nullptr : TranslateText(rt, rest, kWholeText, kAnyType, t.operators);
    } else {
      left = add(rt, *t.left, depth + 1);
    }
    if (left < 0 || other == nullptr) return -1;
    if (other->kind == TranslationKind::SpanningCall) {
      std::string_view rest;
      right = addSpanningCall(rt, *other, depth + 1, &rest);
      if (!rest.empty()) return -1;
    } else {
      right = add(rt, *other, depth + 1);
    }
    if (right < 0) return -1;
    node.left = static_cast<int8_t>(left);
    node.right = static_cast<int8_t>(right);
    // Two texts are joined or compared; a text and a number together are error 216.
    const bool texts = nodes_[left].text;
    if (texts != nodes_[right].text) return -1;
    if (texts && node.op == Operator::Plus) {
      node.kind = NodeKind::Join;
      node.text = true;
      const int buffer = takeFormText();
      if (buffer < 0) return -1;
      node.buffer = static_cast<uint8_t>(buffer);
    } else if (texts && !IsComparison(node.op)) {
      return -1;
    }
  } else if (t.primary.kind == PrimaryKind::Scalar) {
    const bool text = t.primary.variable == VarKind::String;
    if (!t.named || !(text || IsNumericKind(t.primary.variable))) return -1;
    node.kind = NodeKind::Variable;
    node.variable = t.primary.variable;
    node.text = text;
    node.table = ScalarTableState(rt.variables, node.variable);
  } else if (t.primary.kind == PrimaryKind::StringLiteral) {
    node.kind = NodeKind::TextLiteral;
    node.text = true;
  } else if (t.primary.kind == PrimaryKind::Decimal) {
    if (!t.decimal.valid) return -1;
    node.kind = NodeKind::Literal;
    node.literal = {t.decimal.real != 0 ? t.decimal.real : t.decimal.integer, t.decimal.integer, t.decimal.real};
  } else if (t.primary.kind == PrimaryKind::Call) {
    size_t end = 0;
    if (!addCall(rt, t.operand.view(), t.operators, depth, &node, &end)) return -1;
  } else if (t.primary.kind == PrimaryKind::Element) {
    const int element = addElement(rt, t, depth);
    if (element < 0) return -1;
    node.kind = NodeKind::Element;
    node.left = static_cast<int8_t>(element);
    node.text = elements_[element].text;
  } else {
    return -1;
  }
  if (nodeCount_ >= kMaxNodes) return -1;
  node.shortcut = shortcut(node);
  node.read = reader(node);
  nodes_[nodeCount_] = node;
  return nodeCount_++;
}

NumericForm::Shortcut NumericForm::shortcut(const Node& node) const {
  const auto leaf = [this](int index) { return nodes_[index].shortcut == Shortcut::Leaf; };
  if (node.text) return Shortcut::None;
  switch (node.kind) {
    case NodeKind::Literal:
    case NodeKind::Variable: return Shortcut::Leaf;
    case NodeKind::FloatCall: return leaf(node.left) ? Shortcut::LeafCall : Shortcut::None;
    case NodeKind::Operation:
      return leaf(node.left) && leaf(node.right) ? Shortcut::LeafOperation : Shortcut::Operation;
    case NodeKind::TextMeasure: return node.textFunction != TextFunction::Value ? Shortcut::Measure : Shortcut::None;
    default: return Shortcut::None;
  }
}

// "@", the code, the argument up to ")": a function reads its argument in mode 0, a
// parameter slot its number in mode 2. `end` is where the argument and its ")" end.
bool NumericForm::addCall(Runtime& rt, std::string_view call, bool operators, int depth, Node* node, size_t* end) {
  if (call.size() < 2 || call[0] != '@') return false;
  const uint8_t code = static_cast<uint8_t>(call[1]);
  const bool slot = code == '%' || code == '&' || code == '!';
  if (!slot && rt.functions.textFunction(code) != TextFunction::None)
    return addTextCall(rt, call, operators, depth, node, end);
  node->function = slot ? nullptr : rt.functions.floatOperation(code);
  node->value = slot ? nullptr : rt.functions.floatValue(code);
  if (!slot && node->function == nullptr) return false;
  size_t used = 0;
  const int index = addArgument(rt, call.substr(2), ')', slot ? kNumeric : kAnyType, operators, depth + 1, &used);
  if (index < 0 || nodes_[index].text) return false;
  node->kind = slot ? NodeKind::ParameterSlot : NodeKind::FloatCall;
  // A slot whose number is a literal in range is known now.
  const Node& number = nodes_[index];
  if (slot && number.kind == NodeKind::Literal && number.literal.integer >= 0 && number.literal.integer < kParameterSlots)
    node->slot = &rt.parameters.slots[static_cast<size_t>(number.literal.integer)];
  node->code = code;
  node->left = static_cast<int8_t>(index);
  *end = 2 + used;
  return true;
}

// One argument of a call, up to `delimiter`, as the function reads it: an operand, or a
// call that spans it, after which its delimiter must follow or the text end. `used`: how
// much of the text it takes.
int NumericForm::addArgument(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators, int depth,
                             size_t* used) {
  const Translation* argument = TranslateText(rt, text, delimiter, mode, operators);
  if (argument == nullptr) return -1;
  if (argument->kind != TranslationKind::SpanningCall) {
    *used = argument->removed;
    return add(rt, *argument, depth);
  }
  std::string_view rest;
  const int index = addSpanningCall(rt, *argument, depth, &rest);
  if (index < 0) return -1;
  if (!rest.empty()) {
    if (rest[0] != delimiter) return -1;
    rest.remove_prefix(1);
  }
  *used = text.size() - rest.size();
  return index;
}

// A call that reads its own arguments from the argument text: blanks, the call, blanks, a
// further ")" and blanks go; `rest` is what is left.
int NumericForm::addSpanningCall(Runtime& rt, const Translation& t, int depth, std::string_view* rest) {
  if (nodeCount_ >= kMaxNodes) return -1;
  height_ = std::max(height_, depth);
  const std::string_view text = t.text.view();
  size_t pos = SkipBlanks(text, 0);
  Node node;
  node.source = &t;
  node.spanning = true;
  size_t end = 0;
  if (!addCall(rt, text.substr(pos), t.operators, depth, &node, &end)) return -1;
  pos = SkipBlanks(text, pos + end);
  if (pos < text.size() && text[pos] == ')') pos = SkipBlanks(text, pos + 1);
  *rest = text.substr(pos);
  if (nodeCount_ >= kMaxNodes) return -1;
  node.shortcut = shortcut(node);
  node.read = reader(node);
  nodes_[nodeCount_] = node;
  return nodeCount_++;
}

// An element as the element lookup reads its text: the name before the first "[", the
// indices inside the brackets (cut to 32 characters), each read up to its ",".
int NumericForm::addElement(Runtime& rt, const Translation& t, int depth) {
  if (elementCount_ >= kMaxElements) return -1;
  const std::string_view text = t.operand.view();
  const size_t open = text.find('[');
  if (open == std::string_view::npos) return -1;
  std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  if (inside.size() > kMaxNameLength) inside = inside.substr(0, kMaxNameLength);
  ElementRef e;
  if (!e.name.assign(Trim(text.substr(0, open)))) return -1;
  e.text = KindOfName(e.name.view()) == VarKind::String;
  KString list(inside);
  list.append(',');
  std::string_view rest = list.view();
  for (; e.indexCount < 3 && !rest.empty(); ++e.indexCount) {
    const Translation* index = TranslateText(rt, rest, ',', kAnyType, t.operators);
    if (index == nullptr) return -1;
    const int node = add(rt, *index, depth + 1);
    if (node < 0 || nodes_[node].text) return -1;
    e.index[e.indexCount] = static_cast<int8_t>(node);
    rest = rest.substr(index->removed);
  }
  if (!rest.empty() || e.indexCount == 0) return -1;  // a fourth index: error 254
  elements_[elementCount_] = e;
  return elementCount_++;
}

[[gnu::always_inline]] inline bool NumericForm::resolveElement(Runtime& rt, const ElementRef& e, VariableCell* cell,
                                                               OperandValue* lastIndex) const {
  // An array of one index, most often, with a leaf for it.
  int32_t index = 0;
  if (e.indexCount != 1 || lastIndex != nullptr || e.generation != rt.variables.arrays.generation() ||
      !leafIndex(nodes_[e.index[0]], &index))
    return resolveOtherElement(rt, e, cell, lastIndex);
  const ArrayShape& shape = *e.shape;
  if (static_cast<uint32_t>(index) > static_cast<uint32_t>(shape.bounds[0])) return false;
  if (shape.cells != nullptr)
    *cell = {shape.kind, shape.cells + (static_cast<size_t>(index) << shape.cellShift)};
  else
    *cell = PoolCell(rt.variables, shape.kind, shape.first + index);
  return true;
}

bool NumericForm::resolveOtherElement(Runtime& rt, const ElementRef& e, VariableCell* cell,
                                      OperandValue* lastIndex) const {
  int32_t index[3] = {0, 0, 0};
  if (!indices(rt, e, index, lastIndex)) return false;
  const ArrayShape* shape = array(rt, e);
  return shape != nullptr && elementAt(rt, e, *shape, index, cell);
}

// Its bounds at least 0, an index fits when it is at most its bound taken as unsigned; the
// indices not given are 0.
inline bool NumericForm::elementAt(Runtime& rt, const ElementRef& e, const ArrayShape& shape, const int32_t index[3],
                                   VariableCell* cell) {
  for (int k = 0; k < e.indexCount; ++k)
    if (static_cast<uint32_t>(index[k]) > static_cast<uint32_t>(shape.bounds[k])) return false;
  *cell = ElementCell(rt.variables, shape, index);
  return true;
}

// An index leaf's integer register, as leaf() gives it; a variable only while its table
// has the generation of its lookup (leaf() also finds the names of a call's frame).
inline bool NumericForm::leafIndex(const Node& node, int32_t* index) const {
  if (node.kind == NodeKind::Literal) {
    *index = node.literal.integer;
    return true;
  }
  if (node.kind != NodeKind::Variable) return false;
  const ScalarMemo& memo = node.source->memo;
  if (memo.generation != node.table->generation || memo.address == nullptr) return false;
  const void* address = memo.address;
  *index = node.variable == VarKind::Float ? TruncateToInteger(*static_cast<const double*>(address))
                                           : *static_cast<const int32_t*>(address);
  return true;
}

bool NumericForm::indices(Runtime& rt, const ElementRef& e, int32_t index[3], OperandValue* lastIndex) const {
  OperandValue v;
  for (int k = 0; k < e.indexCount; ++k) {
    if (!leaf(nodes_[e.index[k]], &v) && !operand(rt, e.index[k], &v)) return false;
    index[k] = v.integer;
  }
  if (lastIndex != nullptr) *lastIndex = v;
  return true;
}

inline const ArrayShape* NumericForm::array(Runtime& rt, const ElementRef& e) const {
  return e.generation == rt.variables.arrays.generation() ? e.shape : findArray(rt, e);
}

// The array found, of the kind the name gives and without a bound below 0 (else none);
// only one found is remembered, so that a remembered generation always has its array.
const ArrayShape* NumericForm::findArray(Runtime& rt, const ElementRef& e) const {
  NamedTable<ArrayShape>& arrays = rt.variables.arrays;
  const int number = arrays.find(e.name);
  const ArrayShape* shape = number != 0 ? &arrays.value(number) : nullptr;
  const bool fits = shape != nullptr && (e.text ? shape->kind == VarKind::String : IsNumericKind(shape->kind)) &&
                    shape->bounds[0] >= 0 && shape->bounds[1] >= 0 && shape->bounds[2] >= 0;
  if (!fits) return nullptr;
  e.shape = shape;
  e.generation = arrays.generation();
  return shape;
}

// The value of a literal, or of a scalar while its remembered lookup holds, without a call;
// false for every other node (which then goes through operand()).
inline bool NumericForm::leaf(const Node& node, OperandValue* out) const {
  if (node.kind == NodeKind::Literal) {
    *out = node.literal;
    return true;
  }
  return node.kind == NodeKind::Variable && variableLeaf(node, out);
}

inline bool NumericForm::variableLeaf(const Node& node, OperandValue* out) const {
  void* address = RememberedAddress(node.source->memo, *node.table);
  if (address == nullptr) return false;
  *out = CellValue({node.variable, address});
  return true;
}

KV_INLINE_ACROSS_FILES bool NumericForm::leafAcross(const Node& node, OperandValue* out) const { return leaf(node, out); }

// A variable's or an element's cell; false when there is none.
bool NumericForm::cell(Runtime& rt, const Node& node, VariableCell* out) const { return cellOf(rt, node, out); }

[[gnu::always_inline]] inline bool NumericForm::cellOf(Runtime& rt, const Node& node, VariableCell* out) const {
  if (node.kind == NodeKind::Element) return resolveElement(rt, elements_[node.left], out);
  const Translation& t = *node.source;
  if (void* address = RememberedAddress(t.memo, *node.table)) {
    out->kind = node.variable;
    out->address = address;
    return true;
  }
  *out = FindScalar(rt.variables, t.name, node.variable, t.memo);
  return out->found();
}

// An operation's result before it is read back; false where the evaluator raises an error.
bool NumericForm::operation(Runtime& rt, const Node& node, double* raw) const {
  if (nodes_[node.left].text) return textComparison(rt, node, raw);
  const double left = side(rt, node.left);
  *raw = Operate(node.op, left, side(rt, node.right));
  return !std::isnan(*raw);
}

inline double NumericForm::side(Runtime& rt, int index) const {
  const Node& node = nodes_[index];
  return node.read(*this, rt, node);
}

double NumericForm::otherSide(Runtime& rt, const Node& node) const {
  OperandValue v;
  return operand(rt, static_cast<int>(&node - nodes_), &v) ? v.number : kDeclined;
}

NumericForm::SideReader NumericForm::reader(const Node& node) const {
  switch (node.shortcut) {
    case Shortcut::Leaf: return node.kind == NodeKind::Variable ? readVariable : readLiteral;
    case Shortcut::LeafCall:
      if (nodes_[node.left].kind == NodeKind::Variable)
        return node.spanning ? readLeafCall<true, true> : readLeafCall<false, true>;
      return node.spanning ? readLeafCall<true, false> : readLeafCall<false, false>;
    case Shortcut::LeafOperation:
    case Shortcut::Operation:
      // Texts compared go through operand().
      if (nodes_[node.left].text) return readOther;
      return BySides(sidesOf(node), [&node]<Sides sides>() {
        return ByOperator(node.op, []<Operator op>() { return &readOperation<sides, op>; });
      });
    case Shortcut::Measure: return measureReader(node);
    default:
      if (node.kind == NodeKind::ParameterSlot && node.slot != nullptr)
        return node.spanning ? readSlot<true> : readSlot<false>;
      return readOther;
  }
}

template <bool variable>
[[gnu::always_inline]] inline bool NumericForm::leafOf(const Node& node, OperandValue* out) const {
  return variable ? variableLeaf(node, out) : leaf(node, out);
}

double NumericForm::readVariable(const NumericForm& form, Runtime& rt, const Node& node) {
  OperandValue v;
  return form.variableLeaf(node, &v) ? v.number : form.otherSide(rt, node);
}

double NumericForm::readLiteral(const NumericForm&, Runtime&, const Node& node) { return node.literal.number; }

// A call that spans its side gives its registers as they are (its integer is 0 where its
// float register is); another is read back like an operator result.
template <bool spanning, bool variable>
double NumericForm::readLeafCall(const NumericForm& form, Runtime& rt, const Node& node) {
  OperandValue argument;
  if (!form.leafOf<variable>(form.nodes_[node.left], &argument)) return form.otherSide(rt, node);
  const double real = node.value(argument.real);
  if (!spanning) return ReadBackSide(real);
  if (!std::isfinite(real)) return kDeclined;
  return real != 0 ? real : 0.0;
}

NumericForm::Sides NumericForm::sidesOf(const Node& node) const {
  if (node.shortcut != Shortcut::LeafOperation) return Sides::Readers;
  const NodeKind left = nodes_[node.left].kind, right = nodes_[node.right].kind;
  if (left == NodeKind::Variable && right == NodeKind::Variable) return Sides::Variables;
  if (left == NodeKind::Variable && right == NodeKind::Literal) return Sides::VariableLiteral;
  if (left == NodeKind::Literal && right == NodeKind::Variable) return Sides::LiteralVariable;
  return Sides::Leaves;
}

// The leaves' values stay apart from anything a call fills, so that they can live in registers.
template <NumericForm::Sides sides>
[[gnu::always_inline]] inline bool NumericForm::leafSides(const Node& node, double* left, double* right) const {
  const Node& a = nodes_[node.left];
  const Node& b = nodes_[node.right];
  OperandValue l, r;
  if constexpr (sides == Sides::Variables) {
    if (!variableLeaf(a, &l) || !variableLeaf(b, &r)) return false;
  } else if constexpr (sides == Sides::VariableLiteral) {
    if (!variableLeaf(a, &l)) return false;
    r = b.literal;
  } else if constexpr (sides == Sides::LiteralVariable) {
    l = a.literal;
    if (!variableLeaf(b, &r)) return false;
  } else if (!leaf(a, &l) || !leaf(b, &r)) {
    return false;
  }
  *left = l.number;
  *right = r.number;
  return true;
}

template <NumericForm::Sides sides, Operator op>
double NumericForm::readOperation(const NumericForm& form, Runtime& rt, const Node& node) {
  double left = 0, right = 0;
  if constexpr (sides == Sides::Readers) {
    left = form.side(rt, node.left);
    right = form.side(rt, node.right);
  } else if (!form.leafSides<sides>(node, &left, &right)) {
    return form.otherSide(rt, node);
  }
  return ReadBackSide(Operate<op>(node.op, left, right));
}

template <bool spanning>
double NumericForm::readSlot(const NumericForm&, Runtime&, const Node& node) {
  const ParameterSlot& slot = *node.slot;
  return std::isfinite(slot.real) ? CallOperand(spanning, slot.real, slot.integer).number : kDeclined;
}

double NumericForm::readOther(const NumericForm& form, Runtime& rt, const Node& node) {
  return form.otherSide(rt, node);
}

bool NumericForm::argument(Runtime& rt, int index, OperandValue* out) const {
  const Node& node = nodes_[index];
  double raw = 0;
  if (node.shortcut == Shortcut::Leaf) {
    if (leaf(node, out)) return true;
  } else if (node.shortcut == Shortcut::LeafOperation) {
    OperandValue l, r;
    if (leaf(nodes_[node.left], &l) && leaf(nodes_[node.right], &r))
      return ReadBackOperand(Operate(node.op, l.number, r.number), out);
  } else if (node.shortcut == Shortcut::Operation) {
    // Read back by its reader, which gives a 0 as 0 where the registers may hold -0: a 0
    // is read back again, the whole way.
    const double value = node.read(*this, rt, node);
    if (std::isnan(value)) return false;
    if (value != 0) {
      *out = {value, TruncateToInteger(value), value};
      return true;
    }
    return operation(rt, node, &raw) && ReadBackOperand(raw, out);
  }
  return operand(rt, index, out);
}

bool NumericForm::callRegisters(Runtime& rt, const Node& node, CallRegisters* out) const {
  if (node.kind == NodeKind::TextMeasure) {
    if (!measure(rt, node, &out->value, &out->text)) return false;
    // As the dispatcher settles it: a float keeps its value, an integer gives its own.
    out->integer = out->value.integer;
    out->real = out->value.type == Type::Float ? out->value.real : out->integer;
    return std::isfinite(out->real);
  }
  // A slot that a literal names was found when the form was compiled.
  out->slot = node.slot;
  if (out->slot == nullptr && node.kind == NodeKind::ParameterSlot) {
    OperandValue number;
    if (!operand(rt, node.left, &number) || number.integer < 0 || number.integer >= kParameterSlots) return false;
    out->slot = &rt.parameters.slots[static_cast<size_t>(number.integer)];
  }
  if (out->slot != nullptr) {
    out->real = out->slot->real;
    out->integer = out->slot->integer;
  } else {
    OperandValue argument;
    if (!operand(rt, node.left, &argument)) return false;
    if (!CallFloat(node.function, argument.real, &out->value, &out->real)) return false;
    out->integer = out->value.integer;
  }
  return std::isfinite(out->real);
}

bool NumericForm::operand(Runtime& rt, int index, OperandValue* out) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
    case NodeKind::Literal:
      *out = node.literal;
      return true;
    case NodeKind::Operation: {
      double raw = 0;
      return operation(rt, node, &raw) && ReadBackOperand(raw, out);
    }
    case NodeKind::FloatCall: {
      OperandValue argument;
      double real = 0;
      if (!operand(rt, node.left, &argument) || !FloatValueOf(node.value, argument.real, &real)) return false;
      *out = CallOperand(node.spanning, real, TruncateToInteger(real));
      return true;
    }
    case NodeKind::TextMeasure:
      if (node.textFunction != TextFunction::Value) return measureOperand(rt, node, out);
      [[fallthrough]];
    case NodeKind::ParameterSlot: {
      CallRegisters c;
      if (!callRegisters(rt, node, &c)) return false;
      *out = CallOperand(node.spanning, c.real, c.integer);
      return true;
    }
    default: {
      VariableCell c;
      if (!cell(rt, node, &c)) return false;
      *out = CellValue(c);
      return true;
    }
  }
}

bool NumericForm::evaluate(Runtime& rt) const { return evaluateRoot(rt, false); }
KV_INLINE_ACROSS_FILES bool NumericForm::evaluateInline(Runtime& rt) const { return evaluateRoot(rt, true); }
KV_INLINE_ACROSS_FILES bool NumericForm::evaluateCovered(Runtime& rt) const { return evaluateRoot(rt, true, false); }

[[gnu::always_inline]] inline bool NumericForm::evaluateRoot(Runtime& rt, bool inlineOther, bool checkNesting) const {
  if (checkNesting && !NestingFits(rt.evaluator, height_)) return false;
  // Inline, a literal or a cell is loaded here rather than through its loader.
  const bool loaded = !inlineOther                ? loadRoot_(*this, rt)
                      : loadRoot_ == loadLiteral ? loadLiteral(*this, rt)
                      : loadRoot_ == loadCell    ? loadCell(*this, rt)
                                                 : loadRoot_(*this, rt);
  if (!loaded) return false;
  SetFoundDelimiter(rt.result, found_);
  if (listItem_) rt.result.endOfList = endOfList_;
  return true;
}

// A numeric node's value into the registers, as the evaluation of its text leaves it.
bool NumericForm::load(Runtime& rt, int index) const {
  const Node& node = nodes_[index];
  const Translation& t = *node.source;
  Results& r = rt.result;
  switch (node.kind) {
    case NodeKind::Literal:
      SetDecimalLiteral(r, t.operand.view(), t.decimal);
      break;
    case NodeKind::Operation: {
      double raw = 0;
      if (!operation(rt, node, &raw) || !SetFiniteOperationRegisters(r, raw)) return false;
      break;
    }
    case NodeKind::FloatCall:
    case NodeKind::ParameterSlot:
    case NodeKind::TextMeasure: {
      CallRegisters c;
      if (!callRegisters(rt, node, &c)) return false;
      if (!node.spanning) {
        SetOperationRegisters(r, c.real);
      } else if (c.slot != nullptr) {
        LoadParameterSlot(r, *c.slot, node.code);
      } else if (node.textFunction == TextFunction::Value) {
        ReturnTextValue(rt, c.text);
        SettleFunctionResult(r);
      } else {
        ReturnNumber(rt, c.value);
        SettleFunctionResult(r);
      }
      break;
    }
    default: {
      VariableCell c;
      if (!cell(rt, node, &c)) return false;
      LoadCell(rt, c);
      break;
    }
  }
  return true;
}

bool NumericForm::loadRoot(const NumericForm& form, Runtime& rt) { return form.load(rt, form.root_); }

[[gnu::always_inline]] inline bool NumericForm::loadLiteral(const NumericForm& form, Runtime& rt) {
  const Translation& t = *form.nodes_[form.root_].source;
  SetDecimalLiteral(rt.result, t.operand.view(), t.decimal);
  return true;
}

[[gnu::always_inline]] inline bool NumericForm::loadCell(const NumericForm& form, Runtime& rt) {
  VariableCell c;
  if (!form.cellOf(rt, form.nodes_[form.root_], &c)) return false;
  LoadNumberCell(rt.result, rt.format, c);
  return true;
}

bool NumericForm::loadSlot(const NumericForm& form, Runtime& rt) {
  const Node& node = form.nodes_[form.root_];
  if (!std::isfinite(node.slot->real)) return false;
  LoadParameterSlot(rt.result, *node.slot, node.code);
  return true;
}

template <NumericForm::Sides sides, Operator op>
[[gnu::always_inline]] inline bool NumericForm::leafOperation(double* raw) const {
  const Node& node = nodes_[root_];
  double left = 0, right = 0;
  if (!leafSides<sides>(node, &left, &right)) return false;
  *raw = Operate<op>(node.op, left, right);
  return true;
}

template <Operator op>
[[gnu::always_inline]] inline double NumericForm::rootOperation(Runtime& rt) const {
  const Node& node = nodes_[root_];
  const double left = side(rt, node.left);
  return Operate<op>(node.op, left, side(rt, node.right));
}

// Every case but the usual ones goes on in a function called last, so that the usual
// ones need no frame.
template <NumericForm::Sides sides, Operator op>
bool NumericForm::loadOperation(const NumericForm& form, Runtime& rt) {
  double raw = 0;
  if (sides == Sides::Readers)
    raw = form.rootOperation<op>(rt);
  else if (!form.leafOperation<sides, op>(&raw))
    return loadOperation<Sides::Readers, op>(form, rt);
  if constexpr (IsComparison(op)) {
    if (std::isnan(raw)) return false;
    SetTruthRegisters(rt.result, raw);
    return true;
  }
  if (!PassesUnchanged(std::fabs(raw))) return SetOtherOperationRegisters(rt.result, raw);
  SetOperationRegisters(rt.result, raw);
  return true;
}

// The target's cell is found before the value is evaluated; the value has no side effects,
// so a target not found declines before anything is written. As in loadOperation(), the
// cases but the usual ones go on in a function called last.
template <VarKind kind, NumericForm::Sides sides, Operator op>
bool NumericForm::assignOperation(Runtime& rt, const CompiledStatement& statement) {
  const NumericForm& form = statement.value;
  void* cell = RememberedAddress(statement.target->memo, *statement.targetTable);
  if (cell == nullptr) return assignOther<kind>(rt, statement);
  if (!NestingFits(rt.evaluator, form.height_)) return false;
  double raw = 0;
  if (sides == Sides::Readers)
    raw = form.rootOperation<op>(rt);
  else if (!form.leafOperation<sides, op>(&raw))
    return assignOperation<kind, Sides::Readers, op>(rt, statement);
  if (!PassesUnchanged(std::fabs(raw))) return form.assignOtherResult<kind>(rt, cell, raw);
  form.assignResult<kind>(rt, cell, raw);
  return true;
}

template <VarKind kind>
[[gnu::always_inline]] inline void NumericForm::assignResult(Runtime& rt, void* cell, double raw) const {
  Results& r = rt.result;
  SetOperationRegisters(r, raw);
  SetFoundDelimiter(r, found_);
  rt.interp.handled = true;
  StoreNumberCell({kind, cell}, r);
}

template <VarKind kind>
bool NumericForm::assignOtherResult(Runtime& rt, void* cell, double raw) const {
  if (!std::isfinite(raw)) return false;
  assignResult<kind>(rt, cell, raw);
  return true;
}

template <VarKind kind>
bool NumericForm::assignOther(Runtime& rt, const CompiledStatement& statement) {
  const VariableCell cell = FindNamedTarget(rt.variables, *statement.target, kind, *statement.targetTable);
  if (!cell.found() || !statement.value.evaluate(rt)) return false;
  rt.interp.handled = true;
  StoreNumberCell({kind, cell.address}, rt.result);
  return true;
}

// An operation on numbers at the root is the one loadOperation() loads (a comparison leaves
// its truth, which goes through evaluate()).
template <VarKind kind>
NumericForm::Assignment NumericForm::assignmentOf() const {
  const Node& root = nodes_[root_];
  if (listItem_ || root.kind != NodeKind::Operation || nodes_[root.left].text || IsComparison(root.op))
    return &assignOther<kind>;
  return BySides(sidesOf(root), [&root]<Sides sides>() {
    return ByOperator(root.op, []<Operator op>() -> Assignment {
      if constexpr (IsComparison(op))
        return &assignOther<kind>;
      else
        return &assignOperation<kind, sides, op>;
    });
  });
}

NumericForm::Assignment NumericForm::assignment(VarKind kind) const {
  switch (kind) {
    case VarKind::Float: return assignmentOf<VarKind::Float>();
    case VarKind::Long: return assignmentOf<VarKind::Long>();
    default: return assignmentOf<VarKind::Integer>();
  }
}

int NumericForm::removed() const { return removed_; }

}  // namespace kv
