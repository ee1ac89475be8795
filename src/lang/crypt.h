// The scrambling key of SETKEY and @CRYPT$. The key is empty at program start; SETKEY
// makes it exactly 255 characters long, and only such a key scrambles.
#pragma once
#include "core/kstring.h"

namespace kv {

struct CryptKey {
  KString key;
};

// SETKEY: empties the key; a non-empty text then fills it: each character c becomes
// (c mod 4) * 64 and the text is repeated until the key has 255 characters.
void SetCryptKey(CryptKey& k, const KString& text);

// @CRYPT$: character i (from 1) keeps its low six bits and takes as its top two bits those
// of itself XOR key character 256 - i. Applying it twice gives the text back.
KString Crypt(const CryptKey& k, const KString& s);

}  // namespace kv
