// Block files: every file of the dBase engine is an operating-system file read and written
// in records of a fixed size (1 byte for data and index files, 512 for memo files), with
// one cache window per file.
//
// Invariants:
//  - The window holds `valid` bytes of the file starting at byte `windowStart`, and they
//    equal the file's bytes: a write through this file updates every byte of the window
//    it overlaps (write-through), a truncation shortens the window.
//  - `position` is the byte that follows the last access; positions given in records are
//    record numbers counted from 0.
//  - An operating-system failure is recorded as a dB error only when none is pending, so
//    the first failure of an operation is the one reported.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/kstring.h"
#include "db/db_engine.h"
#include "sys/random_file.h"

namespace kv::db {

// Window capacities.
constexpr int kHeaderWindow = 8192;
constexpr int kDataWindow = 4096;
constexpr int kMemoWindow = 2048;
constexpr int kIndexWindow = 16384;

// Passed as the position: continue at the current position.
constexpr int64_t kCurrentPosition = -1;

struct BlockFile {
  explicit BlockFile(DbEngine& e) : engine(&e) {}

  DbEngine* engine;
  KString name;
  sys::RandomFile os;
  int32_t recordSize = 1;
  std::vector<uint8_t> window;  // capacity = size()
  uint16_t valid = 0;
  int64_t windowStart = 0;
  int64_t position = 0;
  // For tests: the number of writes still carried out (-1: all). Once it is 0, writes
  // reach nothing, as after the process was stopped; they report success.
  int32_t writesLeft = -1;
};

// Closes the file if open, binds the name and allocates an empty window. Opens nothing.
void Blk_Open(BlockFile& file, std::string_view name, int capacity);
// Opens the existing file (error text: name + " (Reset)").
bool Blk_Reset(BlockFile& file, int recordSize);
// Creates or truncates the file (error text: name + " (Rewrite)").
bool Blk_Rewrite(BlockFile& file, int recordSize);
// Creates the file only when it does not exist yet. An existing file gives false without
// recording an error, so that the caller can try another name.
bool Blk_CreateNew(BlockFile& file, int recordSize);
// Reads n records; returns how many whole records were obtained.
int32_t Blk_Read(BlockFile& file, int64_t position, void* into, int32_t n);
// Blk_Read that tells the bytes obtained, a last partial record included.
int64_t Blk_ReadBytes(BlockFile& file, int64_t position, void* into, int32_t n);
// Writes n records; returns how many were written.
int32_t Blk_Write(BlockFile& file, int64_t position, const void* from, int32_t n);
// Cuts the file at the position (in records).
bool Blk_Truncate(BlockFile& file, int64_t position);
// File size in records (0 when it cannot be determined).
int64_t Blk_Size(BlockFile& file);
// File size in bytes, a last partial record included.
int64_t Blk_Bytes(BlockFile& file);
// Closes the operating-system file and frees the window.
void Blk_Close(BlockFile& file);

}  // namespace kv::db
