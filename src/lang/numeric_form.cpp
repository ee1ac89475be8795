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
  } else if (t.primary.kind == PrimaryKind::Decimal) {
    if (!t.decimal.valid) return -1;
    node.kind = NodeKind::Literal;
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
    Outcome o;
    if (!run(rt, e.index[k], &o)) return false;
    index[k] = o.value.integer;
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

bool NumericForm::run(Runtime& rt, int index, Outcome* out) const {
  const Node& node = nodes_[index];
  const Translation& t = *node.source;
  switch (node.kind) {
    case NodeKind::Variable: {
      out->cell = FindScalar(rt.variables, t.name, node.variable, t.memo);
      if (!out->cell.found()) return false;
      out->value = CellValue(out->cell);
      return true;
    }
    case NodeKind::Element:
      if (!resolveElement(rt, elements_[node.left], &out->cell)) return false;
      out->value = CellValue(out->cell);
      return true;
    case NodeKind::Literal:
      out->value = {t.decimal.real != 0 ? t.decimal.real : t.decimal.integer, t.decimal.integer};
      return true;
    case NodeKind::Operation: {
      Outcome left, right;
      if (!run(rt, node.left, &left) || !run(rt, node.right, &right)) return false;
      ArithmeticFault fault = ArithmeticFault::None;
      out->raw = ApplyOperator(node.op, left.value.number, right.value.number, &fault);
      if (fault != ArithmeticFault::None || !std::isfinite(out->raw)) return false;
      const double real = OperationResultValue(out->raw);
      const int32_t integer = TruncateToInteger(real);
      out->value = {real != 0 ? real : integer, integer};
      return true;
    }
  }
  return false;
}

bool NumericForm::evaluate(Runtime& rt) const {
  if (!NestingFits(rt, height_)) return false;
  Outcome o;
  if (!run(rt, root_, &o)) return false;
  const Node& node = nodes_[root_];
  const Translation& t = *node.source;
  Results& r = rt.result;
  switch (node.kind) {
    case NodeKind::Variable:
    case NodeKind::Element: LoadCell(rt, o.cell); break;
    case NodeKind::Literal: SetDecimalLiteral(r, t.operand.view(), t.decimal); break;
    case NodeKind::Operation: SetOperationNumber(rt, o.raw); break;
  }
  SetFoundDelimiter(r, t.found);
  return true;
}

int NumericForm::removed() const { return nodes_[root_].source->removed; }

}  // namespace kv
