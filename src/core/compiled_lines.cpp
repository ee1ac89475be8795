#include "core/compiled_lines.h"

#include "core/runtime.h"

namespace kv {

void CompiledLines::reset(int lineCount) {
  lines_.assign(static_cast<size_t>(lineCount) + 1, kUntried);
  forms_.clear();
}

const CompiledStatement* CompiledLines::statement(Runtime& rt, const StatementText& text) {
  StatementCompiler compiler = rt.commands.compiler(text.token);
  // A token without a handler calls a procedure, as the dispatcher runs it.
  if (compiler == nullptr && rt.commands[text.token] == nullptr) compiler = CompileProcedureCall;
  if (compiler == nullptr) return nullptr;
  auto form = std::make_unique<CompiledStatement>();
  form->token = text.token;
  if (!compiler(rt, text, *form) || form->run == nullptr) return nullptr;
  forms_.push_back(std::move(form));
  return forms_.back().get();
}

const CompiledStatement* CompiledLines::compileLine(Runtime& rt, int32_t lineNo) {
  if (lineNo <= 0 || static_cast<size_t>(lineNo) >= lines_.size()) return nullptr;
  const Line& line = rt.program.line(lineNo);
  StatementText text;
  if (line.length > 0) {
    text.token = line.bytes[0];
    text.args = std::string_view(reinterpret_cast<const char*>(line.bytes) + 1, line.length - 1);
  }
  text.operators = rt.program.operatorMark[static_cast<size_t>(lineNo)] != 0;
  const CompiledStatement* form = line.length > 0 ? statement(rt, text) : nullptr;
  lines_[static_cast<size_t>(lineNo)] = form;
  return form;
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
