// The index engine on arbitrary index files attached to a sound table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/dbf.h"
#include "fuzz_files.h"

using namespace kv::db;

namespace {

// Twelve records of a character field K (width 8) and a numeric field N (width 8).
void WriteTable() {
  // A 32-byte header, two 32-byte field descriptors and the 0x0D terminator make the 97 bytes
  // stored at offset 8; a record takes 17, the deletion flag and two fields of 8.
  std::string dbf(32 + 64 + 1, '\0');
  dbf[0] = 0x03;
  dbf[4] = 12;
  dbf[8] = 97;
  dbf[10] = 17;
  dbf[32] = 'K';
  dbf[32 + 11] = 'C';
  dbf[32 + 16] = 8;
  dbf[64] = 'N';
  dbf[64 + 11] = 'N';
  dbf[64 + 16] = 8;
  dbf[96] = 0x0D;
  for (int r = 1; r <= 12; ++r) {
    // Keys repeat: records 1, 6 and 11 all hold K1.
    std::string key = "K" + std::to_string(r % 5);
    key.resize(8, ' ');
    std::string number = std::to_string(r * 7 % 11);
    dbf += " " + key + std::string(8 - number.size(), ' ') + number;
  }
  dbf += '\x1A';
  kv::fuzz::Write("N.DBF", dbf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteTable();
  kv::fuzz::Write("I.NDX", data, size);
  DbEngine engine;
  Table t(engine);
  Dbf_Open(t, kv::fuzz::PathOf("N"));
  Dbf_Activate(t);
  Dbf_UseIndexes(t, kv::fuzz::PathOf("I"));
  int steps = 0;
  // Page links in an arbitrary index could form a cycle, so both walks are capped; steps carries
  // over, leaving the backward walk at least 40.
  for (bool read = Dbf_Go(t, kFirst); read && steps < 40; read = Dbf_Go(t, kNext)) ++steps;
  for (bool read = Dbf_Go(t, kLast); read && steps < 80; read = Dbf_Go(t, kPrevious)) ++steps;
  for (const char* key : {"K1", "K3      ", "", "5", "zz"}) {
    // For the empty key, key[0] is the terminating zero, so ExactKey is off.
    engine.ExactKey = key[0] == 'K';
    Dbf_Seek(t, key);
    Dbf_Go(t, kNext);
  }
  Dbf_Go(t, 7);
  FieldPut(t, "K", "K9");
  FieldPut(t, "N", "      42");
  Dbf_Write(t, 7);
  Dbf_Write(t, 3);
  Dbf_Append(t);
  Dbf_Delete(t);
  Dbf_Close(t);
  return 0;
}
