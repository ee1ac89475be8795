// Moving bytes between area variables and files: @BLOCKREAD fills an area from a slot's
// byte channel, BLOCKWRITE writes part of an area to it, LOADTEXTAREA reads a whole text
// file into an area. BLOCKWRITE leaves the pending code as it is.
#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/areas.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "os/file_operands.h"
#include "os/text_channel.h"

namespace kv {

namespace {

constexpr int kNotOpen = 103;
constexpr int kOutOfBounds = 207;
constexpr int kNotDimensioned = 243;
constexpr int kTextDoesNotFit = 244;
constexpr int kCannotRead = 300;

struct Transfer {
  FileSlot* slot = nullptr;
  uint8_t* bytes = nullptr;  // the area's bytes from the offset on
  int32_t count = 0;
};

// "[#]n, area, offset, count" ending at `last`. Offset and count must not be negative,
// and offset + count must not exceed the highest offset (so the last byte of a block
// never takes part). Null bytes after an error.
Transfer ReadTransfer(Runtime& rt, char last, bool write) {
  Transfer t;
  t.slot = ReadSlotNumber(rt, ',');
  AreaVariable* area = t.slot ? ReadAreaName(rt, ',') : nullptr;
  if (!area) return t;
  const int32_t offset = ReadInt(rt, ',');
  t.count = ReadInt(rt, last);
  if (area->block == nullptr) {
    FatalError(rt, kNotDimensioned);
    return t;
  }
  if (offset < 0 || t.count < 0 || static_cast<int64_t>(offset) + t.count > area->highest) {
    FatalError(rt, kOutOfBounds);
    return t;
  }
  // A count of 0 touches nothing; the offset alone is checked then.
  t.bytes = AreaBytes(rt, *area, offset, t.count > 0 ? t.count : 1, write);
  return t;
}

// The number of bytes read; 0 at the end of the file. A failure leaves the pending code.
void BlockReadFunction(Runtime& rt) {
  Transfer t = ReadTransfer(rt, ')', true);
  int64_t got = 0;
  if (t.bytes) {
    sys::RandomFile& file = t.slot->bytes;
    if (!file.isOpen()) {
      SetPending(rt.files, kNotOpen);
    } else if (t.count > 0 && (got = file.read(t.bytes, static_cast<size_t>(t.count))) < 0) {
      SetPending(rt.files, file.lastError());
      got = 0;
    }
  }
  Results& r = rt.result;
  r.integer = r.integer2 = static_cast<int32_t>(got);
  r.real = r.integer;
  r.setIntegerText(rt.format, r.integer);
  r.type = Type::Integer;
}

void BlockWriteStatement(Runtime& rt) {
  rt.interp.handled = true;
  Transfer t = ReadTransfer(rt, ' ', false);
  if (!t.bytes || t.count == 0) return;
  sys::RandomFile& file = t.slot->bytes;
  if (!file.isOpen()) {
    SetPending(rt.files, kNotOpen);
    return;
  }
  if (file.write(t.bytes, static_cast<size_t>(t.count)) != t.count) SetPending(rt.files, file.lastError());
}

// "area, file name": the file's lines, each followed by CR LF, as one zero-terminated
// text. A line is taken while the text stays shorter than the highest offset minus 3;
// the first that does not fit ends the reading with warning 244. A pending code left by
// an earlier operation makes the opening fail too (and is cleared by it).
void LoadTextAreaStatement(Runtime& rt) {
  rt.interp.handled = true;
  AreaVariable* area = ReadAreaName(rt, ',');
  if (!area) return;
  const KString name = ReadText(rt, ' ', kRawString);
  TextChannel text;
  const bool failed = rt.files.pending != 0 || text.openForReading(name.c_str()) != 0;
  rt.files.pending = 0;
  if (failed) {
    FatalError(rt, kCannotRead, name.view());
    return;
  }
  if (area->block == nullptr) {
    FatalError(rt, kNotDimensioned);
    return;
  }
  uint8_t* block = AreaBytes(rt, *area, 0, static_cast<int64_t>(area->highest) + 1, true);
  if (!block) return;
  const int64_t limit = static_cast<int64_t>(area->highest) - 3;
  int64_t length = 0;
  block[0] = 0;
  KString line;
  for (bool end = false; text.atEnd(&end) == 0 && !end;) {
    if (text.readLine(line) != 0) break;
    if (length + line.size() >= limit) {
      Warning(rt, kTextDoesNotFit);
      break;
    }
    for (int i = 0; i < line.size(); ++i) block[length++] = line.byte(i);
    block[length++] = '\r';
    block[length++] = '\n';
    block[length] = 0;
  }
}

const FunctionEntry kTransferFunctions[] = {
    {static_cast<uint8_t>(Fn::kBLOCKREAD), BlockReadFunction},
};

const CommandEntry kTransferCommands[] = {
    {static_cast<uint8_t>(Cmd::kBLOCKWRITE), BlockWriteStatement},
    {static_cast<uint8_t>(Cmd::kLOADTEXTAREA), LoadTextAreaStatement},
};

}  // namespace

void RegisterTransferFunctions(FunctionTable& table) { table.add(kTransferFunctions); }
void RegisterTransferCommands(CommandTable& table) { table.add(kTransferCommands); }

}  // namespace kv
