#include "lang/numeric_result.h"

namespace kv {

NumericResult FloatResult(double real, Type type) {
  const bool fits = real <= 2147483647.0 && real >= -2147483647.0;
  return {fits ? static_cast<int32_t>(real) : 0, real, type, 0};
}

NumericResult IntegerResult(int32_t integer, Type type) { return {integer, static_cast<double>(integer), type, 0}; }

NumericResult ErrorResult(int error) {
  NumericResult r;
  r.error = error;
  return r;
}

}  // namespace kv
