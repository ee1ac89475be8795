// The dBase engine on the Win32 file layer, checked under Windows or Wine:
// db_smoke.exe DIRECTORY prints each failed check and exits with 1 if there was one.
#include <cstdio>
#include <string>
#include <vector>

#include "db/dbf.h"
#include "db/memo.h"
#include "sys/random_file.h"

using namespace kv;
using namespace kv::db;

namespace {

// Counts over both parts of the program and decides the exit code at the end of main.
int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::printf("FAILED: %s\n", what);
  ++failures;
}

class Lines final : public TextList {
 public:
  void clear() override { lines.clear(); }
  bool append(std::string_view t) override {
    lines.emplace_back(t);
    return true;
  }
  int count() const override { return static_cast<int>(lines.size()); }
  std::string_view at(int i) const override { return lines[static_cast<size_t>(i)]; }
  std::vector<std::string> lines;
};

// The checks build on one another, so their order matters: a.dat is created, cut, closed and
// finally renamed over b.dat.
void FileLayer(const std::string& dir) {
  sys::RandomFile f;
  // 2 is the Win32 code for a file not found; 80, further down, means that the file exists.
  Check(!f.open(dir + "\\missing.dat", sys::OpenMode::Existing) && f.lastError() == 2, "missing file gives 2");
  Check(f.open(dir + "\\a.dat", sys::OpenMode::CreateAlways), "create");
  // Seeking beyond the end of the empty file is allowed; three bytes written at 10 make it 13
  // long.
  Check(f.seek(10) && f.write("xyz", 3) == 3 && f.size() == 13, "write at 10");
  char buf[8] = {};
  // Only bytes 11 and 12 are left, so a read of 8 returns 2 and starts at 'y'.
  Check(f.seek(11) && f.read(buf, 8) == 2 && buf[0] == 'y', "short read");
  // Truncation cuts at the current position, here 4.
  Check(f.seek(4) && f.truncate() && f.size() == 4, "truncate");
  f.close();
  Check(!f.open(dir + "\\a.dat", sys::OpenMode::CreateNew) && f.lastError() == 80, "create new on existing gives 80");
  sys::RandomFile g;
  Check(g.open(dir + "\\b.dat", sys::OpenMode::CreateNew), "create new");
  g.close();
  int error = 0;
  Check(!sys::RenameFile(dir + "\\a.dat", dir + "\\b.dat", false, &error), "rename without replacing fails");
  Check(sys::RenameFile(dir + "\\a.dat", dir + "\\b.dat", true, &error), "rename replacing");
  Check(!sys::FileExists(dir + "\\a.dat") && sys::FileExists(dir + "\\b.dat"), "renamed");
  Check(sys::RemoveFile(dir + "\\b.dat") && !sys::FileExists(dir + "\\b.dat"), "removed");
}

void Engine(const std::string& dir) {
  DbEngine engine;
  // Binary mode keeps the line ends as written; text mode on Windows would turn each \r\n into
  // \r\r\n.
  std::FILE* s = std::fopen((dir + "\\s.txt").c_str(), "wb");
  std::fputs("NAME;C;10;\r\nNR;N;6;0\r\nNOTIZ;M;;\r\n", s);
  std::fclose(s);
  Check(Dbf_Create(engine, dir + "\\KUNDEN", dir + "\\s.txt"), "create table");
  {
    Table t(engine);
    Dbf_Open(t, dir + "\\KUNDEN");
    Dbf_Activate(t);
    Dbf_MakeIndex(t, dir + "\\KNAME", "NAME");
    for (int i = 0; i < 500; ++i) {
      Dbf_Blank(t);
      char name[16], nr[16];
      // 7919 and 500 share no factor, so every name from N00000 to N00499 occurs once, in
      // scattered order: record 1 gets N00419.
      std::snprintf(name, sizeof name, "N%05d", (i * 7919) % 500);
      std::snprintf(nr, sizeof nr, "%6d", i);
      FieldPut(t, "NAME", name);
      FieldPut(t, "NR", nr);
      if (i % 50 == 0) {
        Lines l;
        l.lines = {name, "M\xFCller"};
        Memo_Measure(t, FieldGet(t, "NOTIZ").view());
        FieldPut(t, "NOTIZ", Memo_Write(t, l).view());
      }
      // Marks records 0, 3, ... 498 as deleted, 167 in all, so Dbf_Pack leaves 500 - 167 = 333.
      if (i % 3 == 0) t.record[0] = '*';
      Dbf_Append(t);
    }
    engine.ExactKey = true;
    Check(Dbf_Seek(t, "N00123") && FieldGet(t, "NAME").str().substr(0, 6) == "N00123", "seek");
    Dbf_Pack(t);
    Check(t.recordCount == 333, "pack count");
    Dbf_Close(t);
  }
  // A new Table on the same engine, opened after the first was closed, shows what reached the
  // files.
  Table t(engine);
  Dbf_Open(t, dir + "\\KUNDEN");
  Dbf_Activate(t);
  Check(t.recordCount == 333, "count after reopening");
  int memos = 0;
  for (bool read = Dbf_Go(t, kFirst); read; read = Dbf_Go(t, kNext)) {
    Lines l;
    Memo_Read(t, FieldGet(t, "NOTIZ").view(), l);
    if (!l.lines.empty()) {
      ++memos;
      // The memo's first line was the name of its record, so a match shows that packing kept the
      // two together.
      Check(l.lines.size() == 3 && l.lines[0] == FieldGet(t, "NAME").str().substr(0, 6), "memo follows its record");
    }
  }
  // Ten records got a memo, every fiftieth; 0, 150, 300 and 450 are also multiples of 3 and were
  // deleted, which leaves six.
  Check(memos == 6, "memos of the kept records");
  Check(!DbErrorPending(engine), "no engine error");
  bool tempLeft = sys::FileExists(dir + "\\DB3$0001.D$$");
  Check(!tempLeft, "no temporary memo file left");
}

}  // namespace

int main(int argc, char** argv) {
  // A missing DIRECTORY gives 2, to tell it from failed checks, which give 1.
  if (argc < 2) return 2;
  FileLayer(argv[1]);
  Engine(argv[1]);
  std::printf("%s\n", failures ? "FAILED" : "OK");
  return failures ? 1 : 0;
}
