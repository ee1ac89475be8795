// Expression-heavy lines through the interpreter loop: lines per second, and evaluations
// per second for single kinds of expression.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/interpreter.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "../tests/fuzz/program_lines.h"

// Counts heap allocations, to show that evaluating allocates nothing.
static long allocations = 0;
// A request for zero bytes asks malloc for one, since malloc(0) may return null and would look
// like exhausted memory here. Both deletes below use free because the storage comes from malloc.
void* operator new(size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

using fuzz::AddLine;
using fuzz::Statement;

std::unique_ptr<Runtime> MakeRuntime() {
  auto rt = std::make_unique<Runtime>();
  Statement(*rt, Cmd::kDECLARE, "A%,B%,C!,S$,X%[10],M![3,3]");
  Statement(*rt, Cmd::kDIM_I, "10");
  rt->errors.mode = 0;
  rt->interp.setNoPump(true);
  return rt;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The program: expression statements of the usual kinds, run again and again.
void LinesPerSecond() {
  auto rt = MakeRuntime();
  const std::string expr = "\x40";
  AddLine(*rt, expr + "A%+B%*2-C!/3", true);
  AddLine(*rt, expr + "(A%+1)*(B%-1)\x15M7", true);
  AddLine(*rt, expr + "S$+\"abc\"=\"abc\"", true);
  AddLine(*rt, expr + "X%[3]+X%[4]*2", true);
  AddLine(*rt, expr + "M![1,2]*2.5", true);
  // The literal is split after \xB7 because a hex escape takes in every hex digit that follows, so
  // the 3 would become part of it. The next line is split for the same reason, A being a hex
  // digit.
  AddLine(*rt, expr + "@\xB7" "3)+1", true);
  AddLine(*rt, "\x81" "A%<B%:" + expr + "A%+1", true);
  AddLine(*rt, expr + "A%", false);
  AddLine(*rt, expr + "12345", false);
  AddLine(*rt, expr + "\"text\"", false);
  const int count = rt->program.count();
  long lines = 0;
  // Taken once the program is built, so the allocations of the setup stay out of the count.
  const long allocationsBefore = allocations;
  Clock::time_point start = Clock::now();
  while (Seconds(start) < 1.0) {
    // The clock is read once per 1000 passes, which keeps its cost small in the result; a run can
    // exceed one second by up to one such batch.
    for (int pass = 0; pass < 1000; ++pass) {
      // Lines are numbered from 1, so 0 puts every pass before the first line again.
      rt->interp.lineNo = 0;
      RunMainLoop(*rt);
      lines += count;
    }
  }
  std::printf("mixed expression lines: %.0f lines/s, %ld heap allocations in %ld lines\n",
              lines / Seconds(start), allocations - allocationsBefore, lines);
}

void EvaluationsPerSecond(const char* what, const std::string& text, bool operators) {
  auto rt = MakeRuntime();
  rt->interp.operatorMark = operators;
  long n = 0;
  Clock::time_point start = Clock::now();
  while (Seconds(start) < 0.5) {
    for (int i = 0; i < 10000; ++i) {
      // The text is put back before every call because Evaluate takes its operand out of args. The
      // reported rate includes this copy.
      rt->interp.args.assign(text);
      Evaluate(*rt, ' ', kAnyType);
    }
    // Has to equal the bound of the inner loop, or the rate is wrong.
    n += 10000;
  }
  std::printf("%-28s %10.0f evaluations/s\n", what, n / Seconds(start));
}

}  // namespace

int main() {
  LinesPerSecond();
  EvaluationsPerSecond("integer literal", "12345", false);
  EvaluationsPerSecond("integer variable", "A%", false);
  EvaluationsPerSecond("float variable", "C!", false);
  EvaluationsPerSecond("array element", "X%[3]", false);
  EvaluationsPerSecond("A%+1", "A%+1", true);
  EvaluationsPerSecond("A%+B%*2-C!/3", "A%+B%*2-C!/3", true);
  EvaluationsPerSecond("string concatenation", "S$+\"abc\"", true);
  EvaluationsPerSecond("@GETDIM%(3)+1", "@\xB7" "3)+1", true);
  return 0;
}
