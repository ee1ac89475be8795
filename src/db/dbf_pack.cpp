// Packing: deleted records go, the memos of the kept ones are copied into a fresh memo
// file, and the indexes are detached.
//
// The fresh memo file is made in the memo file's own directory under a name that no other
// program holds at that moment (created exclusively), and it replaces the memo file in one
// rename only after every memo was copied. If the copy fails, the old memo file stays and
// the copy is left beside it.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/dbf.h"
#include "db/memo_writer.h"
#include "db/names.h"

namespace kv::db {

namespace {

constexpr int kTempNames = 9999;

void WriteBlockZero(BlockFile& file, int32_t nextFree) {
  uint8_t block0[kMemoBlock] = {};
  Put32(block0, nextFree);
  Blk_Write(file, 0, block0, 1);
}

bool CreateTempMemo(Table& t, BlockFile& temp) {
  std::string_view directory = DirectoryOf(t.memoName.view());
  for (int n = 1; n <= kTempNames; ++n) {
    char base[16];
    std::snprintf(base, sizeof base, "DB3$%04d.D$$", n);
    KString name(directory);
    name.append(base);
    Blk_Open(temp, name.view(), kMemoWindow);
    if (Blk_CreateNew(temp, kMemoBlock)) return true;
    if (DbErrorPending(t.engine)) return false;
  }
  dB_Error(t.engine, 80, "DB3$nnnn.D$$ (Rewrite)");
  return false;
}

struct MemoCopy {
  BlockFile& temp;
  int32_t blocks = 1;  // the copy's size in blocks: block 0 so far
  bool failed = false;
};

// Copies the memo text from `start` up to its first 0x1A (or the end of the file) to the
// end of the copy, terminated as every memo this engine writes. False when nothing of it
// could be read.
bool CopyMemo(Table& t, MemoCopy& copy, int64_t start) {
  uint8_t block[kMemoBlock];
  MemoWriter writer(copy.temp, copy.blocks);
  bool any = false;
  for (int64_t b = start;; ++b) {
    int64_t got = Blk_ReadBytes(t.memo, b, block, 1);
    if (got <= 0) break;
    any = true;
    const void* end = std::memchr(block, kEndOfMemo, static_cast<size_t>(got));
    size_t text = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - block) : static_cast<size_t>(got);
    writer.put(block, text);
    if (end || got < kMemoBlock) break;
  }
  if (!any) return false;
  if (!writer.finish()) copy.failed = true;
  copy.blocks += writer.blocksWritten();
  return true;
}

// Copies the memos of the record in the buffer and points its memo fields at the copies.
// A field whose memo cannot be read at all is set to "no memo".
void CopyMemos(Table& t, MemoCopy& copy) {
  for (int field = 1; field <= t.fieldCount; ++field) {
    if (FieldType(t, field) != 'M') continue;
    double value = NumberGetN(t, field);
    if (!(std::fabs(value) < 2147483647.0) || std::lround(value) == 0) continue;
    int32_t newStart = copy.blocks;
    long start = std::lround(value);
    NumberPutN(t, field, start > 0 && CopyMemo(t, copy, start) ? newStart : 0);
  }
}

void ReplaceMemoFile(Table& t, MemoCopy& copy) {
  WriteBlockZero(copy.temp, copy.blocks);
  KString tempName = copy.temp.name;
  Blk_Close(copy.temp);
  if (!copy.failed) {
    Blk_Close(t.memo);
    int error = 0;
    if (!sys::RenameFile(tempName.str(), t.memoName.str(), true, &error) && !DbErrorPending(t.engine))
      dB_Error(t.engine, error, tempName.view());
  }
  Blk_Open(t.memo, t.memoName.view(), kMemoWindow);
  Blk_Reset(t.memo, kMemoBlock);
}

}  // namespace

void Dbf_Pack(Table& t) {
  Dbf_DetachIndexes(t);
  if (!t.structureRead) return;
  BlockFile temp(t.engine);
  MemoCopy copy{temp};
  if (t.hasMemo) {
    if (!CreateTempMemo(t, temp)) return;
    WriteBlockZero(temp, 1);
  }
  int32_t kept = 0;
  for (int32_t r = 1; r <= t.recordCount; ++r) {
    if (!Dbf_Go(t, r)) break;  // the file ends before the count says
    if (t.deleted) continue;
    ++kept;
    if (t.hasMemo) CopyMemos(t, copy);
    Dbf_Write(t, kept);
  }
  t.recordCount = kept;
  const uint8_t end = 0x1A;
  int64_t endAt = t.headerLength + static_cast<int64_t>(kept) * t.recordLength;
  Blk_Write(t.data, endAt, &end, 1);
  Blk_Truncate(t.data, endAt + 1);
  t.state = kModified;
  if (t.hasMemo) ReplaceMemoFile(t, copy);
}

}  // namespace kv::db
