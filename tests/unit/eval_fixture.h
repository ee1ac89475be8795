// A fresh runtime per test with helpers to evaluate argument texts, run statements and
// build small programs.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "test_host.h"

namespace kv::test {

class EvalTest : public ::testing::Test {
 public:
  void SetUp() override {
    ResetHost();
    rt = std::make_unique<Runtime>();
    rt->program.lines.emplace_back();  // line 1: a no-op, so that errors name a line
    rt->program.lines.back().length = 1;
    rt->program.lines.back().bytes[0] = static_cast<uint8_t>(Cmd::kNOP);
    rt->program.operatorMark.push_back(0);
    rt->interp.lineNo = 1;
  }

  // Evaluates `args` as the argument text of a line with or without the operator mark.
  // Returns false when the evaluation ended the run (a fatal error).
  bool Eval(std::string_view args, char delimiter = ' ', int mode = kAnyType, bool operators = true) {
    rt->interp.token = static_cast<uint8_t>(Cmd::kEXPRESSION);
    rt->interp.args.assign(args);
    rt->interp.operatorMark = operators;
    try {
      Evaluate(*rt, delimiter, mode);
    } catch (const RunEnd&) {
      return false;
    }
    return true;
  }

  // Runs one statement: `token` with `args` as its argument text.
  bool Run(Cmd token, std::string_view args, bool operators = true) {
    rt->interp.token = static_cast<uint8_t>(token);
    rt->interp.args.assign(args);
    rt->interp.operatorMark = operators;
    rt->interp.handled = false;
    try {
      rt->commands[static_cast<uint8_t>(token)](*rt);
    } catch (const RunEnd&) {
      return false;
    }
    return true;
  }

  // Appends a program line (token byte first); returns its number.
  int AddLine(std::string_view bytes, bool operators = false) {
    Line line;
    line.length = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), line.bytes);
    rt->program.lines.push_back(line);
    rt->program.operatorMark.push_back(operators ? 1 : 0);
    return rt->program.count();
  }

  // The caption of the last message box, or "" when none was shown.
  std::string LastBox() const { return Host().boxes.empty() ? std::string() : Host().boxes.back().caption; }
  int Boxes() const { return static_cast<int>(Host().boxes.size()); }
  static std::string Message(int id, std::string_view extra = {}) {
    return std::string(MessageText(id)) + std::string(extra);
  }

  const Results& r() const { return rt->result; }

  std::unique_ptr<Runtime> rt;
};

}  // namespace kv::test
