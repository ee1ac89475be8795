// Reading, measuring and writing memos.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "db/bytes.h"
#include "db/memo.h"
#include "db/memo_writer.h"
#include "db/names.h"

namespace kv::db {

namespace {

constexpr uint8_t kSoftBreak = 0x8D;

// The block number in a memo field: a decimal integer, 0 for blanks or anything else.
int32_t StartBlock(std::string_view fieldText) {
  std::string_view digits = Trim(fieldText);
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(value);
}

enum class Scanned { NoMemo, Terminated, FileEnded };

// Walks the memo from its start block to its first 0x1A, or to the end of the file when
// the terminator is missing, handing every byte to `onByte`. Sets memo start, blocks and
// result (not when the field holds no memo).
template <typename OnByte>
Scanned Scan(Table& t, std::string_view fieldText, OnByte onByte) {
  t.memoStart = StartBlock(fieldText);
  t.memoBlocks = 0;
  if (t.memoStart == 0) return Scanned::NoMemo;
  if (!t.hasMemo) {
    dB_Error(t.engine, 2, t.memoName.view());
    return Scanned::NoMemo;
  }
  uint8_t block[kMemoBlock];
  int32_t blocks = 0;
  for (int64_t b = t.memoStart;; ++b) {
    int64_t got = Blk_ReadBytes(t.memo, b, block, 1);
    if (got <= 0) break;
    ++blocks;
    for (int i = 0; i < got; ++i) {
      if (block[i] == kEndOfMemo) {
        t.memoBlocks = blocks;
        t.memoResult = blocks + i + 1;
        return Scanned::Terminated;
      }
      onByte(block[i]);
    }
    if (got < kMemoBlock) break;
  }
  t.memoBlocks = blocks;
  t.memoResult = blocks;
  return Scanned::FileEnded;
}

// Memo bytes to list entries: CR ends a line, LF is skipped, 0x8D is a soft break, and a
// line longer than the wrap width is cut after its last blank or hyphen.
class LineBuilder {
 public:
  LineBuilder(TextList& list, int width) : list_(list), width_(width < 1 ? 1 : width) {}

  void take(uint8_t byte) {
    if (byte == '\n') return;
    if (byte == '\r') {
      end();
      return;
    }
    if (byte == kSoftBreak) {
      if (!line_.empty() && line_[line_.size() - 1] != ' ' && line_[line_.size() - 1] != '-') add(' ');
      return;
    }
    add(static_cast<char>(byte));
  }
  void end() {
    list_.append(line_.view());
    line_.clear();
  }
  bool pending() const { return !line_.empty(); }

 private:
  void add(char c) {
    line_.append(c);
    if (line_.size() <= width_) return;
    int cut = line_.size() - 1;
    while (cut >= 0 && line_[cut] != ' ' && line_[cut] != '-') --cut;
    int keep = cut >= 0 ? cut + 1 : width_;
    list_.append(line_.view().substr(0, static_cast<size_t>(keep)));
    line_.eraseFront(keep);
  }

  TextList& list_;
  int width_;
  KString line_;
};

// Where a memo that does not fit its old place goes: the end of the memo file. The next
// free block of block 0 says the same in a sound file; a number below the end (a stop
// before block 0 was written, or another program) would write over other memos, a number
// beyond it would leave a gap, so the file's end decides.
int32_t NextFreeBlock(int64_t fileBlocks) {
  if (fileBlocks > INT32_MAX) return INT32_MAX;
  return fileBlocks < 1 ? 1 : static_cast<int32_t>(fileBlocks);
}

}  // namespace

void Memo_Read(Table& t, std::string_view fieldText, TextList& list) {
  list.clear();
  LineBuilder lines(list, t.wrapWidth);
  Scanned how = Scan(t, fieldText, [&](uint8_t byte) { lines.take(byte); });
  // The terminator ends the last line even when it is empty; the end of the file only a
  // line that has text.
  if (how == Scanned::Terminated || (how == Scanned::FileEnded && lines.pending())) lines.end();
}

void Memo_Measure(Table& t, std::string_view fieldText) {
  Scan(t, fieldText, [](uint8_t) {});
}

KString Memo_Write(Table& t, const TextList& list) {
  char text[16];
  if (!t.hasMemo) {
    dB_Error(t.engine, 2, t.memoName.view());
    std::snprintf(text, sizeof text, "%10d", static_cast<int>(t.memoStart));
    return text;
  }
  int64_t total = 0;
  for (int i = 0; i < list.count(); ++i) total += static_cast<int64_t>(list.at(i).size()) + 2;
  int32_t needed = MemoWriter::BlocksFor(total);
  // A single byte after the last whole block is the end mark of a new memo file, no memo.
  const int64_t bytes = Blk_Bytes(t.memo);
  int64_t fileBlocks = bytes / kMemoBlock + (bytes % kMemoBlock > 1 ? 1 : 0);
  int32_t start = t.memoBlocks < needed || t.memoStart < 1 ? NextFreeBlock(fileBlocks) : t.memoStart;
  t.memoStart = start;
  t.memoBlocks = needed;
  MemoWriter writer(t.memo, start);
  for (int i = 0; i < list.count(); ++i) {
    std::string_view entry = list.at(i);
    writer.put(entry.data(), entry.size());
    writer.put("\r\n", 2);
  }
  writer.finish();
  // Next free block: every block the file occupies, a partial last block (as some
  // programs leave it) included, so that no later memo is written over it.
  uint8_t block0[kMemoBlock] = {};
  Put32(block0, static_cast<int32_t>((Blk_Bytes(t.memo) + kMemoBlock - 1) / kMemoBlock));
  Blk_Write(t.memo, 0, block0, 1);
  std::snprintf(text, sizeof text, "%10d", static_cast<int>(start));
  return text;
}

}  // namespace kv::db
