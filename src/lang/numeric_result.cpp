#include "lang/numeric_result.h"

namespace kv {

int32_t TruncateToInteger(double x) {
  if (!(x <= 2147483647.0 && x >= -2147483647.0)) return 0;
  return static_cast<int32_t>(x);
}

NumericResult FloatResult(double real, Type type) { return {TruncateToInteger(real), real, type, 0}; }

NumericResult IntegerResult(int32_t integer, Type type) { return {integer, static_cast<double>(integer), type, 0}; }

NumericResult ErrorResult(int error) {
  NumericResult r;
  r.error = error;
  return r;
}

}  // namespace kv
