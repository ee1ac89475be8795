// The commands of the file slots: ASSIGN binds a name, RESET, REWRITE, APPEND and CLOSE
// work the text channel, OPENBIN, CLOSEBIN, PUTBYTE and SEEKBIN the byte channel, RENAME,
// ERASE and SETFATTR the named file; FILEMODE sets how OPENBIN opens. Each discards the
// pending code first (ASSIGN and FILEMODE leave it), so that afterwards it tells this
// command's own failure.
#include <string>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "os/file_operands.h"
#include "os/open_mode.h"
#include "sys/file_system.h"

namespace kv {

namespace {

constexpr int kFileNotFound = 2;
constexpr int kNotOpen = 103;
constexpr int kNegativeSeek = 131;

// "#n, name": the name is read raw (mode 9). Channels open on the previous name stay open.
void AssignStatement(Runtime& rt) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ',', true);
  if (!slot) return;
  slot->name = ReadText(rt, ' ', kRawString);
}

void OpenText(Runtime& rt, TextChannel::State state, bool append) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ' ');
  if (!slot || !Assigned(rt.files, *slot)) return;
  const char* name = slot->name.c_str();
  SetPending(rt.files, state == TextChannel::State::Reading ? slot->text.openForReading(name)
                                                            : slot->text.openForWriting(name, append));
}

void ResetStatement(Runtime& rt) { OpenText(rt, TextChannel::State::Reading, false); }
void RewriteStatement(Runtime& rt) { OpenText(rt, TextChannel::State::Writing, false); }
void AppendStatement(Runtime& rt) { OpenText(rt, TextChannel::State::Writing, true); }

void CloseStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (FileSlot* slot = ReadSlotOperand(rt, ' ')) SetPending(rt.files, slot->text.close());
}

// Opens an existing file with the open mode; a file that does not exist is created
// (read and write). A file that exists but cannot be opened so (in use, denied) is left
// alone: creating it anew would empty it.
void OpenBinStatement(Runtime& rt) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ' ');
  if (!slot || !Assigned(rt.files, *slot)) return;
  sys::RandomFile& file = slot->bytes;
  const char* name = slot->name.c_str();
  if (file.open(name, sys::OpenMode::Existing, AccessOfMode(rt.fileOpenMode), ShareOfMode(rt.fileOpenMode))) return;
  if (file.lastError() == kFileNotFound &&
      file.open(name, sys::OpenMode::CreateAlways, sys::Access::ReadWrite, sys::Share::ReadWrite))
    return;
  SetPending(rt.files, file.lastError());
}

void CloseBinStatement(Runtime& rt) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ' ');
  if (!slot) return;
  if (!slot->bytes.isOpen()) {
    SetPending(rt.files, kNotOpen);
    return;
  }
  slot->bytes.close();
}

// The byte channel of a command "#n, value"; null (with the pending code) when it is closed.
sys::RandomFile* OpenByteChannel(Runtime& rt, int32_t* value) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ',');
  if (!slot) return nullptr;
  *value = ReadInt(rt, ' ');
  if (!slot->bytes.isOpen()) {
    SetPending(rt.files, kNotOpen);
    return nullptr;
  }
  return &slot->bytes;
}

void PutByteStatement(Runtime& rt) {
  int32_t value = 0;
  sys::RandomFile* file = OpenByteChannel(rt, &value);
  const uint8_t byte = static_cast<uint8_t>(value);
  if (file && file->write(&byte, 1) != 1) SetPending(rt.files, file->lastError());
}

void SeekBinStatement(Runtime& rt) {
  int32_t position = 0;
  sys::RandomFile* file = OpenByteChannel(rt, &position);
  if (!file) return;
  if (position < 0) {
    SetPending(rt.files, kNegativeSeek);
    return;
  }
  if (!file->seek(static_cast<uint64_t>(position))) SetPending(rt.files, file->lastError());
}

// The slot takes the new name even when the file could not be renamed.
void RenameStatement(Runtime& rt) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ',');
  if (!slot) return;
  const KString newName = ReadText(rt, ' ', kRawString);
  if (Assigned(rt.files, *slot)) {
    int error = 0;
    if (!sys::RenameFile(slot->name.str(), newName.str(), false, &error)) SetPending(rt.files, error);
  }
  slot->name = newName;
}

void EraseStatement(Runtime& rt) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ' ');
  if (!slot || !Assigned(rt.files, *slot)) return;
  int error = 0;
  if (!sys::RemoveFile(slot->name.str(), &error)) SetPending(rt.files, error);
}

// A failure leaves no code at all.
void SetFileAttributesStatement(Runtime& rt) {
  rt.interp.handled = true;
  FileSlot* slot = ReadSlotOperand(rt, ',');
  if (!slot) return;
  const int32_t attributes = ReadInt(rt, ' ');
  if (!slot->name.empty()) sys::WriteAttributes(slot->name.c_str(), static_cast<uint32_t>(attributes));
}

void FileModeStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.fileOpenMode = ReadInt(rt, ' ') & 0xFF;
}


const CommandEntry kSlotCommands[] = {
    {Code(Cmd::kASSIGN), AssignStatement},     {Code(Cmd::kRESET), ResetStatement},
    {Code(Cmd::kREWRITE), RewriteStatement},   {Code(Cmd::kAPPEND), AppendStatement},
    {Code(Cmd::kCLOSE), CloseStatement},       {Code(Cmd::kOPENBIN), OpenBinStatement},
    {Code(Cmd::kCLOSEBIN), CloseBinStatement}, {Code(Cmd::kPUTBYTE), PutByteStatement},
    {Code(Cmd::kSEEKBIN), SeekBinStatement},   {Code(Cmd::kRENAME), RenameStatement},
    {Code(Cmd::kERASE), EraseStatement},       {Code(Cmd::kSETFATTR), SetFileAttributesStatement},
    {Code(Cmd::kFILEMODE), FileModeStatement},
};

}  // namespace

void RegisterSlotCommands(CommandTable& table) { table.add(kSlotCommands); }

}  // namespace kv
