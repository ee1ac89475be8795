// The run-time stacks of the control-flow statements.
#pragma once
#include <array>
#include <cstdint>

#include "lang/scope.h"

namespace kv {

constexpr int kLoopStackSize = 10;
constexpr int kCallStackSize = 150;

struct CallFrame {
  int32_t returnLine = 0;  // the line that made the call
  VariableCounts counts;   // scalar counts at the moment of the call
};

struct FlowState {
  std::array<int32_t, kLoopStackSize + 1> loopLines{};  // entries 1..10: WHILE line numbers
  int32_t loopDepth = 0;
  std::array<CallFrame, kCallStackSize + 1> frames{};   // frames 1..150
  int32_t callDepth = 0;
  int32_t scanDepth = 0;  // block-scan depth, shared by all forward scans
};

}  // namespace kv
