// Reading operands from the argument text: evaluate one argument up to its delimiter.
//
// Delimiters: ',' (another argument follows), ')' (the last argument of a function),
// ' ' (the rest of the line), 'p' (one item of a list separated by ',' or ';'; the found
// delimiter tells which, the end-of-list flag is set after the last item and cleared by
// every other item; an empty text is allowed), or any other character, searched at
// bracket depth 0. A list reader that tests the flag before its first item clears it first.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "core/kstring.h"

namespace kv {

struct Runtime;
struct TranslationCache;

// The delimiters with a meaning of their own; any other character ends the argument at its
// first occurrence at bracket depth 0.
constexpr char kListItem = 'p';   // one item of a list separated by "," or ";"
constexpr char kWholeText = ' ';  // the whole (remaining) text: the last argument of a command

// Evaluation modes: 0 any type, 1 a string, 9 a string whose literals keep their escapes
// (only "\\" is translated), 2 or more anything but a string. A wrong type is error 216.
enum Mode : int { kAnyType = 0, kString = 1, kNumeric = 2, kRawString = 9 };

struct EvaluatorState {
  EvaluatorState();
  ~EvaluatorState();
  EvaluatorState(const EvaluatorState&) = delete;
  EvaluatorState& operator=(const EvaluatorState&) = delete;

  int depth = 0;  // evaluations in progress, one inside the other
  // Each argument text is translated once and its translation kept; off, every
  // evaluation works on the text alone (the reference the translation is tested against).
  bool translate = true;
  std::unique_ptr<TranslationCache> cache;
  // The texts the argument forms (lang/numeric_form.h) compute on their way, one per step
  // that makes a text; a form runs nothing that evaluates, so one set serves them all.
  static constexpr int kFormTexts = 6;
  std::array<KString, kFormTexts> formTexts;
};

// Cuts the next argument off the argument text, ended by `delimiter`, evaluates it and
// leaves the value in the result registers.
void Evaluate(Runtime& rt, char delimiter, int mode);

// One numeric argument (mode 2): its integer result.
int32_t ReadInt(Runtime& rt, char delimiter);
// One numeric argument (mode 2): its float result.
double ReadFloat(Runtime& rt, char delimiter);
// One argument in `mode` (1, 9, or 0 for the text form of any value): its string result.
const KString& ReadText(Runtime& rt, char delimiter, int mode = kString);
// Removes the next argument and its delimiter without evaluating it; error 212 when the
// argument text is empty or the delimiter does not occur at depth 0.
void SkipArgument(Runtime& rt, char delimiter);
// Removes the text up to the first `delimiter` at depth 0 and the delimiter itself
// (everything when there is none) and returns it trimmed, for operands that are names.
KString CutArgument(Runtime& rt, char delimiter);

struct Results;
struct ParameterSlot;
// The registers of "@%n)" and its kin: slot n as the type of the code.
void LoadParameterSlot(Results& r, const ParameterSlot& slot, uint8_t code);
// What the dispatcher does to a built-in function's result: a string or integer result
// gets its integer as float register.
void SettleFunctionResult(Results& r);

// Calls the function whose code starts the argument text (the "@" already removed): a
// built-in handler, parameter access, or a user-defined function.
void CallFunction(Runtime& rt);

}  // namespace kv
