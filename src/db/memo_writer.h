// Writes one memo into consecutive 512-byte blocks of a memo file: the text, then the
// terminator 0x1A 0x1A, then zero bytes to the end of the block. The second 0x1A is what
// other dBase programs look for; this engine's reading stops at the first.
#pragma once
#include <cstdint>
#include <cstring>

#include "db/block_file.h"

namespace kv::db {

constexpr uint8_t kEndOfMemo = 0x1A;
constexpr int kMemoTerminator = 2;

class MemoWriter {
 public:
  MemoWriter(BlockFile& file, int64_t startBlock) : file_(file), next_(startBlock) {}

  // Blocks a text of `bytes` bytes occupies with its terminator.
  static int32_t BlocksFor(int64_t bytes) { return static_cast<int32_t>((bytes + kMemoTerminator + 511) / 512); }

  void put(const void* from, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(from);
    while (n > 0) {
      size_t room = sizeof block_ - used_;
      size_t part = n < room ? n : room;
      std::memcpy(block_ + used_, p, part);
      used_ += part;
      p += part;
      n -= part;
      if (used_ == sizeof block_) flush();
    }
  }
  // Terminates the memo and writes its last block. Returns false if a block was not written.
  bool finish() {
    const uint8_t end[kMemoTerminator] = {kEndOfMemo, kEndOfMemo};
    put(end, sizeof end);
    if (used_ > 0) {
      std::memset(block_ + used_, 0, sizeof block_ - used_);
      flush();
    }
    return !failed_;
  }
  int32_t blocksWritten() const { return written_; }

 private:
  void flush() {
    if (Blk_Write(file_, next_++, block_, 1) != 1) failed_ = true;
    ++written_;
    used_ = 0;
  }

  BlockFile& file_;
  int64_t next_;
  uint8_t block_[512];
  size_t used_ = 0;
  int32_t written_ = 0;
  bool failed_ = false;
};

}  // namespace kv::db
