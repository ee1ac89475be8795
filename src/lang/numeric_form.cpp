#include "lang/numeric_form.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "lang/conversions.h"
#include "lang/evaluation_steps.h"
#include "lang/evaluator.h"
#include "lang/literals.h"
#include "lang/number_text.h"
#include "lang/text_scan.h"
#include "lang/translated_evaluation.h"
#include "lang/translation_cache.h"

namespace kv {

namespace {

bool IsNumericKind(VarKind kind) {
  return kind == VarKind::Integer || kind == VarKind::Long || kind == VarKind::Float;
}

// The registers a cell's value is loaded into, as the next step reads them.
OperandValue CellValue(const VariableCell& cell) {
  if (cell.kind == VarKind::Float) {
    const double real = cell.real();
    const int32_t integer = TruncateToInteger(real);
    return {real != 0 ? real : integer, integer};
  }
  return {static_cast<double>(cell.integer()), cell.integer()};
}

}  // namespace

bool NumericForm::compile(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators) {
  nodeCount_ = elementCount_ = height_ = 0;
  root_ = -1;
  if (delimiter == kListItem || mode == kString || mode == kRawString) return false;
  const Translation* t = TranslateText(rt, text, delimiter, mode, operators);
  if (t == nullptr) return false;
  root_ = add(rt, *t, 1);
  return root_ >= 0;
}

bool NumericForm::compileElement(Runtime& rt, std::string_view target, bool operators) {
  if (!compile(rt, target, kWholeText, kAnyType, operators)) return false;
  const Node& root = nodes_[root_];
  return root.kind == NodeKind::Element && root.source->operand.view() == target;
}

bool NumericForm::elementCell(Runtime& rt, VariableCell* cell) const {
  return NestingFits(rt, height_) && resolveElement(rt, elements_[nodes_[root_].left], cell);
}

// The node of a translation and of everything under it; -1 when one of them is not numeric.
int NumericForm::add(Runtime& rt, const Translation& t, int depth) {
  if (t.kind != TranslationKind::Operand || t.touchesArgs || t.endOfList || nodeCount_ >= kMaxNodes) return -1;
  height_ = std::max(height_, depth);
  Node node;
  node.source = &t;
  if (t.op != Operator::None) {
    if (t.right == nullptr) return -1;
    node.kind = NodeKind::Operation;
    node.op = t.op;
    const int left = add(rt, *t.left, depth + 1);
    const int right = left < 0 ? -1 : add(rt, *t.right, depth + 1);
    if (right < 0) return -1;
    node.left = static_cast<int8_t>(left);
    node.right = static_cast<int8_t>(right);
  } else if (t.primary.kind == PrimaryKind::Scalar) {
    if (!t.named || !IsNumericKind(t.primary.variable)) return -1;
    node.kind = NodeKind::Variable;
    node.variable = t.primary.variable;
    node.generation = TableGeneration(rt.variables, node.variable);
  } else if (t.primary.kind == PrimaryKind::Decimal) {
    if (!t.decimal.valid) return -1;
    node.kind = NodeKind::Literal;
    node.literal = {t.decimal.real != 0 ? t.decimal.real : t.decimal.integer, t.decimal.integer};
  } else if (t.primary.kind == PrimaryKind::Element) {
    const int element = addElement(rt, t, depth);
    if (element < 0) return -1;
    node.kind = NodeKind::Element;
    node.left = static_cast<int8_t>(element);
  } else {
    return -1;
  }
  if (nodeCount_ >= kMaxNodes) return -1;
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
  KString list(inside);
  list.append(',');
  std::string_view rest = list.view();
  for (; e.indexCount < 3 && !rest.empty(); ++e.indexCount) {
    const Translation* index = TranslateText(rt, rest, ',', kAnyType, t.operators);
    if (index == nullptr) return -1;
    const int node = add(rt, *index, depth + 1);
    if (node < 0) return -1;
    e.index[e.indexCount] = static_cast<int8_t>(node);
    rest = rest.substr(index->removed);
  }
  if (!rest.empty()) return -1;  // a fourth index: error 254
  elements_[elementCount_] = e;
  return elementCount_++;
}

bool NumericForm::resolveElement(Runtime& rt, const ElementRef& e, VariableCell* cell) const {
  int32_t index[3] = {0, 0, 0};
  for (int k = 0; k < e.indexCount; ++k) {
    OperandValue v;
    if (!operand(rt, e.index[k], &v)) return false;
    index[k] = v.integer;
  }
  NamedTable<ArrayShape>& arrays = rt.variables.arrays;
  if (e.generation != arrays.generation()) {
    e.number = arrays.find(e.name);
    e.generation = arrays.generation();
  }
  if (e.number == 0) return false;
  const ArrayShape& shape = arrays.value(e.number);
  for (int k = 0; k < 3; ++k)
    if (index[k] < 0 || index[k] > shape.bounds[k]) return false;
  if (!IsNumericKind(shape.kind)) return false;
  *cell = ElementCell(rt.variables, shape, index);
  return true;
}

// A variable's or an element's cell; false when there is none.
bool NumericForm::cell(Runtime& rt, const Node& node, VariableCell* out) const {
  if (node.kind == NodeKind::Element) return resolveElement(rt, elements_[node.left], out);
  const Translation& t = *node.source;
  if (t.memo.generation == *node.generation && t.memo.address != nullptr) {
    out->kind = node.variable;
    out->address = t.memo.address;
    return true;
  }
  *out = FindScalar(rt.variables, t.name, node.variable, t.memo);
  return out->found();
}

// An operation's result before it is read back; false where the evaluator raises an error.
bool NumericForm::operation(Runtime& rt, const Node& node, double* raw) const {
  OperandValue left, right;
  if (!operand(rt, node.left, &left) || !operand(rt, node.right, &right)) return false;
  ArithmeticFault fault = ArithmeticFault::None;
  *raw = ApplyOperator(node.op, left.number, right.number, &fault);
  return fault == ArithmeticFault::None && std::isfinite(*raw);
}

bool NumericForm::operand(Runtime& rt, int index, OperandValue* out) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
    case NodeKind::Literal:
      *out = node.literal;
      return true;
    case NodeKind::Operation: {
      double raw = 0;
      if (!operation(rt, node, &raw)) return false;
      const double real = OperationResultValue(raw);
      const int32_t integer = TruncateToInteger(real);
      *out = {real != 0 ? real : integer, integer};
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

bool NumericForm::evaluate(Runtime& rt) const {
  if (!NestingFits(rt, height_)) return false;
  const Node& node = nodes_[root_];
  const Translation& t = *node.source;
  Results& r = rt.result;
  switch (node.kind) {
    case NodeKind::Literal:
      SetDecimalLiteral(r, t.operand.view(), t.decimal);
      break;
    case NodeKind::Operation: {
      double raw = 0;
      if (!operation(rt, node, &raw)) return false;
      SetOperationNumber(rt, raw);
      break;
    }
    default: {
      VariableCell c;
      if (!cell(rt, node, &c)) return false;
      LoadCell(rt, c);
      break;
    }
  }
  SetFoundDelimiter(r, t.found);
  return true;
}

int NumericForm::removed() const { return nodes_[root_].source->removed; }

}  // namespace kv
