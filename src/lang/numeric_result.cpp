/*
 * Builds result records: a float derives its integer by truncation, an integer converts exactly to
 * double, an error leaves both 0.
 */
#include "lang/numeric_result.h"

#include "lang/conversions.h"

namespace kv {

NumericResult FloatResult(double real, Type type) {
  return {TruncateToInteger(real), real, type, 0};
}

NumericResult IntegerResult(int32_t integer, Type type) { return {integer, static_cast<double>(integer), type, 0}; }

NumericResult ErrorResult(int error) {
  NumericResult r;
  r.error = error;
  return r;
}

}  // namespace kv
