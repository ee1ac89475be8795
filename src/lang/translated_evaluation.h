// The evaluator's translated form. Program lines never change after loading, and how the
// evaluator cuts, splits and classifies an argument depends only on the text, the
// delimiter, the mode and the operator mark (and the fixed function table). The outcome
// of that text work is kept per (text, delimiter, mode, mark) in a small tree, built by
// the very routines the text evaluator uses (lang/evaluation_steps.h), and every later
// evaluation of the same text runs the tree instead of the text work:
//
// - an operand cut off the text: how much goes, the found delimiter, the end-of-list flag;
// - an operation: the operator and the translations of its two sides;
// - a primary: a decimal literal with its value, a string literal with its escapes
//   translated, a scalar variable with its name hashed (looked up again every time, so
//   declarations and procedure returns are seen), or the text the primary step reads
//   (elements, areas, system variables, calls inside operands, texts that warn);
// - a call that spans the argument, and texts the text evaluator handles alone (an empty
//   text, a full cache): these run the text evaluator's own steps on the argument text.
//
// Errors and warnings come from the same code at the same points. A tree whose steps
// neither read nor write the argument text runs without touching it; the others are
// given the argument text the text evaluator would have at that point.
#pragma once
#include <string_view>

namespace kv {

struct Runtime;
struct Translation;

// The kept translation of an argument text, made now if there is none; null when the
// cache is full (the text is then evaluated as text).
const Translation* TranslateText(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators);

// Evaluate(), translated: the same registers, argument text, errors and warnings.
void EvaluateTranslated(Runtime& rt, char delimiter, int mode);

}  // namespace kv
