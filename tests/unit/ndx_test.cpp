#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <tuple>

#include "db/ndx.h"
#include "ndx_checker.h"
#include "temp_dir.h"

namespace kv::db {

using test::NdxChecker;
using test::NdxReport;
using test::TempDir;

namespace {

std::string Key(double v) {
  std::string k(8, '\0');
  std::memcpy(k.data(), &v, 8);
  return k;
}

// The checker gathers entries leaf by leaf, so the records come out in key order.
std::vector<int32_t> Records(const NdxReport& r) {
  std::vector<int32_t> out;
  for (const auto& e : r.entries) out.push_back(e.record);
  return out;
}

}  // namespace

class NdxTest : public ::testing::Test {
 protected:
  // Uses the same file name on each call, so a second index made in one test replaces the first
  // file's place; tests that need two choose another name.
  std::unique_ptr<Index> create(char type, int length, const std::string& expression = "KEY") {
    auto index = std::make_unique<Index>(engine);
    EXPECT_TRUE(Ndx_Create(*index, dir / "I", type, length, expression));
    return index;
  }
  // The engine's way of adding record `record` with key text `key`.
  void add(Index& index, const std::string& key, int32_t record) { Ndx_Update(index, key, record, 0); }
  // Changed pages can still sit in the cache, so the flush must come before the checker reads the
  // file.
  NdxReport check(Index& index) {
    Ndx_Flush(index);
    NdxReport r = NdxChecker::Check(dir / "I.NDX");
    EXPECT_EQ(r.error, "");
    return r;
  }
  // Makes the move `from` once and then repeats `step`. The end is told by the flags and not by
  // the returned number, because a move past either end returns the last valid record again.
  std::vector<int32_t> walk(Index& index, int32_t from, int32_t step) {
    std::vector<int32_t> out;
    for (int32_t r = Ndx_Skip(index, from); !index.pastEnd && !index.beforeStart; r = Ndx_Skip(index, step))
      out.push_back(r);
    return out;
  }

  TempDir dir;
  DbEngine engine;
};

TEST_F(NdxTest, ANewIndexHasItsHeaderAndAnEmptyRoot) {
  auto index = create('C', 35, "NAME+ORT");
  Ndx_Close(*index);
  std::vector<uint8_t> bytes = test::ReadBytes(dir / "I.NDX");
  ASSERT_EQ(bytes.size(), 1024u);
  // In order: root 1, page count 2, four zero bytes, key length 35, 11 keys a page, key type 0,
  // group length 44. The group is 35 + 8 = 43 rounded up to 44, and 504 / 44 gives 11.
  const uint8_t head[] = {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 35, 0, 11, 0, 0, 0, 44, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 24), std::vector<uint8_t>(head, head + 24));
  // Nine bytes take in the zero that ends the expression; from there on the rest of the header and
  // the whole root page, a leaf with no keys, must be zero.
  EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 33), std::string("NAME+ORT\0", 9));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 33, bytes.end()), std::vector<uint8_t>(1024 - 33, 0));

  auto numeric = std::make_unique<Index>(engine);
  ASSERT_TRUE(Ndx_Create(*numeric, dir / "D", 'D', 8, "DATUM"));
  EXPECT_TRUE(numeric->numeric);
  EXPECT_EQ(numeric->groupLength, 16);
  EXPECT_EQ(numeric->maxKeys, 31);
  // On an empty index each of the four moves, even the one backwards, reports the end through
  // pastEnd.
  for (int32_t how : {kFirst, kLast, kNext, kPrevious}) {
    numeric->depth = 0;
    EXPECT_EQ(Ndx_Skip(*numeric, how), 0);
    EXPECT_TRUE(numeric->pastEnd) << how;
  }
  EXPECT_EQ(Ndx_Find(*numeric, "20260131"), 0);
}

