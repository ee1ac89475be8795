// The file layer's checks on the Win32 implementation, under Windows or Wine:
//   file_layer_check.exe DIRECTORY
// DIRECTORY is a full path; the checks run in a new directory "layer" made in it. Prints
// each failed check and ends with exit code 1 when there was one.
#include <cstdio>

#include "../unit/file_layer_checks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: file_layer_check DIRECTORY\n");
    return 2;
  }
  const kv::KString dir = kv::sys::JoinPath(kv::KString(argv[1]), kv::KString("layer"));
  if (!kv::sys::MakeDirectory(dir.c_str())) {
    std::printf("cannot make %s\n", dir.c_str());
    return 2;
  }
  int failures = 0;
  kv::test::CheckFileLayer(dir, [&](bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    ++failures;
  });
  std::printf("%s\n", failures ? "file layer checks failed" : "file layer checks passed");
  return failures ? 1 : 0;
}
