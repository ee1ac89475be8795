/*
 * Accepts a text as a number only if the conversion used all of it and the value fits 16 bits.
 */
#include "ui/model/resource_name.h"

#include "lang/conversions.h"

namespace kv {

namespace {

constexpr int32_t kLargestResourceNumber = 0xFFFF;

}  // namespace

int32_t ResourceNumber(std::string_view name) {
  IntegerConversion c = TextToInteger(name);
  if (!c.complete || c.value < 0 || c.value > kLargestResourceNumber) return -1;
  return c.value;
}

}  // namespace kv