TEST_F(NdxTest, OpeningAddsTheExtensionAlwaysAndSetsExactKey) {
  // The returned index is destroyed at the end of this statement, before the same file is opened
  // below. The blanks around the name are there to be trimmed.
  create('C', 10, "  NAME  ");
  Index index(engine);
  engine.ExactKey = false;
  ASSERT_TRUE(Ndx_Open(index, dir / "I"));
  EXPECT_TRUE(engine.ExactKey);
  EXPECT_EQ(index.keyExpression.str(), "NAME");
  Index twice(engine);
  // The extension is added even to a name that has one, so the engine looks for I.NDX.NDX, which
  // does not exist.
  EXPECT_FALSE(Ndx_Open(twice, dir / "I.NDX"));
  EXPECT_EQ(engine.pendingId, 601);
  EXPECT_EQ(engine.pendingText.str(), ": " + (dir / "I.NDX.NDX"));
}

TEST_F(NdxTest, TheThirtySecondKeySplitsTheLeafUnderANewRoot) {
  auto index = create('N', 8);
  for (int i = 1; i <= 32; ++i) add(*index, std::to_string(i), 100 + i);
  NdxReport r = check(*index);
  EXPECT_EQ(r.root, 4);
  EXPECT_EQ(r.pages, 5);
  EXPECT_EQ(r.depth, 2);
  std::vector<uint8_t> bytes = test::ReadBytes(dir / "I.NDX");
  auto page = [&](int n) { return bytes.data() + 512 * n; };
  auto firstKey = [&](int n) { return NdxChecker::KeyValue(std::string(reinterpret_cast<char*>(page(n)) + 4 + 8, 8)); };
  EXPECT_EQ(page(1)[0], 31);  // the split page, left as it was
  EXPECT_EQ(page(2)[0], 16);  // the lower half: the first 16 entries
  EXPECT_EQ(firstKey(2), 1.0);
  EXPECT_EQ(page(3)[0], 16);  // the upper half: the last 16
  EXPECT_EQ(firstKey(3), 17.0);
  EXPECT_EQ(page(4)[0], 1);  // the root: one separator (16) and two pointers
  EXPECT_EQ(page(4)[4], 2);
  EXPECT_EQ(firstKey(4), 16.0);
  EXPECT_EQ(page(4)[4 + 16], 3);
  EXPECT_EQ(index->currentRecord, 132);  // positioned on the record just written
  // The next split writes its halves where the first one left its page behind.
  for (int i = 33; i <= 48; ++i) add(*index, std::to_string(i), 100 + i);
  r = check(*index);
  EXPECT_EQ(r.pages, 6);
  EXPECT_EQ(Records(r).size(), 48u);
}

// An insertion stopped after any of its writes (as by a kill no program can notice) leaves
// a sound index that holds every earlier entry, and the new one or not: for a leaf split
// under a new root, and for a split that carries up through a full root.
TEST_F(NdxTest, AStopAfterAnyWriteOfASplitLeavesTheIndexWhole) {
  auto build = [&](int keys) {
    auto index = create('N', 8);
    for (int i = 1; i <= keys; ++i) add(*index, std::to_string(i), i);
    Ndx_Flush(*index);
    return index;
  };
  int cascade = 0;  // the insertion that makes the tree three levels deep
  {
    auto index = build(0);
    while (check(*index).depth < 3) {
      ++cascade;
      add(*index, std::to_string(cascade), cascade);
    }
  }
  for (int last : {32, cascade}) {
    std::vector<int32_t> before, after;
    for (int i = 1; i < last; ++i) before.push_back(i);
    after = before;
    after.push_back(last);
    for (int writes = 0;; ++writes) {
      auto index = build(last - 1);
      index->file.writesLeft = writes;
      add(*index, std::to_string(last), last);
      Ndx_Flush(*index);
      const bool stopped = index->file.writesLeft == 0;
      index->file.writesLeft = 0;
      Ndx_Close(*index);
      NdxReport r = NdxChecker::Check(dir / "I.NDX", true);
      ASSERT_EQ(r.error, "") << "insertion " << last << " stopped after " << writes << " writes";
      std::vector<int32_t> records = Records(r);
      EXPECT_TRUE(records == before || records == after) << "insertion " << last << ", " << writes << " writes";
      if (!stopped) {
        EXPECT_EQ(records, after);
        EXPECT_GE(writes, 4);  // halves, header, the page that joins them: nothing less does it
        break;
      }
    }
  }
}

