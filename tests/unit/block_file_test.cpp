/*
 * Exercises a file read in records through a window of buffered bytes, on a temporary file of
 * 10000 bytes. A file is named with Blk_Open and made ready with Blk_Reset, which sets the record
 * size used for positions and counts. Reads are served from the window where possible, while
 * writes go to disk at once and update the window. Failures are noted in the shared DbEngine,
 * where the first one stays until it is cleared.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "db/block_file.h"
#include "temp_dir.h"

namespace kv::db {

using test::TempDir;

class BlockFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Byte n holds n modulo 256, because the counter wraps in a uint8_t. A value read therefore
    // tells where it came from.
    std::vector<uint8_t> bytes(10000);
    std::iota(bytes.begin(), bytes.end(), 0);
    test::WriteBytes(dir / "f.dat", bytes);
  }
  // Reads the file anew from disk, past the window, to show what was really written.
  uint8_t fileByte(size_t at) { return test::ReadBytes(dir / "f.dat")[at]; }

  TempDir dir;
  DbEngine engine;
};

TEST_F(BlockFileTest, ReadsThroughTheWindowAndRefillsOutsideIt) {
  BlockFile f(engine);
  Blk_Open(f, dir / "f.dat", 4096);
  ASSERT_TRUE(Blk_Reset(f, 1));
  uint8_t buf[600];
  EXPECT_EQ(Blk_Read(f, 100, buf, 10), 10);
  EXPECT_EQ(f.windowStart, 100);
  EXPECT_EQ(f.valid, 4096);
  EXPECT_EQ(f.position, 110);
  EXPECT_EQ(Blk_Read(f, kCurrentPosition, buf, 4), 4);  // from the window
  EXPECT_EQ(buf[0], 110);
  EXPECT_EQ(f.windowStart, 100);
  // The window holds bytes 100 to 4195 and this read needs 4190 to 4199, so it cannot be served
  // from there.
  EXPECT_EQ(Blk_Read(f, 4190, buf, 10), 10);  // crosses the window's end: refilled there
  EXPECT_EQ(f.windowStart, 4190);
  EXPECT_EQ(Blk_Read(f, 9995, buf, 10), 5);  // short at the end of the file
  EXPECT_EQ(Blk_Read(f, 20000, buf, 10), 0);
  // Reading short or beyond the end shows only in the count and is no error.
  EXPECT_FALSE(DbErrorPending(engine));
  std::vector<uint8_t> big(6000);
  EXPECT_EQ(Blk_Read(f, 1000, big.data(), 6000), 6000);  // larger than the window
  EXPECT_EQ(big[5999], static_cast<uint8_t>(6999));
}

TEST_F(BlockFileTest, RecordSizeCountsWholeRecords) {
  BlockFile f(engine);
  Blk_Open(f, dir / "f.dat", 2048);
  ASSERT_TRUE(Blk_Reset(f, 512));
  uint8_t block[1024];
  // Record 19 starts at 19 * 512 = 9728, which leaves 272 bytes. Blk_Read counts complete records
  // and returns 0; Blk_ReadBytes returns the bytes.
  EXPECT_EQ(Blk_Read(f, 19, block, 1), 0);  // bytes 9728..9999: a partial record
  EXPECT_EQ(Blk_ReadBytes(f, 19, block, 1), 272);
  EXPECT_EQ(Blk_Read(f, 1, block, 2), 2);
  EXPECT_EQ(block[0], static_cast<uint8_t>(512));
  EXPECT_EQ(Blk_Size(f), 19);
}

TEST_F(BlockFileTest, WritesGoThroughAndKeepEveryOverlappingWindowByteCurrent) {
  BlockFile f(engine);
  Blk_Open(f, dir / "f.dat", 4096);
  ASSERT_TRUE(Blk_Reset(f, 1));
  uint8_t buf[32];
  Blk_Read(f, 0, buf, 1);  // window 0..4095
  const uint8_t inside[3] = {'a', 'b', 'c'};
  EXPECT_EQ(Blk_Write(f, 50, inside, 3), 3);
  EXPECT_EQ(fileByte(50), 'a');  // on disk at once
  Blk_Read(f, 50, buf, 3);
  EXPECT_EQ(buf[2], 'c');
  // A write straddling the window's end: the part inside must not read back stale.
  const uint8_t across[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
  Blk_Write(f, 4092, across, 8);
  EXPECT_EQ(f.windowStart, 0);
  Blk_Read(f, 4090, buf, 6);
  // The read starts at 4090, so buf + 2 is offset 4092, where the write began.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf + 2), 4), "1234");
}

TEST_F(BlockFileTest, TruncateShortensTheWindow) {
  BlockFile f(engine);
  Blk_Open(f, dir / "f.dat", 4096);
  ASSERT_TRUE(Blk_Reset(f, 1));
  uint8_t buf[16];
  Blk_Read(f, 0, buf, 1);
  ASSERT_TRUE(Blk_Truncate(f, 100));
  EXPECT_EQ(Blk_Size(f), 100);
  // The window held 4096 bytes before the cut. Unless it shrinks too, this read would return four
  // bytes instead of 2.
  EXPECT_EQ(Blk_Read(f, 98, buf, 4), 2);
}

TEST_F(BlockFileTest, TheFirstErrorIsKeptWithItsText) {
  BlockFile f(engine);
  Blk_Open(f, dir / "missing.dat", 4096);
  EXPECT_FALSE(Blk_Reset(f, 1));
  EXPECT_EQ(engine.pendingId, 601);
  EXPECT_EQ(engine.pendingText, (": " + (dir / "missing.dat").substr(0, 64) + " (Reset)"));
  uint8_t buf[4];
  EXPECT_EQ(Blk_Read(f, 0, buf, 4), 0);  // not open: error 6, but the first stays
  EXPECT_EQ(engine.pendingNumber, 2);
  // Only after clearing can error 6 of the unopened file be recorded.
  DbClearError(engine);
  EXPECT_EQ(Blk_Write(f, 0, buf, 4), 0);
  EXPECT_EQ(engine.pendingId, 600);
  EXPECT_EQ(engine.pendingNumber, 6);
  EXPECT_NE(engine.pendingText.view().find(" (Seek)"), std::string_view::npos);
}

}  // namespace kv::db
