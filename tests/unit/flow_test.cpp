// Control flow, observed through marker lines: each marker raises a warning whose box
// body names the line that ran.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "run_fixture.h"

namespace kv {

using test::Bytes;
using test::Line;

namespace {

const Bytes M = Line("\x40" "X%");  // marker: warning 215 for the undeclared X%, body "Zeile n!"
const Bytes kEnd = Line("\x02");
const Bytes kEndif = Line("\x84");
const Bytes kElse = Line("\x86");
const Bytes kWend = Line("\x8A");
Bytes If(const char* c) { return Line(std::string("\x85") + c); }
Bytes IfNot(const char* c) { return Line(std::string("\x87") + c); }
Bytes ElseIf(const char* c) { return Line(std::string("\xF3") + c); }
Bytes While(const char* c) { return Line(std::string("\x88") + c); }
Bytes Call(int line, const std::string& args = "") {
  return Line(std::string("\xFF") + char(line & 0xFF) + char(line >> 8) + args);
}

struct Outcome {
  std::vector<int> ran;  // lines whose marker ran, in order
  int exitCode;
  std::string lastCaption;
  std::shared_ptr<Runtime> rt;
};

Outcome RunFlow(const std::vector<Bytes>& lines, std::shared_ptr<Runtime> rt = std::make_shared<Runtime>()) {
  auto r = test::RunLines(*rt, lines);
  Outcome o{{}, r.exitCode, "", rt};
  for (const BoxRequest& b : r.boxes) {
    if (b.caption == "Variable nicht declariert: X%")
      o.ran.push_back(std::stoi(b.body.substr(6)));
    else
      o.lastCaption = b.caption + "|" + b.body;
  }
  return o;
}

using Lines = std::vector<int>;

}  // namespace

TEST(Conditions, BranchesSkipToTheirOwnPartner) {
  struct Case {
    const char* name;
    std::vector<Bytes> program;
    Lines ran;
  } cases[] = {
      {"true IF runs its body, ELSE skips to ENDIF", {If("1"), M, kElse, M, kEndif, M}, {2, 6}},
      {"false IF continues after its own ELSE, not a nested one",
       {If("0"), If("1"), M, kElse, M, kEndif, kElse, M, kEndif}, {8}},
      {"IFNOT runs its body when the condition is false", {IfNot("0"), M, kEndif, IfNot("5"), M, kEndif, M}, {2, 7}},
      {"ELSEIF chain: the first true one runs, then jumps past ENDIF",
       {If("0"), M, ElseIf("0"), M, ElseIf("1"), M, ElseIf("1"), M, kElse, M, kEndif, M}, {6, 12}},
      {"ELSEIF inside a nested block is passed over",
       {If("0"), If("0"), M, ElseIf("1"), M, kEndif, ElseIf("1"), M, kEndif}, {8}},
  };
  for (const Case& c : cases) {
    Outcome o = RunFlow(c.program);
    EXPECT_EQ(o.ran, c.ran) << c.name;
    EXPECT_EQ(o.exitCode, 0) << c.name << " " << o.lastCaption;
  }
}

TEST(Conditions, MissingPartnersRaiseTheirErrors) {
  struct Case {
    std::vector<Bytes> program;
    const char* caption;
  } cases[] = {
      {{If("0"), M}, "ENDIF bzw. ELSE nicht gefunden!|Zeile      1!"},
      {{IfNot("1"), M}, "ENDIF nicht gefunden!|Zeile      1!"},
      {{If("1"), kElse, M}, "ENDIF nicht gefunden!|Zeile      2!"},
      {{While("0"), M}, "ENDWHILE bzw. WEND nicht gefunden!|Zeile      1!"},
      {{M, kWend}, "WHILE oder WHILENOT fehlt!|Zeile      2!"},
      {{Line("\x3C")}, "WHILE oder WHILENOT fehlt!|Zeile      1!"},
      {{Line("\x8B")}, "GOSUB/PROC fehlt!|Zeile      1!"},
      {{Line("\x8C")}, "PROC fehlt!|Zeile      1!"},
      {{Line("\x8F"), M}, "ENDPROC nicht gefunden!|Zeile      1!"},
      {{Line("\x8D" "\"weiter\""), M}, "Label nicht gefunden: WEITER:|Zeile      1!"},
  };
  for (const Case& c : cases) {
    Outcome o = RunFlow(c.program);
    EXPECT_EQ(o.exitCode, 2) << c.caption;
    EXPECT_EQ(o.lastCaption, c.caption);
  }
}

TEST(Loops, WhileFindsItsEndwhileAcrossAnOpenIf) {
  // A WHILE scan counts only loop tokens: the IF without ENDIF inside does not matter.
  Outcome o = RunFlow({While("0"), If("1"), M, kWend, M});
  EXPECT_EQ(o.ran, Lines({5}));
  EXPECT_EQ(o.rt->flow.loopDepth, 0);
}

TEST(Loops, BreakLeavesAndEndwhileReturnsToTheHead) {
  // WHILE 1 / marker / BREAK / ENDWHILE / marker: the body runs once.
  Outcome o = RunFlow({While("1"), M, Line("\x3C"), kWend, M});
  EXPECT_EQ(o.ran, Lines({2, 5}));
  EXPECT_EQ(o.rt->flow.loopDepth, 0);
}

TEST(Loops, TheEleventhNestedWhileIsTooDeep) {
  std::vector<Bytes> p(10, While("1"));
  p.push_back(While("1"));
  Outcome o = RunFlow(p);
  EXPECT_EQ(o.lastCaption, "Zu tiefe WHILE-Verschachtelung!|Zeile     11!");

  // In error mode -1 the statement goes on without writing past the stack.
  std::vector<Bytes> q{Line("\xEF-1")};
  for (int i = 0; i < 12; ++i) q.push_back(While("1"));
  q.push_back(kEnd);
  Outcome r = RunFlow(q);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.rt->flow.loopDepth, 10);
}

