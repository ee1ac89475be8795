// The functions of the file slots: @EOF of the text channel; @GETBYTE, @FILEPOS and
// @GETFILESIZE of the byte channel; @GETFATTR and @FILEDATE$ of the named file; and
// %IORESULT, which reads the pending code with the search error value and clears both.
// Functions set the pending code on failure but do not discard it.
#include <cstdio>

#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/functions.h"
#include "lang/system_variables.h"
#include "os/file_operands.h"
#include "sys/file_system.h"

namespace kv {

namespace {

constexpr int kNotOpen = 103;
constexpr int kEndOfFile = 38;  // the system's "reached the end of the file"
constexpr int32_t kNoAttributes = 65535;

void ReturnInteger(Runtime& rt, int32_t value) {
  Results& r = rt.result;
  r.integer = r.integer2 = value;
  r.real = value;
  r.setIntegerText(rt.format, value);
  r.type = Type::Integer;
}

// 1 at the end of the text channel. A channel that cannot be read counts as at its end,
// so that a reading loop ends.
void EofFunction(Runtime& rt) {
  FileSlot* slot = ReadSlotArgument(rt);
  bool end = true;
  if (slot) SetPending(rt.files, slot->text.atEnd(&end));
  ReturnInteger(rt, end ? 1 : 0);
}

// The open byte channel of the function's slot, or null (pending 103 when closed).
sys::RandomFile* ByteChannelArgument(Runtime& rt) {
  FileSlot* slot = ReadSlotArgument(rt);
  if (!slot) return nullptr;
  if (!slot->bytes.isOpen()) {
    SetPending(rt.files, kNotOpen);
    return nullptr;
  }
  return &slot->bytes;
}

// -1 when no byte could be read: at the end of the file (pending 38) or after a failure.
void GetByteFunction(Runtime& rt) {
  sys::RandomFile* file = ByteChannelArgument(rt);
  uint8_t byte = 0;
  const int64_t got = file ? file->read(&byte, 1) : -1;
  if (file && got <= 0) SetPending(rt.files, got == 0 ? kEndOfFile : file->lastError());
  ReturnInteger(rt, got == 1 ? byte : -1);
}

int32_t Clamp(int64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

// -1 for a closed channel.
void FilePosFunction(Runtime& rt) {
  sys::RandomFile* file = ByteChannelArgument(rt);
  ReturnInteger(rt, file ? Clamp(static_cast<int64_t>(file->position())) : -1);
}

void GetFileSizeFunction(Runtime& rt) {
  sys::RandomFile* file = ByteChannelArgument(rt);
  const int64_t size = file ? file->size() : -1;
  if (file && size < 0) SetPending(rt.files, file->lastError());
  ReturnInteger(rt, size < 0 ? -1 : Clamp(size));
}

// The attributes as an unsigned 16-bit number, 65535 when they cannot be read.
void GetFileAttributesFunction(Runtime& rt) {
  FileSlot* slot = ReadSlotArgument(rt);
  uint32_t attributes = 0;
  const bool read = slot && Assigned(rt.files, *slot) && sys::ReadAttributes(slot->name.c_str(), &attributes);
  ReturnInteger(rt, read ? static_cast<int32_t>(attributes & 0xFFFF) : kNoAttributes);
}

// year * 10000 + month * 100 + day, right-aligned in 8. When the date cannot be read the
// result is an empty text and the pending code the system's error number (2 for a file
// that does not exist).
void FileDateFunction(Runtime& rt) {
  FileSlot* slot = ReadSlotArgument(rt);
  Results& r = rt.result;
  r.textForWrite().clear();
  r.type = Type::String;
  sys::FileDate date;
  if (!slot || !Assigned(rt.files, *slot)) return;
  int error = 0;
  if (!sys::LastWriteDate(slot->name.c_str(), &date, &error)) {
    SetPending(rt.files, error);
    return;
  }
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%8d", date.year * 10000 + date.month * 100 + date.day);
  r.textForWrite().assign(text, static_cast<size_t>(n));
}

// Read and clear both.
void IoResultVariable(Runtime& rt) {
  FileState& files = rt.files;
  rt.result.integer = rt.result.integer2 = files.pending | files.searchError;
  files.pending = files.searchError = 0;
}


const FunctionEntry kSlotFunctions[] = {
    {Code(Fn::kEOF), EofFunction},
    {Code(Fn::kGETBYTE), GetByteFunction},
    {Code(Fn::kFILEPOS), FilePosFunction},
    {Code(Fn::kGETFILESIZE), GetFileSizeFunction},
    {Code(Fn::kGETFATTR), GetFileAttributesFunction},
    {Code(Fn::kFILEDATE_S), FileDateFunction},
};

const SystemVariableEntry kFileSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kIORESULT), IoResultVariable},
};

}  // namespace

void RegisterSlotFunctions(FunctionTable& table) { table.add(kSlotFunctions); }
void RegisterFileSystemVariables(SystemVariableTable& table) { table.add(kFileSystemVariables); }

}  // namespace kv
