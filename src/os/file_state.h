// The fifteen file slots, the pending I/O error code, and the shared directory search.
//
// A slot is bound to a name by ASSIGN and offers two independent channels on it: the text
// channel (RESET, REWRITE, APPEND, PRINT #, INPUT #) and the byte channel (OPENBIN,
// PUTBYTE, @GETBYTE, ...). File errors are no messages: a failing operation leaves the
// system's error number, or 102 (no file assigned) to 105, as the pending code, which
// %IORESULT reads together with the search error value and clears.
#pragma once
#include <array>
#include <cstdint>

#include "core/kstring.h"
#include "os/text_channel.h"
#include "sys/directory_search.h"
#include "sys/random_file.h"

namespace kv {

constexpr int kFileSlots = 15;

struct FileSlot {
  KString name;  // empty until ASSIGN
  TextChannel text;
  sys::RandomFile bytes;
};

struct FileState {
  std::array<FileSlot, kFileSlots + 1> slots;  // [0] unused
  int32_t pending = 0;                         // the pending I/O error code
  int32_t searchError = 0;                     // 0 after a search step that found an entry, 18 after one that did not
  sys::DirectorySearch search;                 // @FINDFIRST$, @FINDNEXT$ and ADDFILES
};

}  // namespace kv