TEST(Labels, GotoAndGosubFindTheLabelInAnyCase) {
  Outcome o = RunFlow({Line("\x8D" "\"weiter\""), M, Line("\xFEWeiter: rest"), M, Line("\x8E" "\"UP\""), M,
                       Line("\x8D" "\"ende\""), Line("\xFEup:"), M, Line("\x8B"), Line("\xFE" "ende:")});
  EXPECT_EQ(o.ran, Lines({4, 9, 6}));
  EXPECT_EQ(o.exitCode, 0) << o.lastCaption;
}

TEST(Labels, CapitalsOfLatin1LettersButNotTheDivisionSign) {
  Outcome o = RunFlow({Line("\x8D" "\"\xE4\xF7\""), M, Line("\xFE\xC4\xD7:"), Line("\xFE\xC4\xF7:"), M});
  EXPECT_EQ(o.ran, Lines({5}));
}

TEST(Procedures, CallRunsTheBodyAndReturnsAfterTheCall) {
  // Loading stops at END, so procedures stand before it; PROC in normal flow is skipped.
  Outcome o = RunFlow({Line("\x8F"), M, Line("\x8C"), Call(1), M});
  EXPECT_EQ(o.ran, Lines({2, 5}));
  EXPECT_EQ(o.rt->flow.callDepth, 0) << o.lastCaption;
}

TEST(Procedures, ProcInNormalFlowIsSkipped) {
  Outcome o = RunFlow({Line("\x8F"), M, Line("\x8C"), M});
  EXPECT_EQ(o.ran, Lines({4}));
}

TEST(Procedures, ArgumentsGoToSlotsAndAtMostFifteenAreStored) {
  std::string args = "1";
  for (int i = 2; i <= 16; ++i) args += "," + std::to_string(i);
  Outcome o = RunFlow({Line("\x8F"), Line("\x8B" "99"), Line("\x8C"), Call(1, args)});
  Runtime& rt = *o.rt;
  EXPECT_EQ(rt.parameters.argumentCount, 15);
  EXPECT_EQ(rt.parameters.slots[1].integer, 1);
  EXPECT_EQ(rt.parameters.slots[15].integer, 15);
  EXPECT_EQ(rt.parameters.slots[0].integer, 99);  // RETURN's value
}

TEST(Procedures, RecursionToThe151stLevelIsTooDeep) {
  Outcome o = RunFlow({Line("\x8F"), Call(1), Line("\x8C"), Call(1)});
  EXPECT_EQ(o.lastCaption, "Zu tiefe GOSUB/PROC-Verschachtelung!|Zeile      2!");
  EXPECT_EQ(o.rt->flow.callDepth, 150);
}

