#include "core/compiled_lines.h"

#include "core/runtime.h"

namespace kv {

void CompiledLines::reset(int lineCount) {
  lines_.assign(static_cast<size_t>(lineCount) + 1, kUntried);
  forms_.clear();
}

const CompiledStatement* CompiledLines::statement(Runtime& rt, const StatementText& text) {
  const StatementCompiler compiler = rt.commands.compiler(text.token);
  if (compiler == nullptr) return nullptr;
  auto form = std::make_unique<CompiledStatement>();
  form->token = text.token;
  if (!compiler(rt, text, *form) || form->run == nullptr) return nullptr;
  forms_.push_back(std::move(form));
  return forms_.back().get();
}

const CompiledStatement* CompiledLines::line(Runtime& rt, int32_t lineNo) {
  if (lineNo <= 0 || static_cast<size_t>(lineNo) >= lines_.size()) return nullptr;
  int32_t& entry = lines_[static_cast<size_t>(lineNo)];
  if (entry == kUntried) {
    const Line& line = rt.program.line(lineNo);
    StatementText text;
    if (line.length > 0) {
      text.token = line.bytes[0];
      text.args = std::string_view(reinterpret_cast<const char*>(line.bytes) + 1, line.length - 1);
    }
    text.operators = rt.program.operatorMark[static_cast<size_t>(lineNo)] != 0;
    const CompiledStatement* form = line.length > 0 ? statement(rt, text) : nullptr;
    entry = form ? static_cast<int32_t>(forms_.size()) : kNone;
  }
  return entry > 0 ? forms_[static_cast<size_t>(entry - 1)].get() : nullptr;
}

bool RunCompiledLine(Runtime& rt) {
  if (!rt.evaluator.translate) return false;
  const CompiledStatement* form = rt.compiledLines.line(rt, rt.interp.lineNo);
  return form != nullptr && form->run(rt, *form);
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
