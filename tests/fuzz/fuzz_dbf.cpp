// The table engine on arbitrary data files: it must report or work, never crash or hang.
#include <cstddef>
#include <cstdint>

#include "db/dbf.h"
#include "fuzz_files.h"

using namespace kv::db;

// Stores the input as the data file beside a zeroed 512-byte memo file, then reads, changes,
// indexes and packs the table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::fuzz::Write("T.DBF", data, size);
  kv::fuzz::Write("T.DBT", std::string(512, '\0'));
  DbEngine engine;
  Table t(engine);
  Dbf_Open(t, kv::fuzz::PathOf("T"));
  Dbf_Activate(t);
  int steps = 0;
  // The limit of 64 steps ends the walk however many records the file claims.
  for (bool read = Dbf_Go(t, kFirst); read && steps < 64; read = Dbf_Go(t, kNext), ++steps) {
    // Runs from 0 to fieldCount + 1 to try the numbers just outside the valid ones too.
    for (int n = 0; n <= t.fieldCount + 1; ++n) FieldGetN(t, n);
    if (t.fieldCount > 0) {
      FieldGet(t, t.names[0].view());
      NumberGetN(t, 1);
      KeyEval(t, (t.names[0].str() + "+\"x\"").c_str());
    }
  }
  Dbf_Go(t, kLast);
  Dbf_Go(t, kPrevious);
  Dbf_Go(t, 3);
  if (t.fieldCount > 0) {
    FieldPutN(t, 1, "fuzz");
    NumberPutN(t, 1, 12.5);
    Dbf_Write(t, 1);
    Dbf_MakeIndex(t, kv::fuzz::PathOf("T"), t.names[0].view());
    Dbf_Go(t, kFirst);
    Dbf_Seek(t, "fu");
  }
  Dbf_Append(t);
  Dbf_Delete(t);
  Dbf_Pack(t);
  Dbf_Close(t);
  return 0;
}
