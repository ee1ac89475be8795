// Procedure calls in the source form, where what a call remembers between runs of the
// same lines could go stale: PARAMETERS lists read once per line, the parameter slots
// kept around an argument, and lookups remembered across a return.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvc_test_support.h"
#include "run_fixture.h"

namespace kv::test {

namespace {

std::string Box(const BoxRequest& b) { return b.caption + "|" + b.body; }

class ProcedureCalls : public ::testing::Test {
 protected:
  RunResult Run(std::string_view source) {
    std::vector<Bytes> lines;
    for (const std::string& record : tools::test::Records(source)) lines.emplace_back(record.begin(), record.end());
    rt = std::make_unique<Runtime>();
    return RunLines(*rt, lines);
  }
  // A run that ends at END without a message.
  void RunClean(std::string_view source) {
    RunResult run = Run(source);
    EXPECT_EQ(run.exitCode, 0);
    for (const BoxRequest& b : run.boxes) ADD_FAILURE() << Box(b);
  }
  int32_t Integer(std::string_view name) {
    VariableName n;
    n.assign(name);
    VariableCell cell = FindScalar(rt->variables, n, VarKind::Integer);
    return cell.found() ? cell.integer() : -1;
  }

  std::unique_ptr<Runtime> rt;
};

}  // namespace

TEST_F(ProcedureCalls, ResultsOfNestedCallsAndAProcedureNamedByAPrefixOfAnother) {
  RunClean(
      "DECLARE R%, S%\n"
      "PROC fi\n"
      "  RETURN 1000\n"
      "ENDPROC\n"
      "PROC fib\n"
      "  PARAMETERS N%\n"
      "  IF N% < 2\n"
      "    RETURN N%\n"
      "  ENDIF\n"
      "  DECLARE A%\n"
      "  fib N% - 1\n"
      "  LET A% = @%(0)\n"
      "  fib N% - 2\n"
      "  RETURN A% + @%(0)\n"
      "ENDPROC\n"
      "fib 15\n"
      "LET R% = @%(0)\n"
      "fi\n"
      "LET S% = @%(0)\n"
      "END\n");
  EXPECT_EQ(Integer("R%"), 610);
  EXPECT_EQ(Integer("S%"), 1000);
  EXPECT_EQ(rt->variables.integers.count(), 2);  // every N% and A% went with its call
  EXPECT_EQ(rt->flow.callDepth, 0);
}

// The same line reads X% in the outer scope, inside a call that hides it, and after
// the return again.
TEST_F(ProcedureCalls, TheSameLineSeesEachScopesVariable) {
  RunClean(
      "DECLARE X%, R%\n"
      "LET X% = 1\n"
      "PROC show\n"
      "  LET R% = R% * 10 + X%\n"
      "ENDPROC\n"
      "PROC hide\n"
      "  DECLARE X%\n"
      "  LET X% = 5\n"
      "  show\n"
      "  show\n"
      "ENDPROC\n"
      "show\n"
      "hide\n"
      "show\n"
      "hide\n"
      "END\n");
  EXPECT_EQ(Integer("R%"), 155155);
}

// Calls that declare the same name again in the same place find the table as it was;
// one that declares another name there, or the same name on other entries, must not:
// the line reading A% sees the local A% only where this call declared one.
TEST_F(ProcedureCalls, ANameDeclaredInThePlaceOfAnotherIsNotMistakenForIt) {
  RunClean(
      "DECLARE A%, B%, R%\n"
      "LET A% = 1\n"
      "LET B% = 2\n"
      "PROC pick\n"
      "  PARAMETERS N%\n"
      "  IF N% = 1\n"
      "    DECLARE A%\n"
      "    LET A% = 7\n"
      "  ELSE\n"
      "    DECLARE B%\n"
      "  ENDIF\n"
      "  IF N% = 3\n"
      "    DECLARE A%\n"
      "    LET A% = 5\n"
      "  ENDIF\n"
      "  LET R% = R% * 10 + A%\n"
      "ENDPROC\n"
      "pick 1\n"
      "pick 2\n"
      "pick 1\n"
      "pick 3\n"
      "pick 2\n"
      "END\n");
  EXPECT_EQ(Integer("R%"), 71751);
  EXPECT_EQ(Integer("A%"), 1);
}

// A call whose arguments call functions: the slots the call filled before stay, and a
// slot no argument fills keeps what the call before left in it.
TEST_F(ProcedureCalls, CallsInsideArgumentsLeaveTheSlotsAlone) {
  RunClean(
      "DECLARE R%\n"
      "DEF twice(1)@%(1)*2\n"
      "PROC show\n"
      "  PARAMETERS A%, B%, C%\n"
      "  LET R% = R% * 1000 + A% * 100 + B% * 10 + C%\n"
      "ENDPROC\n"
      "show 1, 2, 3\n"
      "show 4, @twice(3)\n"
      "show @twice(@twice(1)), 5\n"
      "END\n");
  EXPECT_EQ(Integer("R%"), 123463453);
  EXPECT_EQ(rt->parameters.argumentCount, 2);
}

// The errors of a PARAMETERS line come at the same call and line at every run of it.
TEST_F(ProcedureCalls, ErrorsOfRepeatedCallsComeAtTheSamePoint) {
  struct Case {
    const char* name;
    const char* parameters;
    const char* box;
    int depth;
  } cases[] = {
      {"the 151st call is too deep", "N%", "Zu tiefe GOSUB/PROC-Verschachtelung!|Zeile      4!", 150},
      {"the 500th integer does not fit", "A%, B%, C%, D%", "Speicher f\xFCr Integer-Variablen ersch\xF6pft!|Zeile      3!",
       125},
  };
  for (const Case& c : cases) {
    RunResult run = Run(std::string("PROC deep\n"
                                    "  DECLARE L$\n"
                                    "  PARAMETERS ") +
                        c.parameters +
                        "\n"
                        "  deep 1, 2, 3, 4\n"
                        "ENDPROC\n"
                        "deep 1, 2, 3, 4\n"
                        "END\n");
    EXPECT_EQ(run.exitCode, 2) << c.name;
    ASSERT_EQ(run.boxes.size(), 1u) << c.name;
    EXPECT_EQ(Box(run.boxes[0]), c.box) << c.name;
    EXPECT_EQ(rt->flow.callDepth, c.depth) << c.name;
  }
}

// A list with a refused name is read again at every run: the error comes each time, and
// the names after it still take their own positions.
TEST_F(ProcedureCalls, AListWithARefusedNameIsReadAtEveryCall) {
  RunResult run = Run(
      "DECLARE R%\n"
      "PROC add\n"
      "  PARAMETERS A%, X, B%\n"
      "  LET R% = R% * 100 + A% * 10 + B%\n"
      "ENDPROC\n"
      "ERRORMODE -1\n"
      "add 1, 2, 3\n"
      "ERRORMODE 1\n"
      "add 4, 5, 6\n"
      "END\n");
  EXPECT_EQ(run.exitCode, 2);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(Box(run.boxes[0]), "Variablenbezeichner fehlerhaft: X|Zeile      3!");
  EXPECT_EQ(Integer("R%"), 13);
}

namespace {

// What a run leaves that a call can change: messages, error state, every scalar, the
// parameter slots, the argument count, the call depth and the registers.
struct CallOutcome {
  int exitCode = 0;
  std::vector<std::string> boxes;
  int32_t errorState = 0, lastError = 0;
  std::vector<std::string> scalars;
  std::vector<std::string> slots;
  int32_t argumentCount = 0, callDepth = 0;
  std::string registers;

