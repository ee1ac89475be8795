// The table engine: opening, moving, reading and writing records and fields, key
// expressions, indexes, packing and creating tables. Every failure is recorded as the
// pending dB error of the table's engine (see db_engine.h); nothing is shown.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "db/table.h"

namespace kv::db {

// Reads the structure of the table file `fileName` (".DBF" added without extension);
// the files stay closed (state 0).
void Dbf_Open(Table& table, std::string_view fileName);
// Opens the data and memo files (state 0 only); blanks the record buffer.
void Dbf_Activate(Table& table);
// Moves to a record number >= 1 or to kNext, kPrevious, kFirst, kLast (key order with an
// index) and reads it. Returns whether a record was read.
bool Dbf_Go(Table& table, int32_t target);
// Like Dbf_Go, but only moves the record number; the buffer is not read.
void Dbf_Position(Table& table, int32_t target);
// Writes the record buffer as record `number`; 0 or a number above the count appends.
void Dbf_Write(Table& table, int32_t number);
void Dbf_Append(Table& table);
void Dbf_Blank(Table& table);
void Dbf_Delete(Table& table);
void Dbf_Recall(Table& table);
// Rewrites the header when modified, closes the files and detaches the indexes.
void Dbf_Close(Table& table);
// Removes deleted records, rebuilds the memo file, detaches all indexes.
void Dbf_Pack(Table& table);
// Creates an empty table (and memo file) from a structure description file.
bool Dbf_Create(DbEngine& engine, std::string_view tableName, std::string_view descriptionName);

// Fields, by name (upper case, trailing blanks ignored) or number (from 1).
int FindField(const Table& table, std::string_view name);
KString FieldGet(Table& table, std::string_view name);
KString FieldGetN(Table& table, int number);
void FieldPut(Table& table, std::string_view name, std::string_view text);
void FieldPutN(Table& table, int number, std::string_view text);
double NumberGetN(Table& table, int number);
void NumberPutN(Table& table, int number, double value);

// The key text of the record buffer for a key expression (fields and "literals" joined by +).
KString KeyEval(Table& table, std::string_view expression);
// The same over any record image, without recording errors; false for a part that is
// neither a field nor a literal.
bool EvalKeyQuiet(const Table& table, std::string_view expression, const uint8_t* record, KString* key);

// Detaches the present indexes and attaches the listed ones (names without extension,
// separated by blanks or commas); the first becomes the master index.
void Dbf_UseIndexes(Table& table, std::string_view names);
void Dbf_DetachIndexes(Table& table);
// Creates an index for the key expression, fills it and attaches it as the only index.
void Dbf_MakeIndex(Table& table, std::string_view indexName, std::string_view expression);
// Records the index error for an index that does not hold a record of the table or cannot
// be read (unless an error is pending already): the operation then moves, writes and
// deletes nothing.
void Dbf_IndexDamaged(Table& table);
// Searches the master index; on success reads the record found.
bool Dbf_Seek(Table& table, std::string_view searchText);

}  // namespace kv::db
