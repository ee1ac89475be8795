// The open mode byte set by FILEMODE (2 at program start): how OPENBIN and @FILESIZE open
// an existing file. Bits 0-1 give the access (0 read, 1 write, 2 and 3 both), bits 4-6
// what others may do meanwhile (0x00 and 0x40 read and write, 0x10 nothing, 0x20 read,
// 0x30 write). The values 0x50 to 0x70 are not supported: they share like 0x00, so that
// an unsupported mode never keeps a file from opening.
#pragma once
#include <cstdint>

#include "sys/random_file.h"

namespace kv {

inline sys::Access AccessOfMode(int32_t mode) {
  switch (mode & 0x03) {
    case 0: return sys::Access::Read;
    case 1: return sys::Access::Write;
    default: return sys::Access::ReadWrite;
  }
}

inline sys::Share ShareOfMode(int32_t mode) {
  switch (mode & 0x70) {
    case 0x10: return sys::Share::None;
    case 0x20: return sys::Share::Read;
    case 0x30: return sys::Share::Write;
    default: return sys::Share::ReadWrite;
  }
}

}  // namespace kv
