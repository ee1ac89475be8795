// Inside the index engine: entries of a page image, and the steps the search, insertion
// and removal files share.
#pragma once
#include <cstdint>

#include "db/bytes.h"
#include "db/ndx.h"

namespace kv::db {

inline uint8_t* EntryAt(const Index& index, uint8_t* page, int i) { return page + 4 + (i - 1) * index.groupLength; }
inline int32_t ChildOf(const uint8_t* entry) { return Get32(entry); }
inline int32_t RecordOf(const uint8_t* entry) { return Get32(entry + 4); }
inline const uint8_t* KeyOf(const uint8_t* entry) { return entry + 8; }

// Engine error 100 for a page that cannot be what it claims.
void NdxDamaged(Index& index);
// Fetches a node page into the work page and checks that its entries fit in the page.
// False (error recorded) for a damaged page or a page number that cannot be a node.
bool LoadNode(Index& index, int32_t page, int32_t* keys, bool* interior);
// Builds the path from the root to the leaf where `key` belongs: at every page the first
// entry whose key is not less than the key (`after`: greater than the key). False on a
// damaged tree (no position then).
bool DescendTo(Index& index, const SearchKey& key, bool after);
// Moves the position one entry forward (+1) or back (-1); see Ndx_Skip.
int32_t StepEntry(Index& index, int direction);
// Makes the entry the current one.
void SetCurrent(Index& index, const uint8_t* entry);
bool CurrentKeyEquals(const Index& index, const SearchKey& key);
// Writes the header fields into page 0 and stores it.
void WriteHeader(Index& index);
// WriteHeader and Ndx_Put whose page goes to the file at once.
void WriteHeaderThrough(Index& index);
void Ndx_PutThrough(Index& index, int32_t page);
// An upper bound of the entries a sound tree of this file can hold, for walks.
int64_t WalkLimit(const Index& index);

}  // namespace kv::db