TEST(Procedures, EndInsideAProcedureEndsTheRun) {
  Outcome o = RunFlow({Call(3), M, Line("\x8F"), kEnd});
  EXPECT_TRUE(o.ran.empty());
  EXPECT_EQ(o.exitCode, 0);
}

TEST(Procedures, SingleLineIfCanCall) {
  Outcome o = RunFlow({Line("\x8F"), M, Line("\x8C"), Line(std::string("\x81" "1:\xFF\x01", 5)), M});
  EXPECT_EQ(o.ran, Lines({2, 5}));
}

}  // namespace kv

namespace kv {

TEST(Procedures, ParametersAreLocalAndTakeTheirSlots) {
  // 1 DIM% 3 / 2 DIM$ 3 / 3 PROC / 4 PARAMETERS A%, S$ / 5 SETDIM% 0=A% / 6 SETDIM$ 0=S$
  // 7 ENDPROC / 8 CALL 3 with 7 and "x" / 9 CALL 3 with 8 only / 10 A% after the return
  auto o = std::make_shared<Runtime>();
  auto r = test::RunLines(*o, {Line("\xC8" "3"), Line("\xCB" "3"), Line("\x8F"), Line("\xCF" "A%, S$"),
                                Line("\xC4" "0=A%"), Line("\xC7" "0=S$"), Line("\x8C"),
                                Line(std::string("\xFF\x03\x00" "7,\"x\"", 9)), Line(std::string("\xFF\x03\x00" "8", 4)),
                                Line("\x40" "A%")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(o->variables.dimIntegers.cells[0], 8);
  // The second call passed one argument: S$ took what the first call left in slot 2.
  EXPECT_EQ(o->variables.dimStrings.cells[0].view(), "x");
  EXPECT_EQ(o->parameters.argumentCount, 1);
  ASSERT_EQ(r.boxes.size(), 1u);  // A% is gone after the return
  EXPECT_EQ(r.boxes[0].caption, "Variable nicht declariert: A%");
  EXPECT_EQ(r.boxes[0].body, "Zeile     10!");
}

TEST(Procedures, NumberArgumentsKeepTheTextOfTheCall) {
  // 1 DIM$ 2 / 2 PROC / 3 DECIMALS 1 / 4 NUMBERWIDTH 0 / 5 PARAMETERS S$, T$ / 6 SETDIM$ 0=S$
  // 7 SETDIM$ 1=T$ / 8 ENDPROC / 9 DECLARE F!, I% / 10 LET F!=3.5 / 11 LET I%=42
  // 12 DECIMALS 3 / 13 NUMBERWIDTH 7 / 14 CALL 2 with F!, I%
  auto o = std::make_shared<Runtime>();
  auto r = test::RunLines(*o, {Line("\xCB" "2"), Line("\x8F"), Line("\xA3" "1"), Line("\xA5" "0"),
                                Line("\xCF" "S$, T$"), Line("\xC7" "0=S$"), Line("\xC7" "1=T$"), Line("\x8C"),
                                Line("\xCC" "F!, I%"), Line("\xCE" "F!=3.5"), Line("\xCE" "I%=42"),
                                Line("\xA3" "3"), Line("\xA5" "7"), Call(2, "F!,I%")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(o->variables.dimStrings.cells[0].view(), "  3.500");
  EXPECT_EQ(o->variables.dimStrings.cells[1].view(), "     42");
}

TEST(Procedures, OuterVariablesAreVisibleAndLocalsHideThem) {
  // 1 DECLARE N% / 2 DIM% 2 / 3 PROC / 4 SETDIM% 0=N% / 5 DECLARE N% / 6 SETDIM% 1=N%
  // 7 ENDPROC / 8 CALL 3 / 9 SETDIM% 2=N%
  auto o = std::make_shared<Runtime>();
  auto r = test::RunLines(*o, {Line("\xCC" "N%"), Line("\xC8" "2"), Line("\x8F"), Line("\xC4" "0=N%"),
                                Line("\xCC" "N%"), Line("\xC4" "1=N%"), Line("\x8C"),
                                Line(std::string("\xFF\x03\x00", 3)), Line("\xC4" "2=N%")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(o->variables.integers.count(), 1);  // the local N% vanished with the return
}

}  // namespace kv
