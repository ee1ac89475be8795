#include "lang/operators.h"

#include <cmath>

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/literals.h"
#include "lang/text_scan.h"

namespace kv {

namespace {

constexpr char kOperatorMark = 0x15;  // before M, A or O: MOD, AND, OR
constexpr int kGroups = 5;

enum ErrorId { kInvalidValue = 200, kDivisionByZero = 201, kWrongType = 216 };

bool PrecededByOperatorCharacter(uint8_t c) {
  switch (c) {
    case '*': case '-': case '/': case '+': case '\\': case '^': case ',': case ';':
    case '>': case '<': case '=': case ':': case '.': case '(': case '[':
      return true;
    default:
      return false;
  }
}

struct Candidate {
  Operator op;
  int group;  // 0-based
  int length;
};

// The operators that start at text[i]: at most one of group 1 and one single-character one.
int CandidatesAt(std::string_view t, size_t i, Candidate out[2]) {
  char c = t[i];
  char next = i + 1 < t.size() ? t[i + 1] : '\0';
  int n = 0;
  switch (c) {
    case '<':
      if (next == '>') out[n++] = {Operator::NotEqual, 0, 2};
      if (next == '=') out[n++] = {Operator::LessEqual, 0, 2};
      out[n++] = {Operator::Less, 1, 1};
      break;
    case '>':
      if (next == '=') out[n++] = {Operator::GreaterEqual, 0, 2};
      out[n++] = {Operator::Greater, 1, 1};
      break;
    case '=': out[n++] = {Operator::Equal, 1, 1}; break;
    case '-': out[n++] = {Operator::Minus, 2, 1}; break;
    case '+': out[n++] = {Operator::Plus, 2, 1}; break;
    case '\\': out[n++] = {Operator::IntDivide, 3, 1}; break;
    case '/': out[n++] = {Operator::Divide, 3, 1}; break;
    case '*': out[n++] = {Operator::Multiply, 3, 1}; break;
    case '^': out[n++] = {Operator::Power, 4, 1}; break;
    case kOperatorMark:
      // The search works on an upper-cased copy, so the letter may be written either way.
      if (next == 'O' || next == 'o') out[n++] = {Operator::Or, 2, 2};
      if (next == 'M' || next == 'm') out[n++] = {Operator::Mod, 3, 2};
      if (next == 'A' || next == 'a') out[n++] = {Operator::And, 3, 2};
      break;
    default: break;
  }
  return n;
}

}  // namespace

OperatorSplit FindOperator(std::string_view t, const FunctionTable& functions) {
  OperatorSplit rightmost[kGroups];
  for (DepthScanner s(t, functions); !s.done(); s.advance()) {
    if (s.atDepthZero() && s.current() == ':') break;
    if (s.parens() + s.squares() != 0) continue;
    size_t i = static_cast<size_t>(s.position());
    if (i > 0 && PrecededByOperatorCharacter(static_cast<uint8_t>(t[i - 1]))) continue;
    Candidate c[2];
    int n = CandidatesAt(t, i, c);
    for (int k = 0; k < n; ++k) rightmost[c[k].group] = {c[k].op, static_cast<int>(i), c[k].length};
  }
  for (const OperatorSplit& g : rightmost)
    if (g.found() && g.position >= 1) return g;
  return {};
}

namespace {

// The numeric value an operand contributes: its float result, or its integer result
// when the float result is 0.
double NumericValue(const Results& r) { return r.real != 0 ? r.real : r.integer; }

// Division and remainder work on both operands truncated toward zero.
bool TruncatedDivisor(double r, double* divisor, ArithmeticFault* fault) {
  *divisor = std::trunc(r);
  if (r == 0 || *divisor == 0) {
    *fault = ArithmeticFault::DivisionByZero;
    return false;
  }
  return true;
}

// fmod of two whole numbers; below 2^53 both are exact integers, and the integer
// remainder is the same value (its sign the dividend's, also for a zero).
double Remainder(double l, double d) {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  if (!(l > -kExact && l < kExact && d > -kExact && d < kExact)) return std::fmod(l, d);
  const double m = static_cast<double>(static_cast<int64_t>(l) % static_cast<int64_t>(d));
  return m != 0 ? m : std::copysign(0.0, l);
}

double Arithmetic(Runtime& rt, Operator op, double l, double r) {
  ArithmeticFault fault = ArithmeticFault::None;
  const double value = ApplyOperator(op, l, r, &fault);
  if (fault != ArithmeticFault::None)
    FatalError(rt, fault == ArithmeticFault::DivisionByZero ? kDivisionByZero : kInvalidValue);
  return value;
}

}  // namespace

double ApplyOtherOperator(Operator op, double l, double r, ArithmeticFault* fault) {
  double d = 0;
  switch (op) {
    case Operator::Plus:
    case Operator::Minus:
    case Operator::Multiply: return ApplyOperator(op, l, r, fault);
    case Operator::Divide:
      if (r == 0) {
        *fault = ArithmeticFault::DivisionByZero;
        return 0;
      }
      return l / r;
    case Operator::Power:
      if (l <= 0) {
        *fault = ArithmeticFault::InvalidValue;
        return 0;
      }
      // e^(R ln L) in extended precision, so that 2^3 comes out as 8 and not 7.999...
      return static_cast<double>(std::exp(static_cast<long double>(r) * std::log(static_cast<long double>(l))));
    case Operator::IntDivide:
      return TruncatedDivisor(r, &d, fault) ? std::trunc(std::trunc(l) / d) : 0;
    case Operator::Mod:
      // Inside the 32-bit range more cheaply (a 64-bit remainder is a library call in the
      // 32-bit build), and without truncating first.
      if (WordRemainderFits(l, r)) return WordRemainder(l, r);
      return TruncatedDivisor(r, &d, fault) ? Remainder(std::trunc(l), d) : 0;
    case Operator::And: return l != 0 && r != 0;
    case Operator::Or: return l != 0 || r != 0;
    default: return Compare(op, CompareOrder(l, r));
  }
}

LeftOperand TakeLeftOperand(const Results& r) {
  LeftOperand left{r.type, NumericValue(r), {}};
  // Only a string's text takes part in an operation.
  if (r.type == Type::String) left.text = r.text();
  return left;
}

void CombineOperands(Runtime& rt, Operator op, const LeftOperand& left, int mode) {
  Results& r = rt.result;
  const Type leftType = left.type, rightType = r.type;
  double rightValue = NumericValue(r);

  bool leftString = leftType == Type::String, rightString = rightType == Type::String;
  if ((leftString || rightString) && leftType != rightType) {
    FatalError(rt, kWrongType, r.text().view());
    SetOperationNumber(rt, 0);
    return;
  }
  if (leftString && op == Operator::Plus) {
    KString joined = left.text;
    joined.append(r.text().view());
    // The joined text is read back as a string literal, escapes and all.
    SetStringLiteral(rt, joined.view(), mode);
    return;
  }
  double value = 0;
  if (leftString && IsComparison(op)) {
    value = Compare(op, left.text.view().compare(r.text().view()));
  } else if (leftString) {
    // Arithmetic on two strings takes the numbers their texts stand for.
    value = Arithmetic(rt, op, TextToFloat(left.text.view()).value, TextToFloat(r.text().view()).value);
  } else {
    value = Arithmetic(rt, op, left.value, rightValue);
  }
  if (!std::isfinite(value)) {
    // A result beyond the double range is no value a program can go on with.
    FatalError(rt, kInvalidValue);
    value = 0;
  }
  SetOperationNumber(rt, value);
}

void JoinAtSeparator(const KString& operand, const OperatorSplit& split, KString& out) {
  out.assign(operand.data(), static_cast<size_t>(split.position));
  out.append(kSeparator);
  int rightStart = split.position + split.length;
  out.append(operand.data() + rightStart, static_cast<size_t>(operand.size() - rightStart));
}

void EvaluateOperation(Runtime& rt, const KString& operand, const OperatorSplit& split, int mode) {
  // The operator becomes the separator "|": the left side ends there, the right side
  // runs to the end.
  JoinAtSeparator(operand, split, rt.interp.args);
  Evaluate(rt, kSeparator, kAnyType);
  const LeftOperand left = TakeLeftOperand(rt.result);
  Evaluate(rt, kWholeText, kAnyType);
  CombineOperands(rt, split.op, left, mode);
}

}  // namespace kv
