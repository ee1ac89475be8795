// The file layer on its POSIX implementation; file_layer_check.exe runs the same checks
// on the Win32 implementation.
#include <gtest/gtest.h>

#include <filesystem>

#include "file_layer_checks.h"
#include "temp_dir.h"

namespace kv::test {

TEST(FileLayer, BehavesAsOnWindows) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  CheckFileLayer(KString(dir.path().string()), [](bool ok, const char* what) { EXPECT_TRUE(ok) << what; });
  // The read-only attribute refuses writing and deleting, to root as well, as on Windows.
  int error = 0;
  sys::RandomFile f;
  ASSERT_TRUE(sys::WriteAttributes("a.dat", sys::kAttrReadOnly));
  EXPECT_FALSE(f.open("a.dat", sys::OpenMode::Existing, sys::Access::Write, sys::Share::ReadWrite));
  EXPECT_EQ(f.lastError(), 5);
  EXPECT_FALSE(sys::RemoveFile("a.dat", &error));
  EXPECT_EQ(error, 5);
  std::filesystem::current_path(previous);
}

}  // namespace kv::test
