/*
 * Turns record-based requests into byte positions and reads small ones through one cached stretch
 * of the file. Opening sets the record size that later calls multiply and divide by, and drops
 * what the window held. Reads try the window first and refill it on a miss. Writes go straight to
 * the file and then patch the window, so a later read cannot get old bytes from it. Failures end
 * in RecordOsError and reach the caller as false or a count below the request.
 */
#include "db/block_file.h"

#include <algorithm>
#include <cstring>

namespace kv::db {

namespace {

constexpr int kNegativeSeek = 131;
constexpr int kDiskFull = 112;
constexpr int kFileExists = 80;
constexpr int kMaxNameInTexts = 64;

// Error 0 is replaced because dB_Error takes 0 as the request to clear the pending error.
void RecordOsError(BlockFile& file, int error, std::string_view suffix) {
  if (DbErrorPending(*file.engine)) return;
  KString text(file.name.view().substr(0, kMaxNameInTexts));
  text.append(suffix);
  dB_Error(*file.engine, error == 0 ? kDiskFull : error, text.view());
}

// The byte position a request starts at; false for a position before the file.
bool StartByte(const BlockFile& file, int64_t position, int64_t* byte) {
  // The current position is already in bytes, so it is not multiplied; record 3 of 512 bytes
  // starts at 1536.
  if (position == kCurrentPosition) {
    *byte = file.position;
    return true;
  }
  if (position < 0) return false;
  *byte = position * file.recordSize;
  return true;
}

bool OpenAs(BlockFile& file, int recordSize, sys::OpenMode mode, std::string_view suffix) {
  // At least 1, since the counts returned later are quotients by this size.
  file.recordSize = recordSize < 1 ? 1 : recordSize;
  file.valid = 0;
  file.windowStart = 0;
  file.position = 0;
  if (file.os.open(file.name.str(), mode)) return true;
  // With no error recorded, CreateTempMemo can tell a taken name from a real failure and go on to
  // the next.
  if (mode == sys::OpenMode::CreateNew && file.os.lastError() == kFileExists) return false;
  RecordOsError(file, file.os.lastError(), suffix);
  return false;
}

}  // namespace

void Blk_Open(BlockFile& file, std::string_view name, int capacity) {
  file.os.close();
  file.name.assign(name);
  file.window.assign(static_cast<size_t>(capacity), 0);
  file.valid = 0;
  file.windowStart = 0;
  file.position = 0;
}

bool Blk_Reset(BlockFile& file, int recordSize) {
  return OpenAs(file, recordSize, sys::OpenMode::Existing, " (Reset)");
}

bool Blk_Rewrite(BlockFile& file, int recordSize) {
  return OpenAs(file, recordSize, sys::OpenMode::CreateAlways, " (Rewrite)");
}

bool Blk_CreateNew(BlockFile& file, int recordSize) {
  return OpenAs(file, recordSize, sys::OpenMode::CreateNew, " (Rewrite)");
}

int64_t Blk_ReadBytes(BlockFile& file, int64_t position, void* into, int32_t n) {
  int64_t p = 0;
  if (n <= 0) return 0;
  if (!StartByte(file, position, &p)) {
    RecordOsError(file, kNegativeSeek, " (Read)");
    return 0;
  }
  const int64_t bytes = static_cast<int64_t>(n) * file.recordSize;
  file.position = p + bytes;
  // A hit needs the whole request inside: with bytes 4096 to 8191 held, 100 bytes at 8000 are
  // copied, but 100 at 8150 refill the window from 8150.
  if (file.valid > 0 && p >= file.windowStart && p + bytes <= file.windowStart + file.valid) {
    std::memcpy(into, file.window.data() + (p - file.windowStart), static_cast<size_t>(bytes));
    return bytes;
  }
  if (!file.os.seek(static_cast<uint64_t>(p))) {
    RecordOsError(file, file.os.lastError(), " (Read)");
    return 0;
  }
  int64_t got;
  if (bytes > static_cast<int64_t>(file.window.size())) {
    // Larger than the window: straight from the file into the caller's buffer.
    got = file.os.read(into, static_cast<size_t>(bytes));
  } else {
    // Emptied first, so that a failed read leaves no bytes that pass for file content.
    file.valid = 0;
    got = file.os.read(file.window.data(), file.window.size());
    if (got > 0) {
      file.windowStart = p;
      file.valid = static_cast<uint16_t>(got);
      std::memcpy(into, file.window.data(), static_cast<size_t>(std::min(got, bytes)));
    }
  }
  if (got < 0) {
    RecordOsError(file, file.os.lastError(), " (Read)");
    return 0;
  }
  // A refill usually reads more than was asked for; only the requested part counts.
  return std::min(got, bytes);
}

int32_t Blk_Read(BlockFile& file, int64_t position, void* into, int32_t n) {
  return static_cast<int32_t>(Blk_ReadBytes(file, position, into, n) / file.recordSize);
}

int32_t Blk_Write(BlockFile& file, int64_t position, const void* from, int32_t n) {
  int64_t p = 0;
  if (n <= 0) return 0;
  if (file.writesLeft == 0) return n;
  if (file.writesLeft > 0) --file.writesLeft;
  if (!StartByte(file, position, &p) || !file.os.seek(static_cast<uint64_t>(p))) {
    RecordOsError(file, position < 0 && position != kCurrentPosition ? kNegativeSeek : file.os.lastError(),
                  " (Seek)");
    return 0;
  }
  const int64_t bytes = static_cast<int64_t>(n) * file.recordSize;
  int64_t put = file.os.write(from, static_cast<size_t>(bytes));
  // A short write without a system error is reported as a full disk.
  if (put < bytes) RecordOsError(file, put < 0 ? file.os.lastError() : kDiskFull, " (Write)");
  if (put <= 0) return 0;
  file.position = p + put;
  // Keep every overlapping byte of the window current, not only whole requests inside it.
  int64_t first = std::max(p, file.windowStart);
  // With bytes 4096 to 8191 held, a write of 200 bytes at 4000 copies 104 bytes, from source
  // offset 96 to the window's start.
  int64_t end = std::min(p + put, file.windowStart + file.valid);
  if (file.valid > 0 && first < end) {
    std::memcpy(file.window.data() + (first - file.windowStart), static_cast<const uint8_t*>(from) + (first - p),
                static_cast<size_t>(end - first));
  }
  return static_cast<int32_t>(put / file.recordSize);
}

bool Blk_Truncate(BlockFile& file, int64_t position) {
  int64_t p = 0;
  if (!StartByte(file, position, &p) || !file.os.seek(static_cast<uint64_t>(p)) || !file.os.truncate()) {
    RecordOsError(file, position < 0 ? kNegativeSeek : file.os.lastError(), "");
    return false;
  }
  file.position = p;
  // A window from 4096 with 4096 valid bytes keeps 904 after a cut at 5000 and none after a cut at
  // 1000.
  if (file.windowStart + file.valid > p) file.valid = static_cast<uint16_t>(std::max<int64_t>(0, p - file.windowStart));
  return true;
}

int64_t Blk_Size(BlockFile& file) {
  int64_t bytes = file.os.size();
  // A partial last record is not counted: 700 bytes make one record of 512.
  return bytes < 0 ? 0 : bytes / file.recordSize;
}

int64_t Blk_Bytes(BlockFile& file) {
  int64_t bytes = file.os.size();
  return bytes < 0 ? 0 : bytes;
}

void Blk_Close(BlockFile& file) {
  file.os.close();
  file.window.clear();
  file.window.shrink_to_fit();
  file.valid = 0;
  file.windowStart = 0;
  file.position = 0;
}

}  // namespace kv::db
