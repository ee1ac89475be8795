// @AREABYTE, @AREAWORD, @AREALONG, @AREASTRING$ and @AREACHARS$: "name, offset" (and a
// maximum length). The name is an area variable, or a long integer variable whose value
// is a memory address: the read then takes place at that address plus the offset, with
// no bounds but the memory the system reports readable.
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/areas.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/names.h"

namespace kv {

namespace {

constexpr int kAreaExpected = 121;
constexpr int kOutOfBounds = 207;
constexpr int kUndeclared = 215;
constexpr int kNotDimensioned = 243;
constexpr int kStringMaximum = 256;  // @AREASTRING$ reads until a 0 byte, at most this many

// What a read function reads from: an area, or the address a long integer holds.
struct ReadSource {
  const AreaVariable* area = nullptr;
  uint32_t address = 0;
  bool found = false;
};

ReadSource ReadSourceName(Runtime& rt) {
  KString name = CutArgument(rt, ',');
  UpperCase(name);
  const VarKind kind = KindOfName(name.view());
  if (kind != VarKind::Area && kind != VarKind::Long) {
    FatalError(rt, kAreaExpected);
    return {};
  }
  VariableName key;
  VariableCell cell;
  if (key.assign(name.view())) cell = FindScalar(rt.variables, key, kind);
  if (!cell.found()) {
    FatalError(rt, kUndeclared, name.view());
    return {};
  }
  if (kind == VarKind::Area) return {&cell.area(), 0, true};
  return {nullptr, static_cast<uint32_t>(cell.integer()), true};
}

void ReturnLong(Runtime& rt, int32_t value) {
  Results& r = rt.result;
  r.integer = r.integer2 = value;
  r.real = value;
  r.setIntegerText(rt.format, value);
  r.type = Type::Long;
}

// The `width` bytes at the offset as a number, lowest byte first.
void ReadNumber(Runtime& rt, int width) {
  ReadSource source = ReadSourceName(rt);
  const int32_t offset = ReadInt(rt, ')');
  if (!source.found) {
    ReturnLong(rt, 0);
    return;
  }
  const uint8_t* p = source.area ? AreaBytes(rt, *source.area, offset, width, false)
                                 : AddressBytes(rt, source.address + static_cast<uint32_t>(offset), width, false);
  uint32_t value = 0;
  if (p)
    for (int i = width - 1; i >= 0; --i) value = value << 8 | p[i];
  ReturnLong(rt, static_cast<int32_t>(value));
}

// Characters from the offset up to the first 0 byte, at most `maximum` (and never more
// than 255); in an area also not beyond its highest offset.
void ReadText(Runtime& rt, bool withMaximum) {
  ReadSource source = ReadSourceName(rt);
  const int32_t offset = ReadInt(rt, withMaximum ? ',' : ')');
  const int32_t maximum = withMaximum ? ReadInt(rt, ')') : kStringMaximum;
  Results& r = rt.result;
  r.textForWrite().clear();
  r.type = Type::String;
  if (!source.found) return;
  int64_t want = maximum < KString::kMax ? maximum : KString::kMax;
  uint32_t address = source.address + static_cast<uint32_t>(offset);
  if (source.area) {
    const AreaVariable& area = *source.area;
    if (area.block == nullptr) {
      FatalError(rt, kNotDimensioned);
      return;
    }
    if (offset < 0 || offset > area.highest) {
      FatalError(rt, kOutOfBounds);
      return;
    }
    const int64_t inBlock = static_cast<int64_t>(area.highest) - offset + 1;
    if (inBlock < want) want = inBlock;
    address = AddressOf(area.block) + static_cast<uint32_t>(offset);
  }
  if (want <= 0) return;
  uint32_t readable = 0;
  const uint8_t* p = rt.areaMemory.resolve(address, static_cast<uint32_t>(want), false, &readable);
  int n = 0;
  while (n < want && n < static_cast<int64_t>(readable) && p[n] != 0) ++n;
  // The text goes on where the memory cannot be read.
  if (n < want && n == static_cast<int64_t>(readable)) {
    FatalError(rt, kOutOfBounds);
    return;
  }
  r.textForWrite().assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

void AreaByteFunction(Runtime& rt) { ReadNumber(rt, 1); }
void AreaWordFunction(Runtime& rt) { ReadNumber(rt, 2); }
void AreaLongFunction(Runtime& rt) { ReadNumber(rt, 4); }
void AreaStringFunction(Runtime& rt) { ReadText(rt, false); }
void AreaCharsFunction(Runtime& rt) { ReadText(rt, true); }


const FunctionEntry kAreaFunctions[] = {
    {Code(Fn::kAREABYTE), AreaByteFunction},       {Code(Fn::kAREAWORD), AreaWordFunction},
    {Code(Fn::kAREALONG), AreaLongFunction},       {Code(Fn::kAREASTRING_S), AreaStringFunction},
    {Code(Fn::kAREACHARS_S), AreaCharsFunction},
};

}  // namespace

void RegisterAreaFunctions(FunctionTable& table) { table.add(kAreaFunctions); }

}  // namespace kv
