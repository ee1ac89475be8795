// The translated evaluator against the text evaluator: short statement sequences run on
// two runtimes made alike, one translating argument texts and one evaluating them as text
// alone. After every statement the registers, the argument text, the error state, the
// variables, the parameter slots, the messages shown and whether the run stopped must be
// the same. Every sequence
// runs twice, so the second time the translations are used from the cache.
//
// With bit 6 of the selector, the translating runtime runs a statement from its compiled
// form and an evaluation from its numeric form where there is one (core/compiled_lines.h),
// as the interpreter loop does with program lines.
//
// With bit 7 of the selector, the statement is one of a procedure call's: a call (its PROC
// line 1, then the argument text as its list), PARAMETERS, RETURN, ENDPROC or DECLARE.
//
// Input: a flag byte, then statements separated by line feeds, each a selector byte, a
// delimiter-and-mode byte and the argument text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/compiled_lines.h"
#include "core/interpreter.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/numeric_form.h"
#include "lang/variables.h"
#include "fuzz_outside.h"
#include "program_lines.h"

namespace kv::fuzz {
extern std::vector<std::string>* boxLog;
}

namespace {

using namespace kv;

using fuzz::Statement;

// Variables of every kind, arrays, and the user functions of program_lines.h.
std::unique_ptr<Runtime> MakeRuntime(bool translate) {
  auto rt = std::make_unique<Runtime>();
  rt->evaluator.translate = translate;
  fuzz::LeaveOutOdbc(*rt);
  fuzz::KeepInside(*rt);
  // Addresses differ from one runtime to the other, and the clock moves between the two.
  const FunctionEntry alike[] = {{Code(Fn::kADDR), nullptr},
                                 {Code(Fn::kTIME_S), fuzz::SkipOutsideFunction},
                                 {Code(Fn::kDATE_S), fuzz::SkipOutsideFunction}};
  rt->functions.add(alike);
  const SystemVariableEntry noTicks[] = {{Code(Sys::kTICKS), [](Runtime& r) { ReturnInteger(r, 0); }}};
  rt->systemVariables.add(noTicks);
  fuzz::AddUserFunctions(*rt);
  Statement(*rt, Cmd::kDECLARE, "A%,B&,C!,D$,E#,X%[3],Y$[2,2],Z![1],I%,S$");
  return rt;
}

const int kModes[] = {kAnyType, kString, kNumeric, kRawString, 3, -1};
const char kDelimiters[] = {',', ')', kWholeText, kListItem, ':', '=', '-', ';', '|', '>'};
const int32_t kErrorModes[] = {1, -1, 2, -1};
constexpr Cmd kStatements[] = {Cmd::kLET, Cmd::kINCBY, Cmd::kDEC, Cmd::kCLEAR, Cmd::kDECLARE};
// 0xFF has no handler: a procedure call.
constexpr uint8_t kCall = 0xFF;
constexpr uint8_t kCallStatements[] = {kCall, static_cast<uint8_t>(Cmd::kPARAMETERS), static_cast<uint8_t>(Cmd::kRETURN),
                                       static_cast<uint8_t>(Cmd::kENDPROC), kCall};

struct Outcome {
  bool stopped = false;
  int exitCode = 0;
  bool argsLeft = true;  // the argument text left is compared (after a statement's compiled form nobody reads it)
};

// An evaluation from its argument form (a number or a text): the argument text loses what
// the evaluation removes.
bool EvaluateNumericForm(Runtime& rt, char delimiter, int mode) {
  NumericForm form;
  if (!form.compileValue(rt, rt.interp.args.view(), delimiter, mode, rt.interp.operatorMark) ||
      !form.evaluateValue(rt))
    return false;
  rt.interp.args.eraseFront(form.removed());
  return true;
}

// The form refers to its text while it runs, as to a program line: a copy, not the
// argument text, which the run changes.
bool RunCompiledStatement(Runtime& rt, uint8_t token) {
  const KString line = rt.interp.args;
  const StatementText text{token, line.view(), rt.interp.operatorMark};
  const CompiledStatement* form = rt.compiledLines.statement(rt, text);
  return form != nullptr && form->run(rt, *form);
}

Outcome Run(Runtime& rt, uint8_t selector, uint8_t dm, bool operators, const std::string& text) {
  const int action = selector % 8;
  const bool compiled = rt.evaluator.translate && (selector & 0x40) != 0;
  rt.errors.mode = kErrorModes[(selector >> 4) & 3];
  rt.interp.operatorMark = operators;
  rt.interp.token = static_cast<uint8_t>(Cmd::kEXPRESSION);
  rt.interp.args.assign(text.data(), text.size());
  const bool calls = (selector & 0x80) != 0;
  const uint8_t token = calls ? kCallStatements[action % std::size(kCallStatements)]
                              : static_cast<uint8_t>(kStatements[(action + 2) % std::size(kStatements)]);
  if (token == kCall) rt.interp.args.assign("\x01" + std::string(1, '\0') + text);
  Outcome outcome;
  try {
    if (action < 3 && !calls) {
      const char delimiter = kDelimiters[dm % std::size(kDelimiters)];
      const int mode = kModes[(dm / std::size(kDelimiters)) % std::size(kModes)];
      for (int items = 0; items < 300; ++items) {
        if (!compiled || !EvaluateNumericForm(rt, delimiter, mode)) Evaluate(rt, delimiter, mode);
        if (delimiter != kListItem || rt.result.endOfList) break;
      }
    } else {
      rt.interp.token = token;
      rt.interp.handled = false;
      if (compiled && RunCompiledStatement(rt, token)) {
        outcome.argsLeft = false;
      } else if (token == kCall) {
        CallProcedureLine(rt);
      } else {
        rt.commands[token](rt);
      }
    }
  } catch (const RunEnd& end) {
    outcome.stopped = true;
    outcome.exitCode = end.exitCode;
  }
  return outcome;
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameResults(const Results& a, const Results& b) {
  return a.integer == b.integer && a.integer2 == b.integer2 && SameDouble(a.real, b.real) && a.text() == b.text() &&
         a.type == b.type && a.delimiter == b.delimiter && a.endOfList == b.endOfList;
}

template <typename Value, typename Same>
bool SameTable(NamedTable<Value>& a, NamedTable<Value>& b, Same same) {
  if (a.count() != b.count()) return false;
  for (int n = 1; n <= a.count(); ++n)
    if (!(a.name(n) == b.name(n)) || !same(a.value(n), b.value(n))) return false;
  return true;
}

template <typename Cell, typename Same>
bool SamePool(ElementPool<Cell>& a, ElementPool<Cell>& b, Same same) {
  if (a.lastUsed() != b.lastUsed()) return false;
  for (int32_t i = 0; i <= a.lastUsed(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

// After a stop the run is over: the registers and the argument text it left mid-way are
// seen by nobody.
bool SameState(Runtime& a, Runtime& b, bool stopped, bool argsLeft) {
  auto equal = [](const auto& x, const auto& y) { return x == y; };
  auto area = [](const AreaVariable& x, const AreaVariable& y) { return x.block == y.block && x.highest == y.highest; };
  VariableStore &va = a.variables, &vb = b.variables;
  if (!stopped && (!SameResults(a.result, b.result) || (argsLeft && !(a.interp.args == b.interp.args)))) return false;
  if (a.errors.mode != b.errors.mode || a.errors.state != b.errors.state || a.errors.lastError != b.errors.lastError)
    return false;
  if (a.evaluator.depth != 0 || b.evaluator.depth != 0) return false;
  if (a.flow.callDepth != b.flow.callDepth || a.interp.lineNo != b.interp.lineNo ||
      a.parameters.argumentCount != b.parameters.argumentCount)
    return false;
  for (size_t k = 0; k < a.parameters.slots.size(); ++k) {
    const ParameterSlot &x = a.parameters.slots[k], &y = b.parameters.slots[k];
    if (x.integer != y.integer || !SameDouble(x.real, y.real) || !(x.text.get() == y.text.get())) return false;
  }
  return SameTable(va.integers, vb.integers, equal) && SameTable(va.longs, vb.longs, equal) &&
         SameTable(va.floats, vb.floats, SameDouble) && SameTable(va.strings, vb.strings, equal) &&
         SameTable(va.areas, vb.areas, area) && va.arrays.count() == vb.arrays.count() &&
         SamePool(va.integerCells, vb.integerCells, equal) && SamePool(va.floatCells, vb.floatCells, SameDouble) &&
         SamePool(va.stringCells, vb.stringCells, equal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 2048) return 0;
  const bool operators = data[0] & 1;
  std::vector<std::string> statements;
  std::string current;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      statements.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  statements.push_back(current);
  if (statements.size() > 16) return 0;

  std::unique_ptr<Runtime> text = MakeRuntime(false), translated = MakeRuntime(true);
  std::vector<std::string> textBoxes, translatedBoxes;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& s : statements) {
      if (s.size() < 2) continue;
      const uint8_t selector = static_cast<uint8_t>(s[0]), dm = static_cast<uint8_t>(s[1]);
      const bool mark = operators != ((selector & 8) != 0);
      const std::string argument = s.substr(2);
      fuzz::boxLog = &textBoxes;
      const Outcome a = Run(*text, selector, dm, mark, argument);
      fuzz::boxLog = &translatedBoxes;
      const Outcome b = Run(*translated, selector, dm, mark, argument);
      fuzz::boxLog = nullptr;
      if (a.stopped != b.stopped || a.exitCode != b.exitCode || textBoxes != translatedBoxes ||
          !SameState(*text, *translated, a.stopped, b.argsLeft))
        __builtin_trap();
    }
  }
  return 0;
}
