// The dBase workload on the engine itself: engine_bench DIRECTORY [RECORDS]
//   append  RECORDS records with an index on NAME attached
//   seek    10,000 keys through the index
//   goto    10,000 records by number with the index attached (positions the index)
//   locate  a scan in key order comparing a field, to a record near the end
//   pack    after deleting every tenth record
// Prints one line per step: name and seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/dbf.h"

using namespace kv::db;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The name of record i: a permutation, so that appends do not arrive in key order.
std::string NameOf(int i, int records) {
  char text[16];
  std::snprintf(text, sizeof text, "N%08d", static_cast<int>((static_cast<long long>(i) * 7919) % records));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string dir = argv[1];
  int records = argc > 2 ? std::atoi(argv[2]) : 100000;
  DbEngine engine;
  std::FILE* s = std::fopen((dir + "/bench.txt").c_str(), "wb");
  std::fputs("NAME;C;20;\nNR;N;10;0\nORT;C;15;\n", s);
  std::fclose(s);
  if (!Dbf_Create(engine, dir + "/BENCH", dir + "/bench.txt")) return 1;
  Table t(engine);
  Dbf_Open(t, dir + "/BENCH");
  Dbf_Activate(t);
  Dbf_MakeIndex(t, dir + "/BENCHN", "NAME");

  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < records; ++i) {
    char nr[16];
    std::snprintf(nr, sizeof nr, "%10d", i);
    FieldPut(t, "NAME", NameOf(i, records));
    FieldPut(t, "NR", nr);
    FieldPut(t, "ORT", i % 2 ? "Bonn" : "Berlin");
    Dbf_Append(t);
    Dbf_Blank(t);
  }
  std::printf("append %.3f\n", Seconds(start));

  start = std::chrono::steady_clock::now();
  engine.ExactKey = true;
  int found = 0;
  for (int i = 0; i < 10000; ++i) found += Dbf_Seek(t, NameOf(i * 37 % records, records)) ? 1 : 0;
  std::printf("seek %.3f\n", Seconds(start));
  if (found != 10000) std::printf("seek found %d\n", found);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10000; ++i) Dbf_Go(t, 1 + (i * 7907) % records);
  std::printf("goto %.3f\n", Seconds(start));

  start = std::chrono::steady_clock::now();
  char target[16];
  std::snprintf(target, sizeof target, "N%08d", records - 3);  // near the end in key order
  int steps = 0;
  for (bool read = Dbf_Go(t, kFirst); read; read = Dbf_Go(t, kNext), ++steps)
    if (FieldGet(t, "NAME").view().substr(0, 9) == target) break;
  std::printf("locate %.3f\n", Seconds(start));

  for (int r = 1; r <= records; r += 10) {
    Dbf_Go(t, r);
    Dbf_Delete(t);
  }
  start = std::chrono::steady_clock::now();
  Dbf_Pack(t);
  std::printf("pack %.3f\n", Seconds(start));
  Dbf_Close(t);
  if (DbErrorPending(engine)) std::printf("error %d %s\n", engine.pendingNumber, engine.pendingText.c_str());
  return 0;
}
