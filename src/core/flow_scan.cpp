#include "core/flow_scan.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

constexpr uint8_t T(Cmd c) { return static_cast<uint8_t>(c); }

struct ScanRule {
  uint8_t open1, open2;  // tokens that raise the depth
  uint8_t close;         // token that lowers it, or stops at depth 0
  bool elseStops;        // ELSE and a true ELSEIF stop at depth 0
};

ScanRule RuleFor(ScanKind kind) {
  switch (kind) {
    case ScanKind::IfFalse:
      return {T(Cmd::kIF), T(Cmd::kIFNOT), T(Cmd::kENDIF), true};
    case ScanKind::ToEndif:
      return {T(Cmd::kIF), T(Cmd::kIFNOT), T(Cmd::kENDIF), false};
    case ScanKind::ToEndwhile:
      return {T(Cmd::kWHILE), T(Cmd::kWHILENOT), T(Cmd::kENDWHILE), false};
    case ScanKind::ToEndproc:
      return {T(Cmd::kPROC), T(Cmd::kPROC), T(Cmd::kENDPROC), false};
  }
  return {};
}

// An ELSEIF met at depth 0 has its condition evaluated now, as its own line.
bool ElseIfHolds(Runtime& rt, int number) {
  InterpreterState& s = rt.interp;
  const Line& line = rt.program.line(number);
  s.lineNo = number;
  s.line.assign(reinterpret_cast<const char*>(line.bytes), line.length);
  s.args.assign(s.line.data() + 1, static_cast<size_t>(s.line.size() - 1));
  Evaluate(rt, ' ', kAnyType);
  return rt.result.integer != 0;
}

}  // namespace

bool ScanForward(Runtime& rt, ScanKind kind, int errorId) {
  const ScanRule rule = RuleFor(kind);
  const int count = rt.program.count();
  const int32_t start = rt.interp.lineNo;
  int32_t& depth = rt.flow.scanDepth;
  depth = 0;
  for (int n = start + 1; n <= count; ++n) {
    uint8_t token = rt.program.line(n).bytes[0];
    if (token == rule.open1 || token == rule.open2) {
      ++depth;
    } else if (token == rule.close) {
      if (depth == 0) {
        rt.interp.lineNo = n;
        return true;
      }
      --depth;
    } else if (rule.elseStops && depth == 0) {
      if (token == T(Cmd::kELSE) || (token == T(Cmd::kELSEIF) && ElseIfHolds(rt, n))) {
        rt.interp.lineNo = n;
        return true;
      }
    }
  }
  rt.interp.lineNo = start;
  FatalError(rt, errorId);
  return false;
}

}  // namespace kv
