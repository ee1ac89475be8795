// Lines run from their compiled forms against the same lines run through their handlers
// alone (the reference): the messages, the error state, the variables and the registers
// must come out the same, also where a form declines at a warning or an error.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace kv {

using test::Bytes;

namespace {

// A line with the operator mark; "~MOD", "~AND" and "~OR" stand for the operators as the
// program file holds them: the mark and the word's first letter.
Bytes L(std::string text) {
  // Each word shrinks to two characters, the mark \x15 and the word's first letter, so "I% ~MOD 3"
  // is passed on as "I% \x15M 3". The search resumes at the place just replaced. It still ends,
  // because the replacement holds no "~" and cannot match again.
  for (const char* word : {"~MOD", "~AND", "~OR"})
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
      text.replace(at, std::strlen(word), std::string("\x15") + word[1]);
  // The leading \x15 marks the whole line as one with operators and stands before the statement's
  // own code. Lines built with test::Line directly, such as kEnd, go without it.
  return test::Line("\x15" + text);
}

// What one run leaves behind, copied out so that two runs can be compared after their runtimes are
// gone. String variables and the cells of float arrays are not among the fields. A program that is
// about those has to bring them into the result registers, a scalar or an integer cell, or a
// difference there goes unseen.
struct Observed {
  int exitCode = 0;
  std::vector<std::string> boxes;
  int32_t errorState = 0, lastError = 0;
  // Holds two groups one after the other: first the scalar variables, then the cells of the
  // integer arrays.
  std::vector<int32_t> integers;
  std::vector<double> floats;
  // The three result fields are the registers as the last evaluation of the run left them, so the
  // last statement of a program that evaluates something decides what they show.
  int32_t resultInteger = 0;
  double resultReal = 0;
  std::string resultText;
  std::vector<int32_t> passLines;
  int32_t loopDepth = 0;

