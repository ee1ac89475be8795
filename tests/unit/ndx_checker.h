// An independent structural check of NDX files: reads the raw bytes and verifies the
// header fields, key order across pages, that every separator equals the largest key
// below it, equal leaf depth, no page reached twice, and which records are indexed.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace kv::test {

struct NdxEntry {
  std::string key;  // raw key bytes
  int32_t record;
};

struct NdxReport {
  // Holds the first failure only; later ones are often just its consequences.
  std::string error;  // empty when the file is sound
  std::vector<NdxEntry> entries;  // in key order
  int32_t root = 0, pages = 0, keyLength = 0, maxKeys = 0, groupLength = 0, keyType = 0;
  std::string expression;
  int depth = 0;
};

class NdxChecker {
 public:
  // Reads the file as it is on disk, so a writer must have flushed its pages first. A file that
  // cannot be opened gives no bytes and is reported through its size.
  static NdxReport Check(const std::string& path, bool allowPagesBeyondCount = false) {
    NdxChecker c;
    c.allowPagesBeyondCount_ = allowPagesBeyondCount;
    std::ifstream in(path, std::ios::binary);
    c.bytes_.assign(std::istreambuf_iterator<char>(in), {});
    c.run();
    return c.report_;
  }

  // Reads the key as a double in the machine's own byte order; a key of another length counts as
  // 0.
  static double KeyValue(const std::string& key) {
    double d = 0;
    if (key.size() == 8) std::memcpy(&d, key.data(), 8);
    return d;
  }

 private:
  int32_t i32(size_t at) const {
    uint32_t v = 0;
    // Builds the value from the highest byte down, as the file stores the lowest first. The cast
    // to unsigned keeps a byte above 127 from spreading its sign bit.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes_[at + i]);
    return static_cast<int32_t>(v);
  }
  int u16(size_t at) const { return static_cast<uint8_t>(bytes_[at]) | static_cast<uint8_t>(bytes_[at + 1]) << 8; }

  bool fail(const std::string& what) {
    if (report_.error.empty()) report_.error = what;
    return false;
  }

  // Numeric keys must be compared as doubles, since their raw bytes do not sort by value. Other
  // keys compare as unsigned bytes; all have the same length, so the size of one serves both.
  int compare(const std::string& a, const std::string& b) const {
    if (report_.keyType == 1) {
      double x = KeyValue(a), y = KeyValue(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    return std::memcmp(a.data(), b.data(), a.size());
  }

  void run() {
    NdxReport& r = report_;
    if (bytes_.size() < 1024 || bytes_.size() % 512 != 0) {
      fail("file size " + std::to_string(bytes_.size()) + " is not a multiple of 512 pages");
      return;
    }
    r.root = i32(0);
    r.pages = i32(4);
    r.keyLength = u16(12);
    r.maxKeys = u16(14);
    r.keyType = u16(16);
    r.groupLength = u16(18);
    r.expression = std::string(bytes_.data() + 24, strnlen(bytes_.data() + 24, 100));
    if (i32(8) != 0) fail("header bytes 8-11 not zero");
    if (r.keyType == 1 && r.keyLength != 8) fail("numeric key length not 8");
    // An entry is the key plus 8 bytes for child and record, rounded up to a multiple of 4: a key
    // of 35 gives 46 / 4 * 4 = 44, and 504 / 44 then allows 11 entries.
    if (r.groupLength != (r.keyLength + 8 + 3) / 4 * 4) fail("group length");
    if (r.maxKeys != 504 / r.groupLength) fail("maximum keys");
    // Pages beyond the count are what a stop during a split may leave: never reached, and
    // taken again by the next split. Only a caller that allows them accepts them.
    const size_t counted = static_cast<size_t>(r.pages) * 512;
    if (bytes_.size() % 512 != 0 || (allowPagesBeyondCount_ ? bytes_.size() < counted : bytes_.size() != counted))
      fail("page count does not match the file size");
    if (r.root < 1 || r.root >= r.pages) fail("root page out of range");
    // The walk computes its offsets from these header fields, so it starts only when they agree.
    if (!r.error.empty()) return;
    std::string largest;
    int leafDepth = -1;
    walk(r.root, 1, &largest, &leafDepth);
    r.depth = leafDepth;
    // Only a descent is an error; equal keys may follow each other.
    for (size_t i = 1; i < r.entries.size() && r.error.empty(); ++i)
      if (compare(r.entries[i - 1].key, r.entries[i].key) > 0) fail("keys out of order at entry " + std::to_string(i));
    std::set<int32_t> seen;
    for (const NdxEntry& e : r.entries)
      if (!seen.insert(e.record).second) fail("record " + std::to_string(e.record) + " indexed twice");
  }

  // Walks the subtree of `page`; *largest receives its largest key (empty when none).
  void walk(int32_t page, int depth, std::string* largest, int* leafDepth) {
    NdxReport& r = report_;
    if (!r.error.empty()) return;
    if (page < 1 || page >= r.pages) {
      fail("child page " + std::to_string(page) + " out of range");
      return;
    }
    // Each page is entered at most once, which also ends the recursion when child pointers form a
    // loop.
    if (!visited_.insert(page).second) {
      fail("page " + std::to_string(page) + " reached twice");
      return;
    }
    size_t base = static_cast<size_t>(page) * 512;
    int32_t n = i32(base);
    // A child pointer in the first entry marks an interior page; a leaf has zero there, even when
    // it is empty.
    bool interior = i32(base + 4) != 0;
    // An interior page has one pointer more than it has keys.
    int32_t entries = interior ? n + 1 : n;
    if (n < 0 || entries > r.maxKeys || 4 + entries * r.groupLength > 512) {
      fail("page " + std::to_string(page) + " holds " + std::to_string(n) + " keys");
      return;
    }
    largest->clear();
    for (int32_t i = 0; i < entries && r.error.empty(); ++i) {
      size_t e = base + 4 + static_cast<size_t>(i) * r.groupLength;
      int32_t child = i32(e), record = i32(e + 4);
      std::string key(bytes_.data() + e + 8, static_cast<size_t>(r.keyLength));
      if (!interior) {
        if (child != 0) fail("leaf entry with a child pointer");
        r.entries.push_back({key, record});
        *largest = key;
        continue;
      }
      if (record != 0) fail("interior entry with a record number");
      if (child == 0) fail("interior entry without a child");
      std::string below;
      walk(child, depth + 1, &below, leafDepth);
      // Only the first n entries carry a separator; the key beside the last pointer is ignored.
      if (i < n && below.empty()) fail("separator above an empty subtree in page " + std::to_string(page));
      if (i < n && !below.empty() && compare(key, below) != 0)
        fail("separator in page " + std::to_string(page) + " differs from the largest key below it");
      // Children come in key order, so the last one that is not empty supplies the largest key for
      // the parent's check.
      if (!below.empty()) *largest = below;
    }
    if (!interior) {
      // The first leaf reached sets the depth that the other leaves must share.
      if (*leafDepth < 0) *leafDepth = depth;
      if (*leafDepth != depth) fail("leaves at different depths");
      // Only a root that is itself a leaf may be empty.
      if (n == 0 && depth > 1) fail("empty leaf below the root");
    }
  }

  std::vector<char> bytes_;
  bool allowPagesBeyondCount_ = false;
  std::set<int32_t> visited_;
  NdxReport report_;
};

}  // namespace kv::test
