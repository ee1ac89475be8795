// The expression evaluator. It works on text throughout: an argument is cut off the
// argument text, trimmed, split at its loosest operator or classified as a primary
// operand; an operator's result becomes literal text and is classified again.
//
// Every step is a function of the text alone (cutting, the operator search, the
// classification), so their outcome is kept per argument text and used again
// (lang/translated_evaluation.cpp); this text evaluator stays as the reference.
#include "lang/evaluator.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluation_steps.h"
#include "lang/names.h"
#include "lang/operators.h"
#include "lang/primary.h"
#include "lang/text_scan.h"
#include "lang/translated_evaluation.h"

namespace kv {

namespace {

constexpr int kTooFewParameters = 212;
constexpr int kUndeclared = 215;
constexpr int kWrongType = 216;

bool IsListSeparator(char c) { return c == ',' || c == ';'; }

// Blanks around operands are ignored, also around a call that spans its argument: without
// this, "@LEN(A$) < 5" or a list item " @LEN(A$)" after ", " would not be read as a call.
void SkipBlanks(KString& args) {
  int n = 0;
  while (n < args.size() && args.byte(n) < 0x21) ++n;
  args.eraseFront(n);
}

bool StartsWithCall(std::string_view args) {
  size_t n = 0;
  while (n < args.size() && static_cast<uint8_t>(args[n]) < 0x21) ++n;
  return n < args.size() && args[n] == '@';
}

// An argument that is one function call and nothing else: the call reads its own
// arguments from the argument text, then its closing parenthesis and delimiter go.
void CallSpanningArgument(Runtime& rt, char delimiter) {
  KString& args = rt.interp.args;
  Results& r = rt.result;
  SkipBlanks(args);
  args.eraseFront(1);  // the "@"
  CallFunction(rt);
  SkipBlanks(args);
  if (!args.empty() && args[0] == ')') args.eraseFront(1);
  SkipBlanks(args);
  if (args.empty()) {
    SetFoundDelimiter(r, kWholeText);
    if (delimiter == kListItem) r.endOfList = true;
    return;
  }
  char c = args[0];
  if (c == delimiter || (delimiter == kListItem && IsListSeparator(c))) {
    SetFoundDelimiter(r, c);
    args.eraseFront(1);
    // As for any other item: a list that ends with its separator is exhausted.
    if (delimiter == kListItem && args.empty()) r.endOfList = true;
  }
}

// Apart from the check, which runs after every evaluation: the message names the value's
// text, which a number makes only here.
[[gnu::noinline, gnu::cold]] void WrongTypeError(Runtime& rt) { FatalError(rt, kWrongType, rt.result.text().view()); }

}  // namespace

bool DeclaringNames(const Runtime& rt) {
  return rt.interp.token == static_cast<uint8_t>(Cmd::kDECLARE) ||
         rt.interp.token == static_cast<uint8_t>(Cmd::kPARAMETERS);
}

void CheckMode(Runtime& rt, int mode) {
  bool isString = rt.result.type == Type::String;
  bool wantsString = mode == kString || mode == kRawString;
  bool wantsNumber = mode >= kNumeric && mode != kRawString;
  if ((wantsString && !isString) || (wantsNumber && isString)) WrongTypeError(rt);
}

DepthGuard::DepthGuard(Runtime& rt) : depth_(rt.evaluator.depth) { ++depth_; }
bool DepthGuard::tooDeep() const { return depth_ > kMaxDepth; }

OperandCut CutOperandText(std::string_view args, char delimiter, const FunctionTable& functions) {
  OperandCut cut;
  const int n = static_cast<int>(args.size());
  int end = n;
  if (delimiter == kListItem) {
    end = FindListSeparator(args, functions);
    if (end < 0) {
      end = n;
      cut.delimiter = kWholeText;
      cut.endOfList = true;
    } else {
      cut.delimiter = args[static_cast<size_t>(end)];
    }
  } else if (delimiter == kWholeText) {
    cut.delimiter = kWholeText;
  } else {
    end = FindAtDepthZero(args, functions, delimiter);
    if (end < 0) end = n;
    cut.delimiter = delimiter;
  }
  cut.end = end;
  int removed = end < n ? end + 1 : n;
  if (end < n && removed < n && args[static_cast<size_t>(removed)] == ']') ++removed;
  cut.removed = removed;
  if (delimiter == kListItem && removed >= n) cut.endOfList = true;
  return cut;
}

void PrepareOperand(const FunctionTable& functions, KString& operand) {
  operand.assign(Trim(operand.view()));
  const int n = operand.size();
  if (n > 2 && operand[0] == '(' && operand[n - 1] == ')' &&
      FindAtDepthZero(operand.view().substr(1), functions, ')') == n - 2) {
    operand.eraseFront(1);
    operand.truncate(n - 2);
  }
}

bool SpansCall(std::string_view args, bool operators, const FunctionTable& functions) {
  return StartsWithCall(args) && !(operators && FindOperator(args, functions).found());
}

void EvaluateSpanningCall(Runtime& rt, char delimiter, int mode) {
  CallSpanningArgument(rt, delimiter);
  CheckMode(rt, mode);
}

void EvaluateText(Runtime& rt, char delimiter, int mode) {
  Results& r = rt.result;
  KString& args = rt.interp.args;
  r.type = Type::None;
  DepthGuard depth(rt);
  if (depth.tooDeep()) {
    FatalError(rt, kNestingTooDeep);  // the GOSUB/PROC message, reused (evaluation_steps.h)
    return;
  }
  if (delimiter == kListItem) r.endOfList = false;
  if (delimiter != kListItem && args.empty()) {
    FatalError(rt, kTooFewParameters);
    return;
  }
  const bool operators = rt.interp.operatorMark;
  if (SpansCall(args.view(), operators, rt.functions)) {
    EvaluateSpanningCall(rt, delimiter, mode);
    return;
  }
  const OperandCut cut = CutOperandText(args.view(), delimiter, rt.functions);
  KString operand;
  operand.assign(args.data(), static_cast<size_t>(cut.end));
  SetFoundDelimiter(r, cut.delimiter);
  if (cut.endOfList) r.endOfList = true;
  args.eraseFront(cut.removed);
  PrepareOperand(rt.functions, operand);
  const KString rest = args;

  OperatorSplit split;
  if (operators) split = FindOperator(operand.view(), rt.functions);
  Lookup found = Lookup::Found;
  if (split.found()) {
    EvaluateOperation(rt, operand, split, mode);
  } else {
    found = EvaluatePrimary(rt, operand, mode);
  }

  args = rest;
  SetFoundDelimiter(r, cut.delimiter);
  if (found == Lookup::NotFound && !DeclaringNames(rt)) Warning(rt, kUndeclared, operand.view());
  CheckMode(rt, mode);
}

void Evaluate(Runtime& rt, char delimiter, int mode) {
  if (rt.evaluator.translate) {
    EvaluateTranslated(rt, delimiter, mode);
  } else {
    EvaluateText(rt, delimiter, mode);
  }
}

int32_t ReadInt(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kNumeric);
  return rt.result.integer;
}

double ReadFloat(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kNumeric);
  return rt.result.real;
}

const KString& ReadText(Runtime& rt, char delimiter, int mode) {
  Evaluate(rt, delimiter, mode);
  return rt.result.text();
}

void SkipArgument(Runtime& rt, char delimiter) {
  KString& args = rt.interp.args;
  int end = -1;
  if (delimiter == kWholeText) {
    end = args.size();
  } else if (delimiter == kListItem) {
    end = FindListSeparator(args.view(), rt.functions);
  } else {
    end = FindAtDepthZero(args.view(), rt.functions, delimiter);
  }
  if (args.empty() || end < 0) {
    FatalError(rt, kTooFewParameters);
    return;
  }
  args.eraseFront(end + 1);
}

KString CutArgument(Runtime& rt, char delimiter) {
  KString& args = rt.interp.args;
  int end = FindAtDepthZero(args.view(), rt.functions, delimiter);
  if (end < 0) end = args.size();
  KString text(Trim(args.view().substr(0, static_cast<size_t>(end))));
  args.eraseFront(end + 1);
  return text;
}

}  // namespace kv