  bool operator==(const CallOutcome&) const = default;
};

CallOutcome RunCalls(std::string_view source, bool translate) {
  std::vector<Bytes> lines;
  for (const std::string& record : tools::test::Records(source)) lines.emplace_back(record.begin(), record.end());
  Runtime rt;
  rt.evaluator.translate = translate;
  const RunResult run = RunLines(rt, lines);
  CallOutcome o;
  o.exitCode = run.exitCode;
  for (const BoxRequest& b : run.boxes) o.boxes.push_back(Box(b));
  o.errorState = rt.errors.state;
  o.lastError = rt.errors.lastError;
  VariableStore& v = rt.variables;
  for (int n = 1; n <= v.integers.count(); ++n) o.scalars.push_back(std::to_string(v.integers.value(n)));
  for (int n = 1; n <= v.longs.count(); ++n) o.scalars.push_back(std::to_string(v.longs.value(n)));
  for (int n = 1; n <= v.floats.count(); ++n) o.scalars.push_back(std::to_string(v.floats.value(n)));
  for (int n = 1; n <= v.strings.count(); ++n) o.scalars.push_back(v.strings.value(n).str());
  for (const ParameterSlot& slot : rt.parameters.slots)
    o.slots.push_back(std::to_string(slot.integer) + "|" + std::to_string(slot.real) + "|" + slot.text.get().str());
  o.argumentCount = rt.parameters.argumentCount;
  o.callDepth = rt.flow.callDepth;
  o.registers = std::to_string(rt.result.integer) + "|" + std::to_string(rt.result.real) + "|" +
                rt.result.text().str() + "|" + rt.result.delimiter.str() + "|" + std::to_string(rt.result.endOfList);
  return o;
}

}  // namespace

// Calls, PARAMETERS, DECLARE and RETURN run from their compiled forms against the same
// programs run through the handlers alone: numeric arguments from their forms, string
// arguments and calls inside arguments the usual way, also mixed in one list.
TEST(CompiledProcedureCalls, RunAsTheirHandlers) {
  struct Case {
    const char* name;
    const char* source;
  } cases[] = {
      {"recursion with numeric and string parameters and results",
       "DECLARE R%, S$, F!, G&\n"
       "PROC fib\n PARAMETERS N%\n IF N% < 2\n RETURN N%\n ENDIF\n DECLARE A%\n fib N% - 1\n"
       " LET A% = @%(0)\n fib N% - 2\n RETURN A% + @%(0)\nENDPROC\n"
       "PROC join\n PARAMETERS T$, K%, X!, L&\n DECLARE W$, B&, C!\n LET W$ = T$\n"
       " RETURN @LEN(W$) + K% * X! - L&\nENDPROC\n"
       "PROC name\n PARAMETERS T$\n RETURN T$\nENDPROC\n"
       "fib 12\nLET R% = @%(0)\njoin \"abc\", 3, 0.5, 7\nLET F! = @!(0)\n"
       "LET S$ = \"xy\"\njoin S$; R% + 1, F! / 3; @%(0)\nLET G& = @&(0)\nname S$\nLET S$ = @$(0)\n"
       "IF R% > 100 : fib R% \\ 40\nLET F! = @!(0)\nEND\n"},
      {"argument counts: none, fewer than the names, more than fifteen, a list ending in its separator",
       "DECLARE R%, C%\n"
       "PROC count\n PARAMETERS A%, B%, C%\n LET R% = R% * 10 + A% + B% + C%\n RETURN %ARGCOUNT\nENDPROC\n"
       "count\nLET C% = C% * 100 + @%(0)\ncount 1\nLET C% = C% * 100 + @%(0)\ncount 1, 2,\n"
       "LET C% = C% * 100 + @%(0)\ncount 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17\n"
       "count 1; 2 ; 3\ncount  \ncount (1, 2), 3\nEND\n"},
      {"arguments that read the slots the call fills, calls inside arguments, a string among numbers",
       "DECLARE R!, T$\nDEF twice(1)@%(1)*2\n"
       "PROC show\n PARAMETERS A%, B%, C%\n LET R! = R! * 1000 + A% * 100 + B% * 10 + C%\nENDPROC\n"
       "show 1, 2, 3\nshow @%(1) + 1, @%(1) * 2, @%(2)\nshow @twice(2), @%(1), 1\nshow T$, 5, @%(1) + 1\n"
       "show @%(3), @twice(@%(1)), 4\nEND\n"},
      {"errors and warnings where the forms decline, the run going on after each",
       "ERRORMODE -1\nDECLARE R%, F!\n"
       "PROC two\n PARAMETERS A%, B%\n LET R% = R% + A% * 10 + B%\n RETURN A% / B%\nENDPROC\n"
       "two 1, 0\nLET F! = @!(0)\ntwo 1 / 0, 2\ntwo X%, 3\ntwo 2147483647 + 1, 1\ntwo @%(99), 1\n"
       "RETURN 5\nRETURN R% * 2\nENDPROC\nLET R% = R% + @%(0)\nEND\n"},
      {"too deep: the call past the limit is not made, the run goes on",
       "ERRORMODE -1\nDECLARE D%, M%\n"
       "PROC deep\n PARAMETERS N%\n DECLARE K%\n INC D%\n IF D% > M%\n LET M% = D%\n ENDIF\n"
       " IF N% > 0\n deep N% - 1\n ENDIF\n DEC D%\n RETURN N% + @%(0)\nENDPROC\n"
       "deep 160\nLET M% = M% * 1000 + @%(0)\nEND\n"},
      {"lookups remembered in a procedure whose calls declare different names, or the same in another order",
       "DECLARE X%, Y%, R!\nLET X% = 100\nLET Y% = 200\n"
       "PROC vary\n PARAMETERS N%\n IF N% MOD 3 = 1\n DECLARE X%\n LET X% = N%\n ENDIF\n"
       " IF N% MOD 3 = 2\n DECLARE Y%, X%\n LET X% = N% * 2\n LET Y% = N% * 3\n ENDIF\n"
       " LET R! = R! * 7 + X% + Y%\n IF N% > 0\n vary N% - 1\n ENDIF\n LET R! = R! - X% * 2 + Y%\n"
       " RETURN X% * 1000 + Y%\nENDPROC\nvary 9\nvary 4\nLET R! = R! + @%(0) + X% + Y%\nEND\n"},
      {"lookups of a deep recursion's own names: declared in either order, twice in one call, hiding a global at "
       "one depth, read in the arguments of the next call",
       "DECLARE R!, G%, T$\nLET G% = 3\n"
       "PROC walk\n PARAMETERS N%, S$\n IF N% MOD 2 = 0\n DECLARE A%, B%, F!\n ELSE\n DECLARE F!, B%, A%\n ENDIF\n"
       " LET A% = N%\n LET B% = N% * 10\n LET F! = N% / 4\n IF N% = 20\n DECLARE G%\n LET G% = 40\n ENDIF\n"
       " IF N% > 0\n walk N% - A% + B% \\ 10 - 1, S$ + @CHR$(65 + N% MOD 26)\n ENDIF\n"
       " LET R! = R! * 0.75 + A% + B% + G% + F! + @LEN(S$)\n DECLARE A%\n LET R! = R! + A%\n LET A% = N% + 100\n"
       " LET R! = R! * 0.5 + A%\n LET T$ = @LEFT$(S$ + T$, 60)\nENDPROC\n"
       "walk 40, \"\"\nwalk 25, \"x\"\nEND\n"},
      {"GOTO and GOSUB with literal labels, in any case, into a subroutine that declares, past the depth limit",
       "ERRORMODE -1\nDECLARE R%, N%\nGOTO \"start\"\nunter:\nDECLARE K%\nLET K% = N%\nINC N%\n"
       "IF N% < 160\nGOSUB \"UNTER\"\nENDIF\nLET R% = R% + K%\nRETURN\nSTART:\nGOSUB \"Unter\"\n"
       "GOSUB \"fehlt\"\nGOTO \"ende\"\nLET R% = -1\nende:\nLET R% = R% * 10\nEND\n"},
      {"an area name and an array in a list, which take no variable but use up their positions",
       "DECLARE R!\nPROC mix\n PARAMETERS A%, X#, B%[3], C$, D!\n LET R! = R! * 10 + A% + @LEN(C$) + D!\nENDPROC\n"
       "mix 1, 2, 3, \"abcd\", 0.5\nmix 7\nIF R! > 0 : PARAMETERS E%, F#, G&\nEND\n"},
      {"a refused name in DECLARE and PARAMETERS, declarations that run out of room",
       "ERRORMODE -1\nDECLARE R%\n"
       "PROC grow\n PARAMETERS N%, 1X\n DECLARE A%, B%, 2Y, C%\n IF N% > 0\n grow N% - 1\n ENDIF\n"
       " LET R% = R% + 1\nENDPROC\ngrow 130\nEND\n"},
      {"one-name lists of every kind: declared again in place, in another name's place, out of room",
       "ERRORMODE -1\nDECLARE R!, I%\n"
       "PROC one\n PARAMETERS N%\n IF N% MOD 3 = 0\n DECLARE P&\n ELSE\n DECLARE Q&\n ENDIF\n DECLARE S$\n"
       " DECLARE F!\n DECLARE K%\n LET S$ = S$ + \"a\"\n LET F! = F! + N% / 4\n LET K% = K% + N%\n"
       " IF N% > 0\n one N% - 1\n ENDIF\n LET R! = R! * 0.5 + @LEN(S$) + F! + K%\nENDPROC\n"
       "one 40\none 7\nWHILE I% < 505\n DECLARE S$\n DECLARE L&\n DECLARE G!\n INC I%\nENDWHILE\nEND\n"},
  };
  for (const Case& c : cases) {
    const CallOutcome compiled = RunCalls(c.source, true), reference = RunCalls(c.source, false);
    EXPECT_TRUE(compiled == reference) << c.name;
    EXPECT_EQ(compiled.boxes, reference.boxes) << c.name;
    EXPECT_EQ(compiled.scalars, reference.scalars) << c.name;
    EXPECT_EQ(compiled.slots, reference.slots) << c.name;
    EXPECT_EQ(compiled.registers, reference.registers) << c.name;
  }
}

}  // namespace kv::test
