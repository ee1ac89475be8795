// CHDIR, MKDIR and RMDIR: a path read raw (mode 9) to the end of the line. A path longer
// than 3 characters loses a final backslash, so "C:\WORK\" is "C:\WORK" but the root
// "C:\" stays. Each discards the pending code first.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "os/file_operands.h"
#include "sys/file_system.h"

namespace kv {

namespace {

using DirectoryOperation = bool (*)(const char* path, int* error);

void RunOnPath(Runtime& rt, DirectoryOperation operation) {
  rt.interp.handled = true;
  rt.files.pending = 0;
  KString path = ReadText(rt, ' ', kRawString);
  if (path.size() > 3 && path[path.size() - 1] == '\\') path.truncate(path.size() - 1);
  int error = 0;
  if (!operation(path.c_str(), &error)) SetPending(rt.files, error);
}

void ChangeDirectoryStatement(Runtime& rt) { RunOnPath(rt, sys::ChangeDirectory); }
void MakeDirectoryStatement(Runtime& rt) { RunOnPath(rt, sys::MakeDirectory); }
void RemoveDirectoryStatement(Runtime& rt) { RunOnPath(rt, sys::RemoveEmptyDirectory); }


const CommandEntry kDirectoryCommands[] = {
    {Code(Cmd::kCHDIR), ChangeDirectoryStatement},
    {Code(Cmd::kMKDIR), MakeDirectoryStatement},
    {Code(Cmd::kRMDIR), RemoveDirectoryStatement},
};

}  // namespace

void RegisterDirectoryCommands(CommandTable& table) { table.add(kDirectoryCommands); }

}  // namespace kv
