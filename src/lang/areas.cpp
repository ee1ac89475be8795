/*
 * Turns an operand into an area variable, and an offset in it into a pointer. ReadAreaName
 * consumes the name, AreaBytes checks the range against the area's highest offset, and
 * AddressBytes then requires the memory itself to be accessible. A failure is reported where it is
 * found and comes back as null, so callers must test the pointer.
 */
#include "lang/areas.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/evaluator.h"
#include "lang/names.h"

namespace kv {

namespace {

constexpr int kAreaExpected = 121;
constexpr int kOutOfBounds = 207;
constexpr int kUndeclared = 215;
constexpr int kNotDimensioned = 243;

}  // namespace

AreaVariable* ReadAreaName(Runtime& rt, char delimiter) {
  KString name;
  if (delimiter == ' ') {
    name.assign(Trim(rt.interp.args.view()));
    rt.interp.args.clear();
  } else {
    name = CutArgument(rt, delimiter);
  }
  UpperCase(name);
  if (KindOfName(name.view()) != VarKind::Area) {
    FatalError(rt, kAreaExpected);
    return nullptr;
  }
  VariableName key;
  VariableCell cell;
  if (key.assign(name.view())) cell = FindScalar(rt.variables, key, VarKind::Area);
  if (!cell.found()) {
    FatalError(rt, kUndeclared, name.view());
    return nullptr;
  }
  return &cell.area();
}

uint8_t* AreaBytes(Runtime& rt, const AreaVariable& area, int64_t offset, int64_t n, bool write) {
  if (area.block == nullptr) {
    FatalError(rt, kNotDimensioned);
    return nullptr;
  }
  // The last byte must not lie beyond the highest offset. With highest 9, offset 8 and n 2 end at
  // 9 and pass; n 4 ends at 11 and fails.
  if (offset < 0 || n < 0 || offset + n - 1 > area.highest) {
    FatalError(rt, kOutOfBounds);
    return nullptr;
  }
  return AddressBytes(rt, AddressOf(area.block) + static_cast<uint32_t>(offset), static_cast<uint32_t>(n), write);
}

uint8_t* AddressBytes(Runtime& rt, uint32_t address, uint32_t n, bool write) {
  uint32_t length = 0;
  uint8_t* p = rt.areaMemory.resolve(address, n, write, &length);
  // A range that is only partly accessible fails as a whole, although resolve returns a pointer
  // for it.
  if (!p || length < n) {
    FatalError(rt, kOutOfBounds);
    return nullptr;
  }
  return p;
}

}  // namespace kv
