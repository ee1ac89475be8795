// The steps of one evaluation, shared by the text evaluator and the translated form that
// keeps their outcome (lang/translated_evaluation.cpp): both run the same code, so they
// follow the same rules by construction.
#pragma once
#include <string_view>

#include "core/kstring.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/results.h"

namespace kv {

struct Runtime;

// Message 114 is the one of GOSUB and PROC calls nested too deep ("Zu tiefe
// GOSUB/PROC-Verschachtelung!"); there is none for expressions, so evaluations nested
// too deep report it too, on both paths.
constexpr int kNestingTooDeep = 114;

// Where the next operand ends in the argument text, and what cutting it leaves.
struct OperandCut {
  int end = 0;            // the operand is text[0, end)
  int removed = 0;        // bytes removed from the front: the operand, its delimiter, a "]" after it
  char delimiter = ' ';   // the found delimiter
  bool endOfList = false; // the end-of-list flag is set
};
OperandCut CutOperandText(std::string_view args, char delimiter, const FunctionTable& functions);

// Trims the operand and removes one pair of parentheses around all of it.
void PrepareOperand(const FunctionTable& functions, KString& operand);

// The argument is one function call and nothing else (no operator outside it).
bool SpansCall(std::string_view args, bool operators, const FunctionTable& functions);

// The call that spans the argument: the "@" and code go, the function reads its own
// arguments, then its ")" and the delimiter go. The mode is checked.
void EvaluateSpanningCall(Runtime& rt, char delimiter, int mode);

// Error 216 when the value's type does not suit the mode.
void CheckMode(Runtime& rt, int mode);

// Undeclared names raise no warning while names are being declared (DECLARE, PARAMETERS).
bool DeclaringNames(const Runtime& rt);

// The delimiter register: the character an evaluation stopped at.
inline void SetFoundDelimiter(Results& r, char c) {
  r.delimiter.data()[0] = c;
  r.delimiter.setLength(1);
}

// The evaluator as text throughout: the reference for the translated form.
void EvaluateText(Runtime& rt, char delimiter, int mode);

// Evaluations nest through operators, brackets, calls and the bodies of user functions,
// which may call themselves. A text of one line nests at most about 130 deep; the limit
// keeps a runaway recursion within the stack (at most about 1.5 KB per level) and ends it with
// an error message.
constexpr int kMaxDepth = 600;

// Evaluations `levels` deep, one inside the other, can start now without error 114.
inline bool NestingFits(const EvaluatorState& evaluator, int levels) { return evaluator.depth + levels <= kMaxDepth; }

// Counts one evaluation in progress; too deep is error 114.
class DepthGuard {
 public:
  explicit DepthGuard(Runtime& rt);
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool tooDeep() const;

 private:
  int& depth_;
};

}  // namespace kv
