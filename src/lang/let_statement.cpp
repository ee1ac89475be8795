// LET: target "=" value. The target is a scalar or an array element of any kind, or an
// area variable; a string target takes a list of items, the others one expression.
#include <cstring>

#include "core/commands.h"
#include "core/compiled_lines.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/cell_store.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/names.h"
#include "lang/statement_targets.h"
#include "lang/variable_lookup.h"

namespace kv {

namespace {

constexpr int kUndeclared = 215;

// The items of a string value, each item's string result appended, a blank after an item
// that ended at ",". A number item gives its text form: the text of a variable of its
// kind, a literal as written, an operator result as its 20-decimal literal, and a
// function's number as @STR$ would write it.
KString ReadStringList(Runtime& rt) {
  KString value;
  const Results& r = rt.result;
  do {
    Evaluate(rt, kListItem, kAnyType);
    value.append(r.text().view());
    if (!r.delimiter.empty() && r.delimiter[0] == ',') value.append(' ');
  } while (!r.endOfList && !rt.interp.args.empty());
  return value;
}

// An area takes the value as its block address and keeps its highest offset; 0 leaves it
// without block. Every access to the bytes is checked against the memory the runtime
// reserved or the system reports accessible, so a wrong address is an error, not a write
// into foreign memory; FREEAREA releases only blocks the runtime reserved.
void AssignAreaBlock(AreaVariable& target, int32_t address) {
  target.block = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(static_cast<uint32_t>(address)));
}

// A numeric target given a string takes the number its text stands for, as INPUT does.
void StoreResult(Runtime& rt, const VariableCell& cell) {
  const Results& r = rt.result;
  if (cell.kind == VarKind::Area) {
    AssignAreaBlock(cell.area(), r.type == Type::String ? TextToInteger(r.text().view()).value : r.integer);
  } else if (r.type == Type::String) {
    StoreText(cell, r.text());
  } else {
    StoreNumber(cell, r);
  }
}

// The argument text is split at its first "=", also one inside brackets or quotes.
void LetStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString& args = rt.interp.args;
  TargetText scratch;
  const TargetText& t = CutTarget(rt, TargetSplit::Assignment, scratch);
  if (!t.separated) {
    FatalError(rt, kUndeclared);
    return;
  }
  const KString& target = t.name;
  args.assign(args.data() + t.valueStart, t.valueLength);

  // An element's indices are evaluated and its cell found before the value; a scalar is
  // looked up after the value has been evaluated.
  VariableCell cell;
  const bool element = !target.empty() && target.view().back() == ']';
  if (element) {
    const Lookup found = ResolveElement(rt, target.view(), &cell);
    if (found == Lookup::Failed) return;
    if (found == Lookup::NotFound) {
      FatalError(rt, kUndeclared, target.view());
      return;
    }
  }
  const VarKind kind = element ? cell.kind : KindOfName(target.view());
  if (kind == VarKind::String) {
    rt.result.setText(ReadStringList(rt));
    rt.result.type = Type::String;
  } else {
    Evaluate(rt, kWholeText, kAnyType);
  }
  if (!element) {
    cell = FindTarget(rt, t, kind);
    if (!cell.found()) {
      FatalError(rt, kUndeclared, target.view());
      return;
    }
  }
  StoreResult(rt, cell);
}

// A scalar or element given a value of its kind, compiled: the target's cell, then the
// value (both without side effects until the value is stored). A numeric cell takes a number.
bool StoreEvaluatedNumber(Runtime& rt, const VariableCell& cell) {
  rt.interp.handled = true;
  StoreNumberCell(cell, rt.result);
  return true;
}

bool RunCompiledNumericElementLet(Runtime& rt, const CompiledStatement& form) {
  VariableCell cell;
  return form.element.elementCell(rt, &cell) && form.value.evaluateCovered(rt) && StoreEvaluatedNumber(rt, cell);
}

// A string element: its value is read after the element's indices, which leave their
// registers to a value that writes none.
bool RunCompiledStringElementLet(Runtime& rt, const CompiledStatement& form) {
  VariableCell cell;
  OperandValue lastIndex;
  if (!form.element.elementCell(rt, &cell, &lastIndex) || !form.value.evaluateTextList(rt, &lastIndex)) return false;
  rt.interp.handled = true;
  StoreResult(rt, cell);
  return true;
}

// A string scalar: the value joined in the text register, then copied to the cell.
bool RunCompiledStringLet(Runtime& rt, const CompiledStatement& form) {
  const VariableCell cell = FindNamedTarget(rt.variables, *form.target, form.kind, *form.targetTable);
  if (!cell.found() || !form.value.evaluateTextList(rt, nullptr)) return false;
  rt.interp.handled = true;
  cell.text() = rt.result.text();
  return true;
}

bool CompileLet(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  const TargetText* t = KeptTarget(rt, text.args, TargetSplit::Assignment);
  if (t == nullptr || !t->separated) return false;
  const std::string_view target = t->name.view();
  if (!target.empty() && target.back() == ']') {
    if (!out.element.compileElement(rt, target, text.operators)) return false;
    // The array's kind is the one its name gives (a cell of another kind declines).
    if (KindOfName(Trim(target.substr(0, target.find('[')))) == VarKind::String) out.kind = VarKind::String;
  } else {
    out.kind = KindOfName(target);
    if (!t->named || (out.kind != VarKind::Integer && out.kind != VarKind::Long && out.kind != VarKind::Float &&
                      out.kind != VarKind::String))
      return false;
    out.target = t;
    out.targetTable = ScalarTableState(rt.variables, out.kind);
  }
  const std::string_view value = text.args.substr(t->valueStart, t->valueLength);
  if (out.kind == VarKind::String) {
    out.run = out.target == nullptr ? RunCompiledStringElementLet : RunCompiledStringLet;
    return out.value.compileTextList(rt, value, text.operators);
  }
  if (!out.value.compile(rt, value, kWholeText, kAnyType, text.operators)) return false;
  if (out.target == nullptr) {
    out.element.coverNesting(out.value);
    out.run = RunCompiledNumericElementLet;
    return true;
  }
  // A numeric scalar runs in one function, chosen by its value's root.
  out.run = out.value.assignment(out.kind);
  return true;
}

const CommandEntry kLetCommands[] = {
    {static_cast<uint8_t>(Cmd::kLET), LetStatement, CompileLet},
};

}  // namespace

void RegisterLetCommands(CommandTable& table) { table.add(kLetCommands); }

}  // namespace kv
