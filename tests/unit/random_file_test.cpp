/*
 * Exercises RandomFile and the free file functions on real files in a temporary directory: open
 * modes, positioned access, truncation, renaming and removal. Failures are judged by the error
 * number left behind, and contents are mostly read back with ReadBytes, independently of the class
 * under test.
 */
#include <gtest/gtest.h>

#include "sys/random_file.h"
#include "temp_dir.h"

namespace kv::sys {

using test::ReadBytes;
using test::TempDir;

TEST(RandomFile, OpenModesAndErrorNumbers) {
  TempDir dir;
  RandomFile f;
  EXPECT_FALSE(f.open(dir / "missing.dat", OpenMode::Existing));
  EXPECT_EQ(f.lastError(), 2);
  EXPECT_FALSE(f.open(dir / "no/such/dir.dat", OpenMode::CreateAlways));
  EXPECT_TRUE(f.lastError() == 2 || f.lastError() == 3) << f.lastError();

  ASSERT_TRUE(f.open(dir / "a.dat", OpenMode::CreateNew));
  EXPECT_EQ(f.write("hello", 5), 5);
  f.close();
  EXPECT_FALSE(f.open(dir / "a.dat", OpenMode::CreateNew));
  EXPECT_EQ(f.lastError(), 80);
  ASSERT_TRUE(f.open(dir / "a.dat", OpenMode::Existing));
  EXPECT_EQ(f.size(), 5);
  // The object still holds the file from the open before, so a second open must work without a
  // close in between.
  ASSERT_TRUE(f.open(dir / "a.dat", OpenMode::CreateAlways));
  EXPECT_EQ(f.size(), 0);
}

TEST(RandomFile, PositionedReadWriteAndTruncate) {
  TempDir dir;
  RandomFile f;
  ASSERT_TRUE(f.open(dir / "b.dat", OpenMode::CreateAlways));
  // Seeking beyond the end is allowed: the write starts at 10, so position and size become 13 and
  // the skipped bytes count as zeros.
  ASSERT_TRUE(f.seek(10));
  EXPECT_EQ(f.write("xyz", 3), 3);
  EXPECT_EQ(f.position(), 13u);
  EXPECT_EQ(f.size(), 13);
  char buf[8] = {};
  ASSERT_TRUE(f.seek(11));
  EXPECT_EQ(f.read(buf, 8), 2);  // short at the end
  EXPECT_EQ(std::string(buf, 2), "yz");
  EXPECT_EQ(f.read(buf, 8), 0);
  ASSERT_TRUE(f.seek(4));
  ASSERT_TRUE(f.truncate());
  EXPECT_EQ(f.size(), 4);
  f.close();
  EXPECT_EQ(ReadBytes(dir / "b.dat"), std::vector<uint8_t>(4, 0));
  // A closed file answers -1, which keeps the failure apart from the 0 at the end of a file.
  EXPECT_EQ(f.read(buf, 1), -1);
  EXPECT_EQ(f.lastError(), 6);
}

TEST(RandomFile, RenameRemoveExists) {
  TempDir dir;
  test::WriteText(dir / "old", "1");
  test::WriteText(dir / "new", "22");
  int error = 0;
  EXPECT_FALSE(RenameFile(dir / "old", dir / "new", false, &error));
  EXPECT_EQ(error, 183);
  EXPECT_TRUE(RenameFile(dir / "old", dir / "new", true, &error));
  EXPECT_FALSE(FileExists(dir / "old"));
  EXPECT_EQ(ReadBytes(dir / "new"), std::vector<uint8_t>{'1'});
  EXPECT_FALSE(FileExists(dir.path().string()));  // a directory is no file
  EXPECT_TRUE(RemoveFile(dir / "new"));
  EXPECT_FALSE(RemoveFile(dir / "new", &error));
  EXPECT_EQ(error, 2);
}

}  // namespace kv::sys
