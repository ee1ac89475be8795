// Forward scans. Each scan looks only at the tokens of its own kind of block and counts
// their nesting. The line table never changes after loading, so the stop line found from
// a given line is remembered; an ELSEIF met at depth 0 still has its condition evaluated,
// in order, at the moment the scan reaches it, exactly as a line-by-line scan would.
#include "core/flow_scan.h"

#include "core/errors.h"
#include "core/interpreter.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

constexpr uint8_t T(Cmd c) { return static_cast<uint8_t>(c); }

struct ScanRule {
  uint8_t open1, open2;  // tokens that raise the depth
  uint8_t close;         // token that lowers it, or stops at depth 0
  bool elseStops;        // ELSE and ELSEIF are stop candidates at depth 0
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

uint8_t TokenOf(const Runtime& rt, int number) { return rt.program.line(number).bytes[0]; }

// The first stop line after `start` by the rule, or kNoPartner.
int32_t FindStop(Runtime& rt, const ScanRule& rule, int start) {
  const int count = rt.program.count();
  int32_t& depth = rt.flow.scanDepth;
  depth = 0;
  for (int n = start + 1; n <= count; ++n) {
    uint8_t token = TokenOf(rt, n);
    if (token == rule.open1 || token == rule.open2) {
      ++depth;
    } else if (token == rule.close) {
      if (depth == 0) return n;
      --depth;
    } else if (rule.elseStops && depth == 0 && (token == T(Cmd::kELSE) || token == T(Cmd::kELSEIF))) {
      return n;
    }
  }
  return PartnerCache::kNoPartner;
}

int32_t CachedStop(Runtime& rt, ScanKind kind, int start) {
  if (!rt.partners.enabled) return FindStop(rt, RuleFor(kind), start);
  int32_t& entry = rt.partners.entry(kind, start);
  if (entry == PartnerCache::kUnknown) entry = FindStop(rt, RuleFor(kind), start);
  return entry;
}

// An ELSEIF met at depth 0 has its condition evaluated now, as its own line.
bool ElseIfHolds(Runtime& rt, int number) {
  InterpreterState& s = rt.interp;
  s.lineNo = number;
  s.operatorMark = rt.program.operatorMark[static_cast<size_t>(number)] != 0;
  LoadLineText(rt);
  Evaluate(rt, kWholeText, kAnyType);
  return rt.result.integer != 0;
}

}  // namespace

void PartnerCache::reset(int lineCount) {
  for (auto& table : stops) table.assign(static_cast<size_t>(lineCount) + 1, kUnknown);
}

bool ScanForward(Runtime& rt, ScanKind kind, int errorId) {
  const int32_t start = rt.interp.lineNo;
  int32_t stop = CachedStop(rt, kind, start);
  // After a false ELSEIF at depth 0 the scan goes on at depth 0: the same as a new scan
  // from that ELSEIF.
  while (kind == ScanKind::IfFalse && stop != PartnerCache::kNoPartner && TokenOf(rt, stop) == T(Cmd::kELSEIF) &&
         !ElseIfHolds(rt, stop))
    stop = CachedStop(rt, kind, stop);
  if (stop == PartnerCache::kNoPartner) {
    rt.interp.lineNo = start;
    FatalError(rt, errorId);
    return false;
  }
  rt.interp.lineNo = stop;
  return true;
}

int32_t PlainStop(Runtime& rt, ScanKind kind, int start) {
  if (!rt.partners.enabled) return 0;
  const int32_t stop = CachedStop(rt, kind, start);
  if (stop == PartnerCache::kNoPartner) return 0;
  if (kind == ScanKind::IfFalse && TokenOf(rt, stop) == T(Cmd::kELSEIF)) return 0;
  return stop;
}

}  // namespace kv
