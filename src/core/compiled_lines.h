// Lines that run from a form prepared the first time they run. A statement whose steps
// can be worked out once from its text (lang/numeric_form.h: numeric values, conditions,
// targets) registers a compiler next to its handler (core/commands.h); the compiled form
// runs without the line being copied into the argument text.
//
// A compiled form either does exactly what the handler would do, or declines before it
// has changed anything; the line then runs through its handler as always. Line numbers
// are fixed once a program is loaded, so the forms are kept per line until the next load.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "lang/numeric_form.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;
struct TargetText;

// A statement as its compiler sees it: the token and the argument text after it.
struct StatementText {
  uint8_t token = 0;
  std::string_view args;
  bool operators = false;  // the line's operator mark
};

struct CompiledStatement;
// Runs the compiled form; false: declined, nothing has changed.
using CompiledRunner = bool (*)(Runtime&, const CompiledStatement&);

struct CompiledStatement {
  CompiledRunner run = nullptr;
  CommandHandler handler = nullptr;    // a statement that reads no argument text
  NumericForm value;                   // the value, the condition or the step
  NumericForm element;                 // an element target
  const TargetText* target = nullptr;  // a scalar target
  VarKind kind = VarKind::None;        // the target's kind
  bool negated = false;                // IFNOT, WHILENOT, DEC, DECBY
  uint8_t token = 0;
  // A single-line condition: whether a statement follows ":", its token and argument
  // text, and its compiled form (null when there is none).
  bool hasStatement = false;
  uint8_t statementToken = 0;
  KString statementArgs;
  const CompiledStatement* statement = nullptr;
};

class CompiledLines {
 public:
  // Forgets every form: a program has been loaded with `lineCount` lines.
  void reset(int lineCount);
  // The compiled form of the statement, made now if it has not been tried; null when
  // there is none. Forms of lines are kept by line number, others are made each time.
  const CompiledStatement* line(Runtime& rt, int32_t lineNo);
  const CompiledStatement* statement(Runtime& rt, const StatementText& text);

 private:
  static constexpr int32_t kUntried = 0;
  static constexpr int32_t kNone = -1;
  std::vector<int32_t> lines_;  // per line: kUntried, kNone, or the form's number + 1
  std::vector<std::unique_ptr<CompiledStatement>> forms_;
};

// Runs the current line's compiled form; false when it has none or declined.
bool RunCompiledLine(Runtime& rt);

// A statement that reads no argument text: its handler runs from the compiled form.
bool CompileWithoutText(Runtime& rt, const StatementText& text, CompiledStatement& out);

}  // namespace kv