TEST_F(NdxTest, NumericKeysOrderBySignAndMagnitude) {
  auto index = create('N', 8);
  const char* keys[] = {"3", "-0.5", "100", "-100", "0", "-5", "1e-300", "-1e300", "20260131", ""};
  for (int i = 0; i < 10; ++i) add(*index, keys[i], i + 1);
  // Record 10 has the empty key, which counts as 0 and follows record 5, the "0" written before
  // it.
  std::vector<int32_t> expected = {8, 4, 6, 2, 5, 10, 7, 1, 3, 9};
  EXPECT_EQ(Records(check(*index)), expected);
  EXPECT_EQ(walk(*index, kFirst, kNext), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(walk(*index, kLast, kPrevious), expected);
  // Searches go by value: leading blanks do not matter and "-5.0" finds the key written as "-5".
  // Text that is no number finds nothing and leaves an error pending.
  EXPECT_EQ(Ndx_Find(*index, "  20260131"), 9);
  EXPECT_EQ(Ndx_Find(*index, "-5.0"), 6);
  EXPECT_EQ(Ndx_Find(*index, "12a"), 0);
  EXPECT_EQ(engine.pendingId, 608);
  EXPECT_EQ(engine.pendingText.str(), ": 12a");
}

TEST_F(NdxTest, EqualKeysFollowEachOtherAndUnchangedKeysLeaveTheFileAlone) {
  auto index = create('C', 4);
  // Remainder 1 gives 34 records with AAAA, remainder 0 gives 33 with BBBB and remainder 2 gives
  // 33 with CCCC.
  for (int i = 1; i <= 100; ++i) add(*index, i % 3 == 0 ? "BBBB" : (i % 3 == 1 ? "AAAA" : "CCCC"), i);
  NdxReport r = check(*index);
  std::vector<int32_t> expected;
  // The remainders in the order of their keys: AAAA, BBBB, CCCC.
  for (int m : {1, 0, 2})
    for (int i = 1; i <= 100; ++i)
      if (i % 3 == m) expected.push_back(i);
  EXPECT_EQ(Records(r), expected);
  add(*index, "BBBB", 101);  // behind all equal keys
  // Counting from 0, 34 AAAA and 33 BBBB entries come first, so the new one is at 67.
  EXPECT_EQ(Records(check(*index))[34 + 33], 101);
  std::vector<uint8_t> before = test::ReadBytes(dir / "I.NDX");
  // Records 40 and 1 already have the key AAAA, so neither call may move an entry or change a
  // byte.
  Ndx_Update(*index, "AAAA", 40, 40);
  Ndx_Update(*index, "AAAA", 1, 1);
  Ndx_Flush(*index);
  EXPECT_EQ(test::ReadBytes(dir / "I.NDX"), before);
  Ndx_Update(*index, "BBBB", 1, 1);  // a changed key moves the entry behind its new equals
  r = check(*index);
  // Record 1 has left AAAA, which now has 33 entries. Everything behind moves up by one: 101 goes
  // from 67 to 66, and record 1 takes 67.
  EXPECT_EQ(Records(r)[33 + 33], 101);
  EXPECT_EQ(Records(r)[33 + 34], 1);
  EXPECT_EQ(index->currentRecord, 1);
}

TEST_F(NdxTest, ExactAndPrefixSearches) {
  auto index = create('C', 10);
  const char* names[] = {"MEIER", "MEYER", "MEYERS", "MEY", "MULLER", "ADAM"};
  for (int i = 0; i < 6; ++i) add(*index, names[i], i + 1);
  // Without ExactKey a search accepts the first key that begins with the text. The keys sort as
  // ADAM, MEIER, MEY, MEYER, MEYERS, MULLER, so "MEY" finds record 4 and the empty text finds
  // ADAM.
  engine.ExactKey = false;
  EXPECT_EQ(Ndx_Find(*index, "MEY"), 4);
  EXPECT_EQ(Ndx_Find(*index, "MEYER"), 2);
  EXPECT_EQ(Ndx_Find(*index, ""), 6);
  EXPECT_EQ(Ndx_Find(*index, "MEYERSXXXXXX"), 0);  // cut to the key length: MEYERSXXXX
  engine.ExactKey = true;
  EXPECT_EQ(Ndx_Find(*index, "MEYER"), 2);
  EXPECT_EQ(Ndx_Find(*index, "MEYERS    "), 3);
  EXPECT_EQ(Ndx_Find(*index, "MEYE"), 0);  // MEYE padded sorts between MEY and MEYER
  EXPECT_EQ(index->currentRecord, 0);
  EXPECT_EQ(Ndx_Skip(*index, kNext), 3);  // the position rested on MEYER, the first greater key
  EXPECT_EQ(Ndx_Find(*index, "ZZZ"), 0);  // beyond the last key
  // Stepping back from beyond the end gives the last entry, MULLER, and not the one before it.
  EXPECT_EQ(Ndx_Skip(*index, kPrevious), 5);
}

TEST_F(NdxTest, MovingStopsAtBothEnds) {
  auto index = create('N', 8);
  // 70 keys at 31 a page need several leaves, so the moves also cross page borders.
  for (int i = 1; i <= 70; ++i) add(*index, std::to_string(i), i);
  index->depth = 0;
  EXPECT_EQ(Ndx_Skip(*index, kPrevious), 1);  // no position: the first entry
  EXPECT_EQ(Ndx_Skip(*index, kPrevious), 1);
  EXPECT_TRUE(index->beforeStart);
  // The failed step back left the position on the first entry, so the next step reaches 2 and
  // clears the flag.
  EXPECT_EQ(Ndx_Skip(*index, kNext), 2);
  EXPECT_FALSE(index->beforeStart);
  EXPECT_EQ(Ndx_Skip(*index, kLast), 70);
  EXPECT_EQ(Ndx_Skip(*index, kNext), 70);
  EXPECT_TRUE(index->pastEnd);
  EXPECT_EQ(Ndx_Skip(*index, kPrevious), 69);
  EXPECT_TRUE(Ndx_Locate(*index, 35));
  EXPECT_EQ(Ndx_Skip(*index, kNext), 36);
  EXPECT_FALSE(Ndx_Locate(*index, 71));
}

TEST_F(NdxTest, RemovingKeepsSeparatorsExactAndAnEmptiedRootSearchable) {
  auto index = create('C', 100);  // four keys a page: three levels soon
  std::vector<int> order(60);
  for (int i = 0; i < 60; ++i) order[i] = i + 1;
  // The fixed seed repeats the same order on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  std::shuffle(order.begin(), order.end(), random);
  auto keyOf = [](int i) {
    char k[8];
    std::snprintf(k, sizeof k, "K%03d", i);
    return std::string(k);
  };
  for (int i : order) add(*index, keyOf(i), i);
  // An entry takes 108 bytes and 504 / 108 = 4. Two levels hold at most 4 leaves of 4 keys, 16 in
  // all, so 60 keys need a third.
  EXPECT_GE(check(*index).depth, 3);
  std::shuffle(order.begin(), order.end(), random);
  for (size_t n = 0; n < order.size(); ++n) {
    SearchKey key;
    MakeSearchKey(*index, keyOf(order[n]), true, &key, false);
    // Removal acts on the current position, so the entry must be located first. Checking after
    // each removal shows the first step that leaves a wrong separator or an empty leaf.
    ASSERT_TRUE(Ndx_LocateByKey(*index, order[n], key));
    Ndx_Remove(*index);
    NdxReport r = check(*index);
    ASSERT_EQ(r.entries.size(), order.size() - n - 1);
  }
  EXPECT_EQ(Ndx_Find(*index, "K001"), 0);
  EXPECT_EQ(Ndx_Skip(*index, kFirst), 0);
  EXPECT_TRUE(index->pastEnd);
  add(*index, "NEU", 5);  // and it takes keys again
  EXPECT_EQ(Records(check(*index)), std::vector<int32_t>{5});
  EXPECT_EQ(Ndx_Find(*index, "NEU"), 5);
}

// Random writes against a model: entries in key order, equal keys in the order written.
TEST_F(NdxTest, RandomUpdatesMatchAModel) {
  // The two lengths give pages of 31 and of 4 entries: a flat tree, and a deep one that splits
  // often.
  for (int keyLength : {8, 100}) {
    auto index = create('C', keyLength);
    std::vector<std::pair<std::string, int32_t>> model;
    // Slot 0 stays unused, so a record number is its own index here.
    std::vector<std::string> keyOf(1);
    std::mt19937 random(keyLength);
    auto makeKey = [&] {
      // Only 40 different keys over 1500 steps make long runs of equal keys. They are padded
      // because the file stores fixed lengths and the model compares raw bytes.
      std::string k = "K" + std::to_string(random() % 40);
      k.resize(static_cast<size_t>(keyLength), ' ');
      return k;
    };
    for (int step = 0; step < 1500; ++step) {
      std::string key = makeKey();
      int32_t record;
      // Adds until two records exist, then about one step in three; the other steps change an
      // existing record.
      if (keyOf.size() < 3 || random() % 3 == 0) {
        record = static_cast<int32_t>(keyOf.size());
        keyOf.push_back(key);
        Ndx_Update(*index, key, record, 0);
      } else {
        record = static_cast<int32_t>(1 + random() % (keyOf.size() - 1));
        // An unchanged key leaves its entry in place, while the model below would move it behind
        // its equals.
        if (key == keyOf[static_cast<size_t>(record)]) continue;
        // The old pair must leave the model before keyOf is overwritten, since it is found by the
        // old key.
        model.erase(std::find(model.begin(), model.end(), std::make_pair(keyOf[static_cast<size_t>(record)], record)));
        keyOf[static_cast<size_t>(record)] = key;
        Ndx_Update(*index, key, record, record);
      }
      // upper_bound gives the place behind all equal keys, which is where the engine must put the
      // entry.
      auto at = std::upper_bound(model.begin(), model.end(), key,
                                 [](const std::string& k, const auto& e) { return k < e.first; });
      model.insert(at, {key, record});
      ASSERT_EQ(index->currentRecord, record);
      if (step % 100 == 99 || step == 1499) {
        NdxReport r = check(*index);
        ASSERT_EQ(r.entries.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) {
          ASSERT_EQ(r.entries[i].key, model[i].first) << step;
          ASSERT_EQ(r.entries[i].record, model[i].second) << step;
        }
      }
    }
    EXPECT_FALSE(DbErrorPending(engine));
    Ndx_Close(*index);
  }
}

TEST_F(NdxTest, LocatingByKeyStandsWhereTheLinearWalkStands) {
  auto index = create('C', 6);
  // Seven keys share 300 records, so each has 42 or 43 entries. A page holds 31, so every run of
  // equal keys spans pages and the key search must go on into the next one.
  for (int i = 1; i <= 300; ++i) add(*index, "K" + std::to_string(i % 7), i);
  for (int record : {1, 7, 150, 299, 300}) {
    SearchKey key;
    MakeSearchKey(*index, "K" + std::to_string(record % 7), true, &key, false);
    index->depth = 0;
    ASSERT_TRUE(Ndx_LocateByKey(*index, record, key));
    // The following record shows whether the whole position is right, where the current record
    // alone could not. For 300, the last entry, both ways return 300 again.
    int32_t next = Ndx_Skip(*index, kNext);
    index->depth = 0;
    ASSERT_TRUE(Ndx_Locate(*index, record));
    EXPECT_EQ(Ndx_Skip(*index, kNext), next) << record;
    MakeSearchKey(*index, "K9", true, &key, false);  // a wrong key: the walk still finds it
    index->depth = 0;
    EXPECT_TRUE(Ndx_LocateByKey(*index, record, key));
    EXPECT_EQ(index->currentRecord, record);
  }
  EXPECT_FALSE(Ndx_Locate(*index, 301));
}

TEST_F(NdxTest, TheCacheWritesChangedPagesOnEvictionAndFlush) {
  auto index = create('N', 8);
  add(*index, "1", 1);
  EXPECT_EQ(test::ReadBytes(dir / "I.NDX")[512], 0);  // page 1 changed in the cache only
  Ndx_Flush(*index);
  EXPECT_EQ(test::ReadBytes(dir / "I.NDX")[512], 1);
  add(*index, "2", 2);
  // Raising the count by hand makes pages 2 to 39 belong to the index; the work page is cleared to
  // give them empty content.
  index->pageCount = 40;
  std::memset(index->work, 0, sizeof index->work);
  // These 38 pages crowd page 1 out of the cache. No flush follows the second add, so the count of
  // 2 read below can come only from the eviction.
  for (int page = 2; page < 40; ++page) Ndx_Put(*index, page);  // new pages go to the file at once
  EXPECT_EQ(test::ReadBytes(dir / "I.NDX").size(), 40u * 512);
  EXPECT_EQ(test::ReadBytes(dir / "I.NDX")[512], 2);  // page 1 was evicted and written back
}

// A small index written byte by byte, independently of the engine: a root with one
// separator over two leaves, keys of length 4 that share prefixes, and the key "ABC"
// twice, on both sides of the separator. In key order: AB->5, ABC->2 | ABC->7, ABD->1, B->3.
class NdxKnownAnswers : public NdxTest {
 protected:
  void SetUp() override {
    std::vector<uint8_t> file(4 * kPageSize, 0);
    auto put32 = [&](size_t at, int32_t v) {
      for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 1);   // root
    put32(4, 4);   // page count
    file[12] = 4;  // key length
    file[14] = 42;  // maximum keys: 504 / 12
    file[18] = 12;  // group length: 4 + 8, rounded to 4
    std::memcpy(file.data() + 24, "KEY", 3);
    // The key count is passed separately because the root has two entries but only one key.
    auto page = [&](int32_t number, std::vector<std::tuple<int32_t, int32_t, const char*>> entries, int32_t keys) {
      size_t at = static_cast<size_t>(number) * kPageSize;
      put32(at, keys);
      for (size_t i = 0; i < entries.size(); ++i) {
        auto [child, record, key] = entries[i];
        size_t e = at + 4 + i * 12;
        put32(e, child);
        put32(e + 4, record);
        std::memcpy(file.data() + e + 8, key, 4);
      }
    };
    page(1, {{2, 0, "ABC "}, {3, 0, "    "}}, 1);  // the rightmost pointer's key is not used
    page(2, {{0, 5, "AB  "}, {0, 2, "ABC "}}, 2);
    page(3, {{0, 7, "ABC "}, {0, 1, "ABD "}, {0, 3, "B   "}}, 3);
    test::WriteBytes(dir / "K.NDX", file);
    // A fatal failure here keeps the test body from running on an index that did not open.
    ASSERT_TRUE(Ndx_Open(index, dir / "K"));
  }
  Index index{engine};
};

TEST_F(NdxKnownAnswers, SearchesGiveTheFirstRecordOfTheKey) {
  struct Case {
    const char* text;
    bool exact;
    int32_t record;
  } cases[] = {
      {"AB", false, 5},  {"ABC", false, 2}, {"ABD", false, 1}, {"B", false, 3},   {"A", false, 5},
      {"AC", false, 0},  {"C", false, 0},   {"AB", true, 5},   {"ABC", true, 2},  {"ABCD", true, 0},
      {"ABD ", true, 1}, {"A", true, 0},
  };
  for (const Case& c : cases) {
    engine.ExactKey = c.exact;
    EXPECT_EQ(Ndx_Find(index, c.text), c.record) << c.text << (c.exact ? " exact" : "");
  }
}

TEST_F(NdxKnownAnswers, MovesAndLocatesWalkTheKeyOrder) {
  EXPECT_EQ(walk(index, kFirst, kNext), (std::vector<int32_t>{5, 2, 7, 1, 3}));
  EXPECT_EQ(walk(index, kLast, kPrevious), (std::vector<int32_t>{3, 1, 7, 2, 5}));
  SearchKey key;
  ASSERT_TRUE(MakeSearchKey(index, "ABC ", true, &key, false));
  // Both records have the same key, but 7 lies in the next leaf, so the search must go on past the
  // separator. Each round starts from the first entry.
  for (int32_t record : {2, 7}) {
    Ndx_Skip(index, kFirst);
    EXPECT_TRUE(Ndx_LocateByKey(index, record, key)) << record;
    EXPECT_EQ(index.currentRecord, record);
  }
  EXPECT_FALSE(Ndx_LocateByKey(index, 4, key));  // no entry for record 4
  ASSERT_TRUE(Ndx_Locate(index, 7));
  EXPECT_EQ(Ndx_Skip(index, kNext), 1);
}

}  // namespace kv::db
