// COPY: source ">" destination, both read raw (backslashes stay as they are). The file is
// copied in blocks of up to 32,768 bytes.
#include <cstdint>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "sys/file_identity.h"
#include "sys/random_file.h"

namespace kv {

namespace {

constexpr int kCannotRead = 300;
constexpr int kCannotCreate = 301;
constexpr int kReadFailed = 302;
constexpr int kWriteFailed = 303;
constexpr size_t kBlock = 32768;

// Reads until a read returns no bytes or a write takes fewer bytes than were read.
void CopyBlocks(Runtime& rt, sys::RandomFile& in, sys::RandomFile& out, const KString& source,
                const KString& destination) {
  static uint8_t block[kBlock];  // one run, one thread: no block on the stack per COPY
  for (;;) {
    const int64_t read = in.read(block, kBlock);
    if (read < 0) {
      FatalError(rt, kReadFailed, source.view());
      return;
    }
    if (read == 0) return;
    const int64_t written = out.write(block, static_cast<size_t>(read));
    if (written < 0) {
      FatalError(rt, kWriteFailed, destination.view());
      return;
    }
    if (written < read) return;
  }
}

void CopyStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString source = TextArgument(rt, '>', kRawString);
  const KString destination = TextArgument(rt, ' ', kRawString);
  sys::RandomFile in, out;
  if (!in.open(source.str(), sys::OpenMode::Existing)) {
    FatalError(rt, kCannotRead, source.view());
    return;
  }
  // Creating the destination truncates it: were it the source itself, the copy would
  // destroy the file it copies. Such a destination counts as one that cannot be created.
  if (sys::SameFile(source.str(), destination.str()) || !out.open(destination.str(), sys::OpenMode::CreateAlways)) {
    FatalError(rt, kCannotCreate, destination.view());
    return;
  }
  CopyBlocks(rt, in, out, source, destination);
}

const CommandEntry kCopyCommands[] = {
    {Code(Cmd::kCOPY), CopyStatement},
};

}  // namespace

void RegisterCopyCommands(CommandTable& table) { table.add(kCopyCommands); }

}  // namespace kv
