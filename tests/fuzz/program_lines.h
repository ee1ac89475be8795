// Building a runtime's program by hand, for fuzz targets and benchmarks: lines appended to
// the line table, statements run on a given argument text, and the user functions the
// evaluator targets call.
#pragma once
#include <algorithm>
#include <string>

#include "core/runtime.h"
#include "core/tokens.h"

namespace kv::fuzz {

inline void AddLine(Runtime& rt, const std::string& bytes, bool operators) {
  Line line;
  line.length = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), line.bytes);
  rt.program.lines.push_back(line);
  rt.program.operatorMark.push_back(operators ? 1 : 0);
}

inline void Statement(Runtime& rt, Cmd token, const char* args) {
  rt.interp.token = static_cast<uint8_t>(token);
  rt.interp.args = args;
  rt.commands[static_cast<uint8_t>(token)](rt);
}

// User functions on lines 2-5: a plain one, one calling itself, one without the mark,
// and a DLL function; line 1 is a no-op line, the current line.
inline void AddUserFunctions(Runtime& rt) {
  const std::string self = std::string("\x83....0)@\x60\x03", 11) + std::string(1, '\0') + ")";
  AddLine(rt, "\xFE", false);
  AddLine(rt, "\x83....1)@%1)+1", true);
  AddLine(rt, self, true);
  AddLine(rt, "\x83....2)@$1)+@$2)", false);
  AddLine(rt, "\x83....1)!\"USER32\",\"Beep\"", true);
  rt.interp.lineNo = 1;
}

// Arbitrary connection strings stay away from an ODBC driver manager the machine may have.
inline void LeaveOutOdbc(Runtime& rt) {
  const FunctionEntry noOdbc[] = {{Code(Fn::kODBCCONNECT), nullptr}};
  rt.functions.add(noOdbc);
}

}  // namespace kv::fuzz
