// The file layer's behaviour, checked alike on both implementations: by the native unit
// tests (POSIX) and by file_layer_check.exe (Win32, run under Wine). `dir` is the full
// path of an empty directory the checks may fill; it becomes the current directory.
// `check(ok, what)` records each check. (That the read-only attribute refuses writing is
// checked natively only: Wine run by root, as on the build machines, lets root write.)
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "sys/directory_search.h"
#include "sys/file_system.h"
#include "sys/local_time.h"
#include "sys/random_file.h"

namespace kv::test {

// The names a search finds, sorted, directories as "[name]".
inline std::string SearchNames(const char* pattern, uint32_t mask) {
  sys::DirectorySearch search;
  sys::DirectoryEntry entry;
  std::vector<std::string> names;
  // The same entry is refilled by each step, so its name is copied into a string before the search
  // moves on.
  for (bool found = search.first(pattern, mask, entry); found; found = search.next(entry))
    names.push_back(entry.attributes & sys::kAttrDirectory ? "[" + entry.name.str() + "]" : entry.name.str());
  // A directory search promises no order, so sorting makes the result comparable. Byte order puts
  // \"[..]\" before \"[.]\", and bracketed directories before lower-case file names.
  std::sort(names.begin(), names.end());
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
  return all;
}

// The checks run in sequence and build on each other: a.dat, sub and sub\inner.txt are created
// early and used to the end. The searches at the end compare complete listings, so any file added
// or left behind here must also appear in their expected names. A failed check is only reported
// through `check`, and the run goes on.
template <typename Check>
void CheckFileLayer(const KString& dir, Check&& check) {
  using namespace sys;
  // Files are opened by relative name; this builds the full path expected for one.
  auto in = [&](const char* name) { return JoinPath(dir, KString(name)); };
  int error = 0;
  check(ChangeDirectory(dir.c_str()), "change to the test directory");
  KString here;
  // The text must match exactly, so `dir` has to be spelled the way the system reports the current
  // directory.
  check(CurrentDirectory(here) && here == dir.view(), "the current directory reads back");

  // Access and sharing.
  RandomFile f, g;
  check(!f.open("none.dat", OpenMode::Existing, Access::ReadWrite, Share::ReadWrite) && f.lastError() == 2,
        "a missing file gives 2");
  check(f.open("a.dat", OpenMode::CreateAlways, Access::ReadWrite, Share::ReadWrite) && f.write("abc", 3) == 3,
        "create and write");
  // f still has the file open here, so both handles must allow sharing for this to succeed.
  check(g.open("a.dat", OpenMode::Existing, Access::Read, Share::ReadWrite), "a shared file opens a second time");
  g.close();
  f.close();
  char buffer[4];
  // Asks for 4 bytes of a 3-byte file: a short count marks the end of the data, while a refused
  // read or write below gives a negative result.
  check(f.open("a.dat", OpenMode::Existing, Access::Read, Share::ReadWrite) && f.read(buffer, 4) == 3,
        "read access reads");
  check(f.write("x", 1) < 0 && f.lastError() == 5, "read access refuses writing with 5");
  // f is reopened without a close in between, so open has to replace the file it already holds.
  check(f.open("a.dat", OpenMode::Existing, Access::Write, Share::ReadWrite) && f.read(buffer, 1) < 0 &&
            f.lastError() == 5,
        "write access refuses reading with 5");
  f.close();

  // Directories.
  check(MakeDirectory("sub"), "make a directory");
  check(!MakeDirectory("sub", &error) && error == 183, "an existing directory gives 183");
  check(!f.open("sub", OpenMode::Existing, Access::Read, Share::ReadWrite) && f.lastError() == 5,
        "a directory does not open as a file (5)");
  check(f.open("sub\\inner.txt", OpenMode::CreateAlways, Access::Write, Share::ReadWrite), "a backslash separates");
  f.close();
  // Relies on inner.txt from the step above; without it the directory would be empty and would be
  // removed.
  check(!RemoveEmptyDirectory("sub", &error) && error == 145, "a directory that is not empty gives 145");
  check(!ChangeDirectory("nowhere", &error) && error == 2, "a missing directory gives 2");
  // The return to the parent matters beyond this check, since the later relative names assume the
  // test directory is current.
  check(ChangeDirectory("sub") && CurrentDirectory(here) && here == in("sub").view() && ChangeDirectory(".."),
        "into a subdirectory and back");

  // Attributes and dates.
  uint32_t attributes = 0;
  check(ReadAttributes("a.dat", &attributes) && (attributes & kAttrArchive) && !(attributes & kAttrDirectory),
        "a file has the archive bit");
  check(ReadAttributes("sub", &attributes) && (attributes & kAttrDirectory), "a directory has the directory bit");
  check(!ReadAttributes("none.dat", &attributes), "a missing file has no attributes");
  check(WriteAttributes("a.dat", kAttrReadOnly | kAttrArchive) && ReadAttributes("a.dat", &attributes) &&
            (attributes & kAttrReadOnly),
        "the read-only bit is set");
  // Clearing the bit also returns a.dat to an ordinary file for the steps that follow.
  check(WriteAttributes("a.dat", kAttrArchive) && ReadAttributes("a.dat", &attributes) && !(attributes & kAttrReadOnly),
        "the read-only bit is cleared");
  FileDate date;
  const LocalTime now = CurrentLocalTime();
  check(LastWriteDate("a.dat", &date) && date.year == now.year && date.month == now.month && date.day == now.day,
        "a file written now has today's date");
  check(!LastWriteDate("none.dat", &date, &error) && error == 2, "a missing file has no date (2)");

  // Path names.
  KString path;
  // x.txt is never created: a full path is worked out from the name alone, whereas the short form
  // below needs an existing file.
  check(FullPath("x.txt", path) && path == in("x.txt").view(), "a relative name joined with the current directory");
  check(FullPath("sub\\..\\x.txt", path) && path == in("x.txt").view(), "\"..\" resolved in a full path");
  check(!FullPath("", path), "an empty name has no full path");
  // Only a non-empty result is required, because the short form itself may differ between systems.
  check(ShortPath("a.dat", path) && !path.empty(), "an existing file has a short form");
  check(!ShortPath("none.dat", path), "a missing file has no short form");

  // Searches.
  for (const char* name : {"b.txt", "c.TXT", "d.tx"}) {
    // The three names probe the matching: \"*.txt\" must find c.TXT regardless of case but leave
    // out d.tx.
    f.open(name, OpenMode::CreateAlways, Access::Write, Share::ReadWrite);
    f.close();
  }
  struct Search {
    const char* pattern;
    // Attribute bits the search may return. 0x37 includes the directory bit 0x10 and 0x27 does
    // not, so the same \"*.*\" loses \"[..]\", \"[.]\" and \"[sub]\" but keeps the ordinary files.
    // \"*.*\" also matches names without a dot, such as sub.
    uint32_t mask;
    const char* names;
  } searches[] = {
      {"*.txt", 0x37, "b.txt c.TXT"},
      {"?.dat", 0x37, "a.dat"},
      {"*.*", 0x37, "[..] [.] [sub] a.dat b.txt c.TXT d.tx"},
      {"*.*", 0x27, "a.dat b.txt c.TXT d.tx"},
      {"sub\\*.*", 0x37, "[..] [.] inner.txt"},
      {"none*", 0x37, ""},
  };
  for (const Search& s : searches) {
    const std::string found = SearchNames(s.pattern, s.mask);
    // The names actually found go into the message, so a failure shows the difference without a
    // debugger.
    check(found == s.names, (std::string("search ") + s.pattern + ": " + found).c_str());
  }
}

}  // namespace kv::test
