// ndxcheck INDEX.NDX: the independent structural check of an index file for scripts.
// Pages beyond the header's page count (what a stop during a split leaves) are allowed.
// Prints "sound" and then one line per entry in key order (record number, a tab, the key
// bytes with trailing blanks removed; numeric keys as their number), or "damaged: " and
// the reason. Exit code 0 when sound, 1 when damaged, 2 on a usage error.
#include <cstdio>
#include <string>

#include "../unit/ndx_checker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ndxcheck INDEX.NDX\n");
    return 2;
  }
  kv::test::NdxReport report = kv::test::NdxChecker::Check(argv[1], true);
  if (!report.error.empty()) {
    std::printf("damaged: %s\n", report.error.c_str());
    return 1;
  }
  std::printf("sound\n");
  for (const kv::test::NdxEntry& e : report.entries) {
    std::string key = e.key;
    if (report.keyType == 1) {
      key = std::to_string(kv::test::NdxChecker::KeyValue(e.key));
    } else {
      key.erase(key.find_last_not_of(' ') + 1);
    }
    std::printf("%d\t%s\n", e.record, key.c_str());
  }
  return 0;
}
