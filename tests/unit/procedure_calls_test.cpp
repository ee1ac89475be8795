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

}  // namespace kv::test
