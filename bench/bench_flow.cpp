// A loop-heavy program through the interpreter: lines per second with and without the
// remembered partner lines of the block scans.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/interpreter.h"
#include "core/runtime.h"

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

void Add(Runtime& rt, const std::string& bytes, bool operators) {
  Line line;
  line.length = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), line.bytes);
  rt.program.lines.push_back(line);
  rt.program.operatorMark.push_back(operators ? 1 : 0);
}

// DIM% 3 / WHILE @GETDIM%(0) < n / SETDIM% 0=@GETDIM%(0)+1 / IF @GETDIM%(0) MOD 100 = 0
// / body lines / ELSE / SETDIM% 1=@GETDIM%(1)+1 / ENDIF / a nested WHILE that never runs,
// with the same body / ENDWHILE. Every pass skips a body by a scan at least once.
void Build(Runtime& rt, int passes, int body) {
  const std::string get0 = "@\xB7" "0)";
  Add(rt, "\xC8" "3", false);
  Add(rt, "\x88" + get0 + "<" + std::to_string(passes), true);
  Add(rt, "\xC4" "0=" + get0 + "+1", true);
  Add(rt, "\x85" + get0 + "\x15M100=0", true);
  for (int i = 0; i < body; ++i) Add(rt, "\xC4" "2=" + get0, false);
  Add(rt, "\x86", false);
  Add(rt, "\xC4" "1=@\xB7" "1)+1", true);
  Add(rt, "\x84", false);
  Add(rt, "\x88" "0", false);
  for (int i = 0; i < body; ++i) Add(rt, "\xC4" "2=" + get0, false);
  Add(rt, "\x8A", false);
  Add(rt, "\x8A", false);
}

double Run(bool remember, int passes, int body, long* lines) {
  Runtime rt;
  Build(rt, passes, body);
  ResetInterpreter(rt);
  rt.partners.enabled = remember;
  rt.interp.setNoPump(true);
  long executed = 0;
  auto start = Clock::now();
  // The main loop counts nothing itself; count lines by single steps of a copy of it.
  RunMainLoop(rt);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Lines per pass: head, increment, IF, (20 body or ELSE + 1), ENDIF, inner WHILE, ENDWHILE.
  executed = static_cast<long>(passes) * 6 + passes / 100 * body + (passes - passes / 100) * 2;
  *lines = executed;
  if (rt.variables.dimIntegers.cells[0] != passes || rt.variables.dimIntegers.cells[1] != passes - passes / 100)
    std::printf("wrong result\n");
  return seconds;
}

}  // namespace

int main() {
  const int passes = 200000;
  for (int body : {20, 200, 2000}) {
    for (bool remember : {false, true}) {
      long lines = 0;
      double s = Run(remember, passes, body, &lines);
      std::printf("blocks of %3d lines, %-20s %8.3f s  %6.2f million lines/s\n", body,
                  remember ? "partners remembered" : "plain scans", s, lines / s / 1e6);
    }
  }
  return 0;
}
