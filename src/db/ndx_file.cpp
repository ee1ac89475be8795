// Index files: opening, creating, the page cache and closing.
#include <cstring>

#include "db/names.h"
#include "db/ndx_page.h"
#include "sys/random_file.h"

namespace kv::db {

namespace {

constexpr int kExpressionOffset = 24;
constexpr int kExpressionBytes = 100;

void ResetCache(Index& index) {
  index.releasedCount = 0;  // pages a split left behind are known only while the file stays open
  for (int i = 0; i < kCacheSlots; ++i) {
    index.cache[i].page = -1;
    index.cache[i].dirty = false;
    index.order[i] = static_cast<uint8_t>(i);
  }
}

void ResetPosition(Index& index) {
  index.depth = 0;
  index.currentKey.clear();
  index.currentRecord = 0;
  index.beforeStart = false;
  index.pastEnd = false;
}

// Position in `order` of the slot holding the page (the last one when several do), or -1.
int FindSlot(const Index& index, int32_t page) {
  for (int i = kCacheSlots - 1; i >= 0; --i)
    if (index.cache[index.order[i]].page == page) return i;
  return -1;
}

void MoveToFront(Index& index, int i) {
  uint8_t slot = index.order[i];
  std::memmove(index.order + 1, index.order, static_cast<size_t>(i));
  index.order[0] = slot;
}

bool WritePage(Index& index, int32_t page, const uint8_t* bytes) {
  return Blk_Write(index.file, static_cast<int64_t>(page) * kPageSize, bytes, kPageSize) == kPageSize;
}

void WriteBack(Index& index, NdxCacheSlot& slot, const char* errorText) {
  if (!slot.dirty) return;
  if (!WritePage(index, slot.page, slot.bytes)) dB_Error(index.engine, 100, errorText);
  slot.dirty = false;
}

// Takes the least recently used slot for a page that is not cached.
NdxCacheSlot& Evict(Index& index, int32_t page, const char* errorText) {
  NdxCacheSlot& slot = index.cache[index.order[kCacheSlots - 1]];
  WriteBack(index, slot, errorText);
  slot.page = page;
  slot.dirty = false;
  return slot;
}

bool GetPage(Index& index, int32_t page, uint8_t* into) {
  int i = FindSlot(index, page);
  bool ok = true;
  if (i < 0) {
    i = kCacheSlots - 1;
    NdxCacheSlot& slot = Evict(index, page, "Ndx_Get/Put");
    int32_t got = page < 0 ? 0 : Blk_Read(index.file, static_cast<int64_t>(page) * kPageSize, slot.bytes, kPageSize);
    if (got < kPageSize) {
      dB_Error(index.engine, 100, "Ndx_Get");
      std::memset(slot.bytes, 0, kPageSize);
      slot.page = -1;  // a page that could not be read is not kept
      ok = false;
    }
  }
  MoveToFront(index, i);
  std::memcpy(into, index.cache[index.order[0]].bytes, kPageSize);
  return ok;
}

// `through`: the page also goes to the file now, not only when its slot is written back.
void PutPage(Index& index, int32_t page, const uint8_t* from, bool through = false) {
  int i = FindSlot(index, page);
  bool written = false;
  if (i < 0) {
    i = kCacheSlots - 1;
    Evict(index, page, "Ndx_Put");
    if (!WritePage(index, page, from)) dB_Error(index.engine, 100, "Ndx_Put/New");
    written = true;
  }
  MoveToFront(index, i);
  NdxCacheSlot& slot = index.cache[index.order[0]];
  slot.dirty = true;
  std::memcpy(slot.bytes, from, kPageSize);
  if (!through) return;
  if (written)
    slot.dirty = false;
  else
    WriteBack(index, slot, "Ndx_Get/Put");
}

// The header fields must describe pages that fit: otherwise the file is not an index.
bool HeaderIsSound(const Index& index, int keyType) {
  if (keyType != 0 && keyType != 1) return false;
  if (index.keyLength < 1 || index.keyLength > kMaxKeyLength) return false;
  if (index.numeric && index.keyLength != 8) return false;
  // Both fields are 16-bit: the group length is checked against the page first, so that
  // their product stays small.
  if (index.groupLength < index.keyLength + 8 || index.groupLength > kPageSize) return false;
  if (index.maxKeys < 2 || 4 + index.maxKeys * index.groupLength > kPageSize) return false;
  return index.root >= 1 && index.pageCount > index.root;
}

void ReadHeader(Index& index) {
  const uint8_t* h = index.header;
  index.root = Get32(h);
  index.pageCount = Get32(h + 4);
  index.keyLength = Get16(h + 12);
  index.maxKeys = Get16(h + 14);
  index.numeric = Get16(h + 16) == 1;
  index.groupLength = Get16(h + 18);
  const char* text = reinterpret_cast<const char*>(h + kExpressionOffset);
  const void* end = std::memchr(text, 0, kExpressionBytes);
  size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : kExpressionBytes;
  index.keyExpression.assign(Trim(std::string_view(text, length)));
  index.keyExpression.truncate(kMaxKeyLength);
}

}  // namespace

void Ndx_ClearPosition(Index& index) { ResetPosition(index); }

void NdxDamaged(Index& index) { dB_Error(index.engine, 100, "Ndx_Get"); }

bool Ndx_Get(Index& index, int32_t page) {
  bool ok = GetPage(index, page, index.work);
  std::memset(index.work + kPageSize, 0, kWorkPageSize - kPageSize);
  return ok;
}

void Ndx_Put(Index& index, int32_t page) { PutPage(index, page, index.work); }

void Ndx_PutThrough(Index& index, int32_t page) { PutPage(index, page, index.work, true); }

void WriteHeader(Index& index) {
  Put32(index.header, index.root);
  Put32(index.header + 4, index.pageCount);
  PutPage(index, 0, index.header);
}

void WriteHeaderThrough(Index& index) {
  Put32(index.header, index.root);
  Put32(index.header + 4, index.pageCount);
  PutPage(index, 0, index.header, true);
}

bool Ndx_Open(Index& index, std::string_view name) {
  KString fileName(name);
  fileName.append(".NDX");
  index.fileName = fileName;
  index.open = false;
  ResetPosition(index);
  if (!sys::FileExists(fileName.str())) {
    dB_Error(index.engine, 2, fileName.view());
    return false;
  }
  Blk_Open(index.file, fileName.view(), kIndexWindow);
  if (!Blk_Reset(index.file, 1)) return false;
  ResetCache(index);
  bool ok = GetPage(index, 0, index.header);
  if (ok) {
    ReadHeader(index);
    ok = HeaderIsSound(index, Get16(index.header + 16));
    if (!ok) NdxDamaged(index);
    int64_t filePages = Blk_Size(index.file) / kPageSize;
    index.missingPages = filePages < index.pageCount ? static_cast<int32_t>(index.pageCount - filePages) : 0;
  }
  if (!ok) {
    Blk_Close(index.file);
    return false;
  }
  index.engine.ExactKey = true;
  index.open = true;
  return true;
}

bool Ndx_Create(Index& index, std::string_view name, char keyType, int keyLength, std::string_view expression) {
  KString fileName(name);
  fileName.append(".NDX");
  index.fileName = fileName;
  index.open = false;
  ResetPosition(index);
  Blk_Open(index.file, fileName.view(), kIndexWindow);
  if (!Blk_Rewrite(index.file, 1)) return false;
  ResetCache(index);
  index.numeric = keyType == 'D' || keyType == 'N';
  index.keyLength = index.numeric ? 8 : keyLength;
  index.groupLength = (index.keyLength + 8 + 3) / 4 * 4;
  index.maxKeys = 504 / index.groupLength;
  std::memset(index.header, 0, kPageSize);
  Put32(index.header, 1);      // root
  Put32(index.header + 4, 2);  // page count
  Put16(index.header + 12, static_cast<uint32_t>(index.keyLength));
  Put16(index.header + 14, static_cast<uint32_t>(index.maxKeys));
  Put16(index.header + 16, index.numeric ? 1 : 0);
  Put16(index.header + 18, static_cast<uint32_t>(index.groupLength));
  size_t stored = expression.size() < kExpressionBytes - 1 ? expression.size() : kExpressionBytes - 1;
  std::memcpy(index.header + kExpressionOffset, expression.data(), stored);
  ReadHeader(index);
  index.missingPages = 0;
  WriteHeader(index);
  std::memset(index.work, 0, kWorkPageSize);
  Ndx_Put(index, 1);
  index.open = true;
  return !DbErrorPending(index.engine);
}

// The header goes last. A split has written its own pages already (db/ndx_insert.cpp),
// so what is left are pages changed in place, each of them whole on its own.
void Ndx_Flush(Index& index) {
  for (NdxCacheSlot& slot : index.cache)
    if (slot.page != 0) WriteBack(index, slot, "Ndx_Get/Put");
  for (NdxCacheSlot& slot : index.cache)
    if (slot.page == 0) WriteBack(index, slot, "Ndx_Get/Put");
}

void Ndx_Close(Index& index) {
  if (index.open) Ndx_Flush(index);
  Blk_Close(index.file);
  index.open = false;
  ResetPosition(index);
}

int64_t WalkLimit(const Index& index) {
  // New pages reach the file as they are counted, so the file holds all counted pages
  // but those missing at the start.
  int64_t pages = static_cast<int64_t>(index.pageCount) - index.missingPages;
  return (pages < 1 ? 1 : pages) * (index.maxKeys + 1) + 1;
}

}  // namespace kv::db
