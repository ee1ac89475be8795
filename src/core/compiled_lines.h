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
#include "core/parameter_lists.h"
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
  int32_t lineNo = 0;      // the line that is the statement; 0 for one that is part of a line
};

// An item of a procedure call's argument list that every call reads the same way: where
// its text starts in the list, where the next item starts, and its argument form (a number
// or a text) if it has one.
struct CallArgument {
  NumericForm form;
  bool compiled = false;
  uint8_t start = 0;
  uint8_t next = 0;
};

// A scalar that a DECLARE line declares.
struct DeclaredScalar {
  VariableName name;
  VarKind kind = VarKind::None;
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
  const TableState* targetTable = nullptr;  // the state of the target's table
  bool negated = false;                // IFNOT, WHILENOT, DEC, DECBY
  // IF, WHILE, ELSE and BREAK lines: the line the flow goes on at when the statement
  // skips, when that is known without evaluating anything on the way (0: not known).
  int32_t partner = 0;
  uint8_t token = 0;
  // A single-line condition: whether a statement follows ":", its token and argument
  // text, and its compiled form (null when there is none).
  bool hasStatement = false;
  uint8_t statementToken = 0;
  KString statementArgs;
  const CompiledStatement* statement = nullptr;
  // A procedure call: the PROC line, the argument list after it, its items read the same
  // way at every call, and where the items start that are read the usual way (-1: none).
  // GOTO and GOSUB: the label's line.
  int32_t callTarget = 0;
  std::string_view argumentList;
  std::vector<CallArgument> arguments;
  int restStart = -1;
  // DECLARE: the scalars, in the order of the list.
  std::vector<DeclaredScalar> scalars;
  // PARAMETERS: the names that take a variable, in the order of the list.
  std::vector<ParameterName> parameters;
  // ENDWHILE and CONTINUE: the line can run its loop head's line too (RunLoopEndWithHead).
  bool loopEnd = false;
};

struct Program;

class CompiledLines {
 public:
  // What the interpreter loop reads of a line before it runs it: the line's form, its
  // token and its operator mark. Every line has a form to run: until the line has first
  // run, one that compiles it and runs what it made; a line without a form of its own has
  // one that declines.
  struct Entry {
    const CompiledStatement* form = nullptr;
    uint8_t token = 0;
    bool operatorMark = false;
    bool loopEnd = false;  // the form's
  };

  // Forgets every form: `program` has been loaded. Without translation no line has a form.
  void reset(const Program& program, bool translate);
  // Whether there is an entry for each of `lineCount` lines (lines put into the table
  // without a reset have none).
  bool covers(int lineCount) const { return entries_.size() == static_cast<size_t>(lineCount) + 1; }
  // The entries of the loaded program's lines, by line number (1..count).
  const Entry* entries() const { return entries_.data(); }
  // The compiled form of a statement, made each time; null when there is none.
  const CompiledStatement* statement(Runtime& rt, const StatementText& text);
  // Makes the form of a line and keeps it in the line's entry; a line without one keeps
  // the form that declines.
  const CompiledStatement* compileLine(Runtime& rt, int32_t lineNo);

 private:
  std::vector<Entry> entries_;  // per line number
  std::vector<std::unique_ptr<CompiledStatement>> forms_;
};

// A loop end's line (ENDWHILE or CONTINUE) with its loop head's line after it, run without
// going back to the head as a line of its own, when the head's condition has a form that
// does not decline: the flow goes on in the body or after the loop, the head's line being
// the current one. False: nothing done, the line runs as usual (core/flow_blocks.cpp).
bool RunLoopEndWithHead(Runtime& rt);

// A procedure call, a statement whose token has no handler (core/flow_calls.cpp).
bool CompileProcedureCall(Runtime& rt, const StatementText& text, CompiledStatement& out);

// A statement that reads no argument text: its handler runs from the compiled form.
bool CompileWithoutText(Runtime& rt, const StatementText& text, CompiledStatement& out);

// The same for a statement that runs on every pass of a loop: the handler is built into
// the form's runner rather than called through it.
template <CommandHandler handler>
bool RunHandler(Runtime& rt, const CompiledStatement&) {
  handler(rt);
  return true;
}
template <CommandHandler handler>
bool CompileHandlerRun(Runtime&, const StatementText&, CompiledStatement& out) {
  out.run = RunHandler<handler>;
  return true;
}

}  // namespace kv
