/*
 * Gives each program line a form to run and replaces it at the line's first run. A reset points
 * every entry at one of two shared forms: one compiles the line when run, the other declines.
 * Compiling overwrites the entry with the line's own form or the declining one, so a line is tried
 * once per load. Entries hold plain pointers, while forms_ owns what was compiled.
 */
#include "core/compiled_lines.h"

#include "core/runtime.h"

namespace kv {

namespace {

// The form of a line that has not run yet: the line's own form is made now and run.
bool CompileAndRun(Runtime& rt, const CompiledStatement&) {
  const CompiledStatement* form = rt.compiledLines.compileLine(rt, rt.interp.lineNo);
  return form->run(rt, *form);
}

bool Decline(Runtime&, const CompiledStatement&) { return false; }

CompiledStatement Running(CompiledRunner run) {
  CompiledStatement form;
  form.run = run;
  return form;
}

const CompiledStatement kNotTried = Running(CompileAndRun);
const CompiledStatement kNoForm = Running(Decline);

}  // namespace

void CompiledLines::reset(const Program& program, bool translate) {
  const int count = program.count();
  // One entry more than there are lines, so that line numbers index directly: 3 lines give entries
  // 0 to 3, and entry 0 declines.
  entries_.assign(static_cast<size_t>(count) + 1, Entry{&kNoForm});
  for (int n = 1; n <= count; ++n) {
    const Line& line = program.line(n);
    Entry& e = entries_[static_cast<size_t>(n)];
    e.token = line.length == 0 ? 0 : line.bytes[0];
    e.operatorMark = program.operatorMark[static_cast<size_t>(n)] != 0;
    if (translate && line.length > 0) e.form = &kNotTried;
  }
  // Cleared only after the entries have let go of the old forms.
  forms_.clear();
}

const CompiledStatement* CompiledLines::statement(Runtime& rt, const StatementText& text) {
  StatementCompiler compiler = rt.commands.compiler(text.token);
  // A token without a handler calls a procedure, as the dispatcher runs it.
  if (compiler == nullptr && rt.commands[text.token] == nullptr) compiler = CompileProcedureCall;
  if (compiler == nullptr) return nullptr;
  // Allocated singly so that its address holds while forms_ grows; entries and other forms keep
  // pointers to it.
  auto form = std::make_unique<CompiledStatement>();
  form->token = text.token;
  if (!compiler(rt, text, *form) || form->run == nullptr) return nullptr;
  forms_.push_back(std::move(form));
  return forms_.back().get();
}

const CompiledStatement* CompiledLines::compileLine(Runtime& rt, int32_t lineNo) {
  const Line& line = rt.program.line(lineNo);
  Entry& e = entries_[static_cast<size_t>(lineNo)];
  // The line must not be empty, as length 0 would wrap around in the subtraction; reset leaves
  // empty lines on the declining form, so they do not get here by running.
  const StatementText text{e.token,
                           std::string_view(reinterpret_cast<const char*>(line.bytes) + 1, line.length - 1u),
                           e.operatorMark, lineNo};
  const CompiledStatement* form = statement(rt, text);
  e.form = form != nullptr ? form : &kNoForm;
  e.loopEnd = e.form->loopEnd;
  return e.form;
}

namespace {

bool RunWithoutText(Runtime& rt, const CompiledStatement& form) {
  form.handler(rt);
  return true;
}

}  // namespace

bool CompileWithoutText(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  out.handler = rt.commands[text.token];
  out.run = out.handler ? RunWithoutText : nullptr;
  return out.handler != nullptr;
}

}  // namespace kv
