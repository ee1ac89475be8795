// Fuzz inputs must not reach outside the process: a function that starts a program,
// opens a document or loads a library would run whatever the input names (a program that
// never ends, a library's start-up code). The fuzz targets replace those functions by
// ones that skip their arguments and give 0.
#pragma once
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/function_results.h"

namespace kv::fuzz {

inline void SkipOutsideFunction(Runtime& rt) {
  CutArgument(rt, ')');
  ReturnInteger(rt, 0);
}

inline void KeepInside(Runtime& rt) {
  static const FunctionEntry kInside[] = {
      {Code(Fn::kWINEXEC), SkipOutsideFunction},
      {Code(Fn::kEXECWAIT), SkipOutsideFunction},
      {Code(Fn::kSHELLEXEC), SkipOutsideFunction},
      {Code(Fn::kLOADDLL), SkipOutsideFunction},
  };
  rt.functions.add(kInside);
}

}  // namespace kv::fuzz
