// Index files that lie about themselves: errors, never a crash or an endless walk.
#include <gtest/gtest.h>

#include <cstring>

#include "db/ndx.h"
#include "temp_dir.h"

namespace kv::db {

using test::TempDir;

namespace {

void Put(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

// A numeric index of three pages: root 3 over leaves 1 and 2.
std::vector<uint8_t> TwoLevels() {
  std::vector<uint8_t> b(4 * 512, 0);
  Put(b, 0, 3);
  Put(b, 4, 4);
  b[12] = 8;
  b[14] = 31;
  b[16] = 1;
  b[18] = 16;
  auto leaf = [&](int page, int first) {
    Put(b, 512 * page, 2);
    for (int i = 0; i < 2; ++i) {
      double key = first + i;
      Put(b, 512 * page + 4 + 16 * i + 4, first + i);
      std::memcpy(&b[512 * page + 4 + 16 * i + 8], &key, 8);
    }
  };
  leaf(2, 1);
  leaf(1, 3);
  Put(b, 512 * 3, 1);
  Put(b, 512 * 3 + 4, 2);
  double separator = 2;
  std::memcpy(&b[512 * 3 + 12], &separator, 8);
  Put(b, 512 * 3 + 20, 1);
  return b;
}

}  // namespace

class NdxDamageTest : public ::testing::Test {
 protected:
  // Opens the bytes as an index; false when the open itself refused it.
  bool open(const std::vector<uint8_t>& bytes) {
    test::WriteBytes(dir / "I.NDX", bytes);
    DbClearError(engine);
    return Ndx_Open(index, dir / "I");
  }
  // Every operation on the index, each of which must end.
  void exercise() {
    for (int32_t how : {kFirst, kNext, kNext, kNext, kNext, kNext, kLast, kPrevious, kPrevious, kPrevious})
      Ndx_Skip(index, how);
    Ndx_Find(index, "2");
    Ndx_Locate(index, 77);
    Ndx_Update(index, "9", 9, 0);
    Ndx_Update(index, "1", 1, 1);
    Ndx_Remove(index);
    Ndx_Close(index);
  }
  TempDir dir;
  DbEngine engine;
  Index index{engine};
};

TEST_F(NdxDamageTest, TheSoundFileWorks) {
  ASSERT_TRUE(open(TwoLevels()));
  EXPECT_EQ(Ndx_Find(index, "3"), 3);
  EXPECT_TRUE(Ndx_Locate(index, 4));
  exercise();
  EXPECT_FALSE(DbErrorPending(engine));
}

TEST_F(NdxDamageTest, ImpossibleHeadersAreRefused) {
  struct Case {
    size_t at;
    int32_t value;
    int width;
  } cases[] = {{12, 0, 2}, {12, 300, 2}, {12, 12, 2}, {14, 0, 2},  {14, 200, 2}, {16, 7, 2},
               {18, 4, 2}, {0, 0, 4},    {0, 4, 4},   {0, -1, 4},  {4, 0, 4}};
  for (const Case& c : cases) {
    std::vector<uint8_t> b = TwoLevels();
    std::memcpy(&b[c.at], &c.value, static_cast<size_t>(c.width));
    EXPECT_FALSE(open(b)) << c.at << " " << c.value;
    EXPECT_EQ(engine.pendingId, 608) << c.at;
  }
  EXPECT_FALSE(open(std::vector<uint8_t>(100, 0)));  // shorter than the header page
  EXPECT_EQ(engine.pendingText.str(), ": Ndx_Get");
}

TEST_F(NdxDamageTest, DamagedPagesGiveEngineErrors) {
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  } cases[] = {
      {"child beyond the file", 512 * 3 + 4, 1000},
      {"child beyond the page count, inside the file", 512 * 3 + 4, 4},
      {"negative child", 512 * 3 + 20, -7},
      {"child loop", 512 * 3 + 20, 3},
      {"huge key count", 512 * 1, 5000},
      {"negative key count", 512 * 2, -3},
      {"interior count too large", 512 * 3, 31},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = TwoLevels();
    Put(b, c.at, c.value);
    if (std::string(c.what).find("inside") != std::string::npos) b.resize(6 * 512, 0);
    ASSERT_TRUE(open(b)) << c.what;
    exercise();
    EXPECT_EQ(engine.pendingId, 608) << c.what;
  }
}

TEST_F(NdxDamageTest, PagesPointingToEachOtherEndEveryWalk) {
  // Twenty interior levels whose two pointers both lead to the same page below: a walk
  // would visit 2^20 leaves; the walk limit stops it.
  const int levels = 20;
  std::vector<uint8_t> b(static_cast<size_t>(levels + 2) * 512, 0);
  Put(b, 0, levels + 1);
  Put(b, 4, levels + 2);
  b[12] = 8;
  b[14] = 31;
  b[16] = 1;
  b[18] = 16;
  Put(b, 512, 1);  // page 1: a leaf with one key
  Put(b, 512 + 8, 1);
  for (int page = 2; page <= levels + 1; ++page) {
    size_t at = 512 * static_cast<size_t>(page);
    Put(b, at, 1);
    Put(b, at + 4, page - 1);
    Put(b, at + 20, page - 1);
  }
  ASSERT_TRUE(open(b));
  EXPECT_FALSE(Ndx_Locate(index, 2));
  EXPECT_EQ(engine.pendingId, 608);
  exercise();
}

}  // namespace kv::db