  // The defaulted operator compares every field, so a field added above takes part without further
  // work. Floats are compared exactly, with no tolerance: a compiled form has to calculate in the
  // same steps and precision as the handler. By the language's rules 0 and -0 count as equal here,
  // and a NaN would differ even from itself.
  bool operator==(const Observed&) const = default;
};

// Runs the lines once in a runtime of its own, so no variable, error state or compiled form kept
// in the runtime passes from one run to the next. With translate true the lines may run from their
// compiled forms; with false they go through the handlers alone, which is the reference.
Observed RunWith(const std::vector<Bytes>& lines, bool translate) {
  Runtime rt;
  // Must be set before RunLines, since the whole run happens inside that call.
  rt.evaluator.translate = translate;
  const test::RunResult r = test::RunLines(rt, lines);
  Observed o;
  o.exitCode = r.exitCode;
  // Caption and body are joined into one string, so a failed comparison prints readable text. The
  // order of the messages counts as well as their wording.
  for (const BoxRequest& b : r.boxes) o.boxes.push_back(b.caption + "|" + b.body);
  o.errorState = rt.errors.state;
  o.lastError = rt.errors.lastError;
  // Variables are numbered from 1 in order of declaration, and the number n itself is the last
  // valid one at count(), hence the "<=".
  for (int n = 1; n <= rt.variables.integers.count(); ++n) o.integers.push_back(rt.variables.integers.value(n));
  for (int n = 1; n <= rt.variables.floats.count(); ++n) o.floats.push_back(rt.variables.floats.value(n));
  // Cells are numbered from 0 and lastUsed() is an index, not a count, so it is included. With two
  // integer variables, cell 0 lands at index 2 of the list; keep that in mind when reading a
  // reported difference.
  for (int32_t i = 0; i <= rt.variables.integerCells.lastUsed(); ++i) o.integers.push_back(rt.variables.integerCells[i]);
  o.resultInteger = rt.result.integer;
  o.resultReal = rt.result.real;
  o.resultText = rt.result.text().str();
  // These come from the host that the tests reach through test::Host(), not from rt. They are
  // copied here, before a second run can change them.
  o.passLines = test::Host().passLines;
  // Shows whether loops left early, by a break or a GOTO, are accounted for in the same way by
  // both runs.
  o.loopDepth = rt.flow.loopDepth;
  return o;
}

const Bytes kEnd = test::Line("\x02");
// Closes the loops opened by \x88, which go on while their condition holds, and those opened by
// \x89, which go on until it does.
const Bytes kWend = test::Line("\x8A");
const Bytes kEndif = test::Line("\x84");
const Bytes kElse = test::Line("\x86");

struct Program {
  // Printed when the two runs differ; it is the only hint at which program failed, so it should
  // say what the program is there to exercise.
  const char* name;
  std::vector<Bytes> lines;
};

// Checks agreement, not correct values: a change that alters the handlers and the compiled forms
// alike still passes here. Fixed expected values belong in the tests of the single functions and
// statements.
TEST(CompiledLines, RunAsTheirHandlers) {
  // The literals are split after a code because a hex escape takes in every hex digit that
  // follows: "\xCEA%" would be read as \xCEA. Programs that provoke errors start with the \xEF
  // line and -1, so that the run goes on and the later lines are compared too. Loops make lines
  // run again after values, cells or declarations have changed. In the first program F%[I%] takes
  // I% ~MOD 3 while I% goes from 0 to 8, which stores 0, 1, 2 three times over and leaves F%[9] at
  // 0.
  const Program programs[] = {
      {"loops, counters and a condition on a remainder",
       {L("\xCC" "I%,A%,B&,C!,F%[9]"), L("\x88" "I% < 9"), L("\xCE" "A% = A% + I% * 2 - 1"),
        L("\xCE" "B& = B& * 3 + A% \\ 2"), L("\xCE" "C! = C! + I% / 7 + 0.5"), L("\xCE" "F%[I%] = I% ~MOD 3"),
        L("\x81" "F%[I%] = 0:\xD0" "A%"), L("\xD0" "I%"), kWend, L("\x89" "I% = 0"), L("\xD1" "I%"),
        L("\xD3" "A%, 2"), L("\xD2" "A%, F%[I%] + 1"), kWend, kEnd}},
      {"blocks, single-line conditions after single-line conditions, a break",
       {L("\xCC" "A%,B%,C%"), L("\x85" "A% = 0 ~AND B% < 1"), L("\xCE" "C% = 1"), kElse, L("\xCE" "C% = 2"),
        kEndif, L("\x81" "A% = 0:\x81" "B% = 0:\xCE" "C% = C% + 10"), L("\x82" "A%:\xCE" "B% = 4"),
        L("\x81" "A%:\xCE" "B% = 5"), L("\x81" "1 :: \xCE" "A% = 3"), L("\x81" "1 :"),
        L("\x87" "C% > 100"), L("\xCE" "A% = A% + 1"), kEndif, L("\x88" "1"), L("\x85" "A% >= 6"),
        test::Line("\x3C"), kEndif, L("\xD0" "A%"), kWend, kEnd}},
      {"an ELSEIF chain and a break on every pass, then blocks whose end is missing, the run going on after each",
       {L("\xEF" "-1"), L("\xCC" "A%,B%"), L("\x88" "A% < 4"), L("\x85" "A% = 1"), L("\xCE" "B% = B% + 1"),
        L("\xF3" "A% = 2"), L("\xCE" "B% = B% + 10"), L("\xF3" "A% = 3"), kElse, L("\xCE" "B% = B% + 100"), kEndif,
        L("\x88" "1"), L("\x85" "B% > 0"), test::Line("\x3C"), kEndif, kWend, L("\xD0" "A%"), kWend,
        L("\x88" "1"), test::Line("\x3C"), kElse, L("\x85" "0"), L("\x89" "1"), L("\xCE" "A% = A% * 2"), kEnd}},
      {"loop ends that run their head (a line of its own for the message passes) and those that go back to "
       "it: CONTINUE, a head after a single-line condition, a head that declines on some passes, message "
       "processing switched off and on inside a loop, a loop left by GOTO",
       {L("\xCC" "I%,J%,K%,A%"), L("\x88" "I% < 30"), L("\xCE" "J% = 0"), L("\x89" "J% >= I% ~MOD 7"),
        L("\xD0" "J%"), L("\x81" "J% = 2:\x3B"), L("\xD0" "A%"), kWend, L("\x81" "I% ~MOD 5 = 0:\xEF" "-2"),
        L("\x81" "I% ~MOD 5 = 3:\xEF" "1"), L("\xD0" "I%"), kWend, L("\xEF" "1"), L("\xCE" "K% = 0"),
        L("\x81" "1:\x88" "K% < 25"), L("\xD0" "K%"), kWend, L("\xCE" "I% = 0"),
        L("\x88" "I% < 12 ~AND X% = 0"), L("\xD0" "I%"), L("\x81" "I% = 6:\xCC" "X%"), kWend, L("\x88" "1"),
        L("\xD0" "A%"), L("\x81" "A% > 400:\x8D" "\"out\""), kWend, test::Line("\xFE" "out:"),
        L("\x88" "A% < 450"), L("\xD0" "A%"), kWend, kEnd}},
      {"warnings where the forms decline: an undeclared variable, a literal that is no number",
       {L("\xCC" "A%,C!"), L("\xCE" "A% = X% + 1"), L("\x81" "Y% = 0:\xCE" "A% = 5"), L("\xCE" "C! = 1.2.3 * 2"),
        L("\x88" "A% < 7 ~AND Z! = 0"), L("\xD0" "A%"), kWend, kEnd}},
      {"errors where the forms decline, the run going on after each",
       {L("\xEF" "-1"), L("\xCC" "A%,B%,C!,F%[3]"), L("\xCE" "A% = 1 / 0"), L("\xCE" "B% = 7 ~MOD 0"),
        L("\xCE" "C! = 0 ^ 2"), L("\xCE" "C! = 1E300 * 1E300"), L("\xCE" "F%[4] = 1"), L("\xCE" "A% = F%[-1]"),
        L("\xCE" "Q% = 1"), L("\xD0" "Q%"), L("\xD2" "B%, 5 \\ 0"), L("\x81" "A% / 0:\xCE" "B% = 9"),
        L("\xCE" "A% = 2147483647 + 1"), L("\xCE" "B% = -2147483648 - 1"), L("\xD2" "A%, 2147483647"), kEnd}},
      {"calls inside operands: float functions and parameter slots, also where they raise an error",
       {L("\xEF" "-1"), L("\xCC" "A%,C!,D!"), L("\xCE" "A% = 3"),
        L("\xCE" "C! = C! + @\xA5" "A%) * @\xA9" "2) + @\xA4" "C!) / (1 + C!)"),
        L("\xCE" "D! = @\xAC" "-2.5) * 2 + @\xA7" "-0) - @%0) + @!1)"), L("\xCE" "D! = 1 + @\xA9" "-1)"),
        L("\xCE" "D! = 1 + @\xA7" "0)"), L("\xCE" "A% = @%99) + 1"), L("\xCE" "A% = 2 * @\xA5" "\"x\")"),
        L("\x81" "@\xAC" "A% / 2) = 1:\xCE" "A% = 10"), kEnd}},
      {"calls that span a side: the registers as the function leaves them, a slot holding a fraction",
       {L("\x8F" "p"), L("\x8B" "2.7"), L("\x8C"), L("\xCC" "A%,B%,C!,D!"), L("\xFF\x01\x00"),
        L("\xCE" "A% = @%0)"), L("\xCE" "B% = B% + @%0)"), L("\xCE" "C! = @!0) * 2"), L("\xCE" "D! = @\xA5" "A%)"),
        L("\xCE" "C! = @\xA4" "C!) / (1 + C!)"), L("\xCE" "D! = @\xAC" "D! * 3)  - 1"),
        L("\xCE" "D! = @\xA5" "0.0000123456789) * 3"), L("\xCE" "C! = 3 * @\xA5" "0.0000123456789)"),
        L("\x81" "@\xAC" "C!):\xCE" "A% = A% + 1"), L("\x85" "@%0) > 2"), L("\xD0" "B%"), kEndif, kEnd}},
      {"elements of one index, each line run twice: a float or long index, an array of two dimensions, indices "
       "out of range, an array declared on the way",
       {L("\xEF" "-1"), L("\xCC" "N%,I%,A%,B&,X!,F%[3],G%[2,1],Z![2]"), L("\x88" "N% < 2"), L("\xCE" "G%[2] = 5"),
        L("\xCE" "G%[1,1] = 7"), L("\xCE" "A% = G%[2] + G%[1]"), L("\xCE" "X! = 2.7"), L("\xCE" "F%[X!] = 4"),
        L("\x81" "F%[X!]:\xD0" "A%"), L("\xCE" "X! = -0.5"), L("\xCE" "F%[X!] = 6"), L("\xCE" "X! = 3E9"),
        L("\xCE" "A% = A% + F%[X!]"), L("\xCE" "B& = 3"), L("\xCE" "F%[B&] = F%[2] + 1"),
        L("\xCE" "Z![B& - 1] = 0.5"), L("\x81" "Z![2]:\xD2" "A%, F%[B&]"), L("\x81" "Z![1]:\xD0" "A%"),
        L("\xCE" "I% = -1"), L("\xCE" "F%[I%] = 1"), L("\xCE" "I% = 4"), L("\x81" "F%[I%]:\xD0" "A%"),
        L("\xD2" "A%, F%[I%]"), L("\x81" "N% = 1:\xCC" "H%[1]"), L("\xCE" "I% = 3"), L("\xCE" "A% = A% + F%[I%]"),
        L("\xCE" "H%[I% - 2] = A%"), L("\xD0" "N%"), kWend, kEnd}},
      {"comparisons with a side that declines (a function raising an error, an undeclared name, a division by "
       "zero), comparisons as sides",
       {L("\xEF" "-1"), L("\xCC" "A%,C!"), L("\xCE" "C! = 2"), L("\xCE" "A% = C! < @\xA9" "-1)"),
        L("\xCE" "A% = @\xA7" "0) = C!"), L("\xCE" "A% = X! > C!"), L("\xCE" "A% = C! <> 1 / 0"),
        L("\xCE" "C! = (C! < 1) * 5 + (C! >= 2) - (A% = 0)"), L("\x81" "C! < @\xA9" "-4):\xCE" "A% = 9"), kEnd}},
      {"an array a procedure declares afresh at every call, its elements in new cells",
       {L("\x8F" "p"), L("\xCC" "G%[2]"), L("\xCE" "A% = A% + G%[1]"), L("\xCE" "G%[1] = 7"),
        L("\xCE" "A% = A% + G%[1]"), L("\x8C"), L("\xCC" "A%,N%"), L("\x88" "N% < 3"), L("\xFF\x01\x00"),
        L("\xD0" "N%"), kWend, kEnd}},
      {"assignments to scalars, each line run three times: targets a procedure declares afresh at every call, "
       "results that do not read back as they are (0, below 1E-4, from 1E36 on), a variable divided by zero",
       {L("\xEF" "-1"), L("\x8F" "p"), L("\xCC" "T%,U!"), L("\xCE" "T% = T% + 5"), L("\xCE" "U! = U! - 0.25"),
        L("\xCE" "A% = A% + T%"), L("\xCE" "D! = D! + U!"), L("\x8C"), L("\xCC" "A%,N%,C!,D!"), L("\xCE" "C! = 1"),
        L("\x88" "N% < 3"), L("\xFF\x01\x00"), L("\xCE" "C! = C! * 0.001"), L("\xCE" "A% = A% - A%"),
        L("\xCE" "D! = D! * 1E20"), L("\xCE" "A% = N% / 0"), L("\xD0" "N%"), kWend, kEnd}},
      {"numbers at the edges of their text form",
       {L("\xCC" "C!,D!,E!,A%"), L("\xCE" "C! = 0.00001 * 0.00001"), L("\xCE" "D! = 1E36 + 1"),
        L("\xCE" "E! = -0.5 * 0"), L("\xCE" "A% = 1E20 / 3"), L("\xCE" "E! = 1 / 3 - 0.333333"), kEnd}},
      {"strings built, cut, searched, joined and compared, a function raising an error on the way",
       {L("\xEF" "-1"), L("\xCC" "I%,C%,N%,S$,T$,W$,A$[3],F!"), L("\x88" "I% < 40"),
        L("\xCE" "S$ = S$; @\x91" "65 + I% ~MOD 26)"), L("\x85" "@\x96" "S$) >= 12"),
        L("\xCE" "C% = C% + @\x97" "\"KL\", S$)"), L("\xCE" "S$ = @\x93" "S$, 5, 6)"), kEndif,
        L("\xCE" "T$ = @\xA1" "@\x93" "S$, 2, 3)), @\x7F" "S$);\"-\""),
        L("\xCE" "A$[I% ~MOD 4] = S$ + \"\\\\n\" + @\x37" "T$, I% - 30)"),
        L("\xCE" "W$ = @\x9A" "I% * 1.5); @\x9A" "C%), @\x9A" "2.50);@\x9A" "@\x96" "S$))"),
        L("\x81" "S$ = T$:\xCE" "N% = N% + 1"), L("\x81" "@\x37" "S$, 2) < @\x38" "S$, 2):\xCE" "N% = N% + 10"),
        L("\xCE" "F! = @\x98" "T$) + @\x96" "W$) * (A$[1] <> \"\")"), L("\xD0" "I%"), kWend,
        L("\xCE" "T$ = @\x93" "S$, 2, 3.7)"), kEnd}},
      {"strings at their edges: 255 characters, number texts, undeclared names, literals alone, element targets",
       {L("\xEF" "-1"), L("\xCC" "S$,T$,I%,X!,A$[2]"), L("\xA3" "3"), L("\xCE" "X! = 2 / 3"),
        L("\xCE" "T$ = @\x9A" "X!); @\x9A" "I%)"), L("\xA5" "8"), L("\xCE" "T$ = T$, @\x9A" "X! * 2); @\x9A" "7)"),
        L("\x88" "I% < 30"), L("\xCE" "S$ = S$; S$; \"0123456789\""), L("\xD0" "I%"), kWend,
        L("\xCE" "T$ = Q$; \"x\""), L("\xCE" "T$ = @\x93" "S$, 0, 2)"), L("\xCE" "T$ = @\x93" "S$, 250, 20)"),
        L("\xCE" "T$ = \"a\"; 5"), L("\xCE" "T$ = \"n=\"; I%, X!; 2 * 3; @\x96" "S$); 1.50, \"|\""),
        L("\xCE" "T$ = I%; @\x93" "S$, 0, 1)"), L("\xCE" "A$[1] = @\x96" "T$), 7"), L("\xCE" "I% = @\x96" "S$ + S$)"), L("\xCE" "T$ = \"abc\""),
        L("\xCE" "A$[I% - 29] = \"lit\""), L("\xCE" "A$[3] = \"out\""), L("\xCE" "A$[0] = T$ + A$[1], T$"),
        L("\xCE" "T$ = @\x38" "T$, 9)"), L("\xCE" "X! = 1.25"), L("\xCE" "T$ = @\xA1" "\"\xE4" "x\"), \"q\""), L("\xCE" "T$ = S$; 2.5"),
        L("\xCE" "X! = @\xBD" "\" 12.5x\") + @\xBD" "\"$1F\") * @\xBD" "T$)"), L("\xCE" "I% = @\xBD" "\" -7 \")"),
        L("\xCE" "X! = @\xBD" "\"\")"), L("\xCE" "I% = @\xBD" "5)"), L("\xCE" "T$ = @\xBD" "\"&17\"), @\xBD" "\"2.50\")"), kEnd}},
      {"the lengths of number texts: whole numbers of every size and sign, narrower and wider than the number "
       "width, a width beyond 255, a float among them",
       {L("\xCC" "I%,B&,X!,N%"), L("\xCE" "B& = -7"), L("\xCE" "X! = 2.5"), L("\x88" "I% < 4"),
        L("\xCE" "N% = N% * 100 + @\x96" "@\x9A" "B&)) + @\x96" "@\x9A" "I% * 7 - 9))"),
        L("\xCE" "N% = N% + @\x96" "@\x9A" "I%)) + @\x96" "@\x9A" "2147483647)) * 3 + @\x96" "@\x9A" "X!))"),
        L("\xCE" "B& = B& * 100 - 3"), L("\x81" "I% = 1:\xA5" "11"), L("\x81" "I% = 2:\xA5" "300"),
        L("\x81" "I% = 3:\xA5" "-4"), L("\xD0" "I%"), kWend, kEnd}},
  };
  for (const Program& p : programs) {
    // The compiled run comes first and the reference second, each with a fresh runtime.
    const Observed compiled = RunWith(p.lines, true), reference = RunWith(p.lines, false);
    // This check covers all fields but prints only that they differ. The two below show the
    // messages and integers; a difference in the floats, the registers or the pass lines fails
    // here alone, and needs a further EXPECT_EQ to be seen.
    EXPECT_TRUE(compiled == reference) << p.name;
    EXPECT_EQ(compiled.boxes, reference.boxes) << p.name;
    EXPECT_EQ(compiled.integers, reference.integers) << p.name;
  }
}

// A string value whose last step reads a variable leaves the numbers the variable's text
// stands for; most texts stand for none and are read without converting them.
TEST(CompiledLines, TextReadLastLeavesItsNumbers) {
  // The texts cover nothing at all, a lone sign or space, a leading space, a plus sign, a "$"
  // number, a missing leading digit, and numbers with other characters behind them. Each one is
  // put between quotes in the program line, so none may contain a quote itself.
  for (const char* text : {"", "abc", " 12", "-3.5E2x", "+7", "$1F", ".5", "9 lives", "\xE4", "-", " "}) {
    // T$ ends with S$ as its last item, after a literal. That makes the variable's text the last
    // thing read, and its numbers are the ones left in the registers. With S$ first and the
    // literal last, the test would look at the literal instead.
    const std::vector<Bytes> lines = {L("\xCC" "S$,T$"), L(std::string("\xCE" "S$ = \"") + text + "\""),
                                      L("\xCE" "T$ = \"a\"; S$"), kEnd};
    const Observed compiled = RunWith(lines, true), reference = RunWith(lines, false);
    EXPECT_TRUE(compiled == reference) << text;
    // Repeats part of the comparison above, so that a failure shows both numbers and not just the
    // text that caused it.
    EXPECT_EQ(compiled.resultInteger, reference.resultInteger) << text;
    EXPECT_EQ(compiled.resultReal, reference.resultReal) << text;
  }
}

// Trimming, spaces, repeats and joins at their edges: nothing, less than nothing, more
// than 255 characters; the registers a function's number argument leaves.
TEST(CompiledLines, TextFunctionsAsTheirHandlers) {
  // The last assignment gathers A$, B$, C$ and parts of E$, which was itself built from D$, into
  // one text, since Observed has no string variables. It must stay last for resultText to hold
  // them. The "|" and "/" between the pieces keep an empty piece from hiding a character too many
  // in its neighbour. N% carries two lengths at once, the second multiplied by 1000 so that the
  // two can be told apart.
  const std::vector<Bytes> lines = {
      L("\xCC" "A$,B$,C$,D$,E$,N%"), L("\xCE" "A$ = @\x99" "\"  a b \x01\"); @\x99" "\"\"); @\x99" "\" x\")"),
      L("\xCE" "B$ = @\x3A" "3); @\x3A" "0); \"|\"; @\x3A" "-2); @\x3A" "2.7)"),
      L("\xCE" "C$ = @\x39" "\"ab\", 3); @\x39" "\"\", 5); @\x39" "\"x\", -1); @\x39" "A$, 0)"),
      L("\xCE" "D$ = @\x39" "\"abc\", 100)"),
      L("\xCE" "N% = @\x96" "@\x39" "\"ab\", 200)) + @\x96" "@\x3A" "300)) * 1000"),
      L("\xCE" "E$ = @\x92" "D$, \"tail\"); @\x92" "A$, @\x99" "B$))"),
      L("\xCE" "C$ = C$; @\x39" "\"7\", N% - N% + 2.5)"),
      L("\xCE" "A$ = A$; \"/\"; B$; \"/\"; C$; \"/\"; @\x37" "E$, 3); @\x38" "E$, 10)"), kEnd};
  const Observed compiled = RunWith(lines, true), reference = RunWith(lines, false);
  EXPECT_TRUE(compiled == reference);
  EXPECT_EQ(compiled.integers, reference.integers);
  EXPECT_EQ(compiled.resultText, reference.resultText);
}

// Upper-casing and lower-casing at the edges of the letters of both halves of the code page.
TEST(CompiledLines, CaseChangesAsTheirHandlers) {
  // The characters stand on both sides of each border of the letter ranges: "@" comes just before
  // "A", "[" just after "Z", "`" just before "a" and "{" just after "z". The upper half does the
  // same. In Windows-1252, \xD7 and \xF7 are signs in the middle of letters, and \xDF and \xFF
  // have no partner 32 places away.
  const std::string letters = "@AZ[`az{\xBF\xC0\xD6\xD7\xD8\xDE\xDF\xE0\xF6\xF7\xF8\xFE\xFF";
  // The last line joins both converted texts, so that one register holds the results of both
  // functions.
  const std::vector<Bytes> lines = {L("\xCC" "S$,T$,U$"), L("\xCE" "S$ = \"" + letters + "\""),
                                    L("\xCE" "T$ = @\xA1" "S$)"), L("\xCE" "U$ = @\x7F" "S$)"),
                                    L("\xCE" "S$ = T$; U$"), kEnd};
  const Observed compiled = RunWith(lines, true), reference = RunWith(lines, false);
  EXPECT_EQ(compiled.resultText, reference.resultText);
  // Measured against a fixed size, because two empty texts would also be equal. The 21 characters
  // converted twice have to give 42, so neither function may drop or add a character.
  EXPECT_EQ(compiled.resultText.size(), 2 * letters.size());
}

}  // namespace

}  // namespace kv
