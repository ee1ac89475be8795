// DIMAREA and FREEAREA give an area variable its block and take it back; SETBYTE,
// SETWORD, SETLONG, SETSTRING and SETCHARS write into the block: "name, offset = value".
#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/areas.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

constexpr int kNoMemory = 240;
constexpr int kAlreadyDimensioned = 241;

// "name, size": a block of size + 1 bytes, offsets 0 to size. A negative size reserves
// nothing and counts as memory that cannot be had.
void DimAreaStatement(Runtime& rt) {
  rt.interp.handled = true;
  AreaVariable* area = ReadAreaName(rt, ',');
  if (!area) return;
  const int32_t size = ReadInt(rt, ' ');
  if (area->block != nullptr) {
    FatalError(rt, kAlreadyDimensioned);
    return;
  }
  uint8_t* block = size < 0 ? nullptr : rt.areaMemory.reserve(static_cast<uint64_t>(size) + 1);
  if (!block) {
    *area = AreaVariable{};
    FatalError(rt, kNoMemory);
    return;
  }
  area->block = block;
  area->highest = size;
}

// Only a block the runtime reserved is released; an address the program put there
// itself is just forgotten. An area without block stays as it is.
void FreeAreaStatement(Runtime& rt) {
  rt.interp.handled = true;
  AreaVariable* area = ReadAreaName(rt, ' ');
  if (!area || area->block == nullptr) return;
  rt.areaMemory.release(AddressOf(area->block));
  *area = AreaVariable{};
}

// The area and offset before "=", then the value to the end of the line; null after an
// error.
AreaVariable* ReadWriteOperands(Runtime& rt, int32_t* offset) {
  rt.interp.handled = true;
  AreaVariable* area = ReadAreaName(rt, ',');
  if (!area) return nullptr;
  *offset = ReadInt(rt, '=');
  Evaluate(rt, kWholeText, kAnyType);
  return area;
}

// The low `width` bytes of the integer result, lowest first.
void WriteNumber(Runtime& rt, int width) {
  int32_t offset = 0;
  AreaVariable* area = ReadWriteOperands(rt, &offset);
  if (!area) return;
  const uint32_t value = static_cast<uint32_t>(rt.result.integer);
  uint8_t* p = AreaBytes(rt, *area, offset, width, true);
  if (!p) return;
  for (int i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Characters go to offset, offset + 1, ... while the target stays below the highest
// offset, so a text never writes the last byte; SETSTRING adds a 0 after the last
// character written, which may be the last byte.
void WriteText(Runtime& rt, bool terminated) {
  int32_t offset = 0;
  AreaVariable* area = ReadWriteOperands(rt, &offset);
  if (!area) return;
  const KString text = rt.result.text();
  const int64_t room = static_cast<int64_t>(area->highest) - offset;
  const int count = room < text.size() ? static_cast<int>(room < 0 ? 0 : room) : text.size();
  const int touched = count + (terminated ? 1 : 0);
  // The offset itself must lie in the block, also when nothing is written there.
  uint8_t* p = AreaBytes(rt, *area, offset, touched > 0 ? touched : 1, true);
  if (!p) return;
  for (int i = 0; i < count; ++i) p[i] = text.byte(i);
  if (terminated) p[count] = 0;
}

void SetByteStatement(Runtime& rt) { WriteNumber(rt, 1); }
void SetWordStatement(Runtime& rt) { WriteNumber(rt, 2); }
void SetLongStatement(Runtime& rt) { WriteNumber(rt, 4); }
void SetStringStatement(Runtime& rt) { WriteText(rt, true); }
void SetCharsStatement(Runtime& rt) { WriteText(rt, false); }


const CommandEntry kAreaCommands[] = {
    {Code(Cmd::kDIMAREA), DimAreaStatement},     {Code(Cmd::kFREEAREA), FreeAreaStatement},
    {Code(Cmd::kSETBYTE), SetByteStatement},     {Code(Cmd::kSETWORD), SetWordStatement},
    {Code(Cmd::kSETLONG), SetLongStatement},     {Code(Cmd::kSETSTRING), SetStringStatement},
    {Code(Cmd::kSETCHARS), SetCharsStatement},
};

}  // namespace

void RegisterAreaCommands(CommandTable& table) { table.add(kAreaCommands); }

}  // namespace kv
