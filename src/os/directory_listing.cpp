// The shared directory search (@FINDFIRST$, @FINDNEXT$) and ADDFILES, which appends a
// listing to the list buffer: the entries of the shared search, or with "*" the full
// paths of the matching files in the current directory and every directory below it.
#include <vector>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/names.h"
#include "sys/file_system.h"

namespace kv {

namespace {

constexpr int kTooManyEntries = 232;
constexpr int32_t kNothingFound = 18;
// Files and directories with any of read-only, hidden, system, directory and archive.
constexpr uint32_t kSearchMask = 0x37;
constexpr uint32_t kAnyAttribute = 0x3F;
constexpr size_t kMaxSubdirectories = 511;  // entered per directory; more are ignored
// A path of 255 characters holds at most 127 nested directories, so no deeper level
// can be named; the bound also ends a search that a directory link sends in circles.
constexpr int kMaxDepth = 128;

// A name, or "[" name "]" for a directory.
KString EntryText(const sys::DirectoryEntry& entry) {
  if (!(entry.attributes & sys::kAttrDirectory)) return entry.name;
  KString text("[");
  text.append(entry.name.view());
  text.append(']');
  return text;
}

// One step of the shared search: its entry's text, or empty with the search error 18.
void ReturnStep(Runtime& rt, bool found, const sys::DirectoryEntry& entry) {
  Results& r = rt.result;
  r.type = Type::String;
  if (found) {
    r.setText(EntryText(entry));
  } else {
    r.textForWrite().clear();
  }
  rt.files.searchError = found ? 0 : kNothingFound;
}

void FindFirstFunction(Runtime& rt) {
  const KString pattern = ReadText(rt, ')', kString);
  sys::DirectoryEntry entry;
  ReturnStep(rt, rt.files.search.first(pattern.c_str(), kSearchMask, entry), entry);
}

void FindNextFunction(Runtime& rt) {
  sys::DirectoryEntry entry;
  ReturnStep(rt, rt.files.search.next(entry), entry);
}

bool IsDotEntry(const KString& name) { return name.view() == "." || name.view() == ".."; }

// The matching files of the current directory and, one by one, of its subdirectories;
// false once the list buffer is full (the paths that do not fit are dropped). Every
// level goes back to its own directory by its full name before it returns, so a
// subdirectory that cannot be entered, or is reached through a link, never leaves the
// search elsewhere. A pattern with a directory part matches in that directory below each
// searched one, but the paths are formed from the searched directory and the name.
bool AddMatchingPaths(Runtime& rt, const KString& pattern, int depth) {
  KString here;
  if (!sys::CurrentDirectory(here)) return true;
  sys::DirectorySearch search;
  sys::DirectoryEntry entry;
  for (bool found = search.first(pattern.c_str(), kAnyAttribute, entry); found; found = search.next(entry))
    if (!(entry.attributes & sys::kAttrDirectory) && !rt.list.append(sys::JoinPath(here, entry.name).view()))
      return false;
  if (depth >= kMaxDepth) return true;
  std::vector<KString> subdirectories;
  for (bool found = search.first("*.*", kAnyAttribute, entry); found; found = search.next(entry))
    if ((entry.attributes & sys::kAttrDirectory) && !IsDotEntry(entry.name) &&
        subdirectories.size() < kMaxSubdirectories)
      subdirectories.push_back(entry.name);
  search.close();
  for (const KString& name : subdirectories) {
    if (!sys::ChangeDirectory(name.c_str())) continue;
    const bool room = AddMatchingPaths(rt, pattern, depth + 1);
    sys::ChangeDirectory(here.c_str());
    if (!room) return false;
  }
  return true;
}

// Without "*" the pattern starts the shared search, which runs to its end: the last step
// finds nothing and leaves the search error 18. With "*" the search uses searches of its
// own and leaves the shared one alone.
void AddFilesStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString& args = rt.interp.args;
  const std::string_view rest = Trim(args.view());
  const bool recursive = !rest.empty() && rest[0] == '*';
  if (recursive) args.eraseFront(static_cast<int>(rest.data() - args.data()) + 1);
  const KString pattern = ReadText(rt, ' ', kAnyType);
  if (recursive) {
    AddMatchingPaths(rt, pattern, 0);
    return;
  }
  sys::DirectoryEntry entry;
  for (bool found = rt.files.search.first(pattern.c_str(), kSearchMask, entry); found;
       found = rt.files.search.next(entry)) {
    if (!rt.list.append(EntryText(entry).view())) {
      FatalError(rt, kTooManyEntries);
      return;
    }
  }
  rt.files.searchError = kNothingFound;
}

const FunctionEntry kDirectoryFunctions[] = {
    {static_cast<uint8_t>(Fn::kFINDFIRST_S), FindFirstFunction},
    {static_cast<uint8_t>(Fn::kFINDNEXT_S), FindNextFunction},
};

const CommandEntry kListingCommands[] = {
    {static_cast<uint8_t>(Cmd::kADDFILES), AddFilesStatement},
};

}  // namespace

void RegisterDirectoryFunctions(FunctionTable& table) { table.add(kDirectoryFunctions); }
void RegisterListingCommands(CommandTable& table) { table.add(kListingCommands); }

}  // namespace kv
