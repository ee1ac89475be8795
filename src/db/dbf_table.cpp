// Opening, activating and closing tables.
#include <climits>
#include <cstdio>
#include <cstring>

#include "db/dbf.h"
#include "db/names.h"

namespace kv::db {

namespace {

constexpr int kNotDbase = 157;

void NotDbase(Table& t) { dB_Error(t.engine, kNotDbase, "Keine dBase III-Datei"); }

void FormatDate(Table& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%02u", t.header[3], t.header[2], (t.header[1] + 1900u) % 100u);
  t.dateText = text;
}

// The records the data file holds, a last partial record counted (a single byte after
// the last whole record is the end mark).
int64_t RecordsInFile(Table& t) {
  int64_t bytes = Blk_Size(t.data) - t.headerLength;
  if (bytes <= 0) return 0;
  return bytes / t.recordLength + (bytes % t.recordLength > 1 ? 1 : 0);
}

// The whole records beyond the header's count that the file holds: what a program stopped
// between writing a record and counting it (or another program) left. Each starts with a
// deletion byte; the end mark, zero bytes or a record cut short end them.
int32_t UncountedRecords(Table& t) {
  const int64_t fileBytes = Blk_Size(t.data);
  int32_t extra = 0;
  for (int64_t at = t.headerLength + static_cast<int64_t>(t.recordCount) * t.recordLength;
       at + t.recordLength <= fileBytes && t.recordCount + extra < INT32_MAX; at += t.recordLength, ++extra) {
    uint8_t deletion = 0;
    if (Blk_Read(t.data, at, &deletion, 1) < 1 || (deletion != ' ' && deletion != '*')) break;
  }
  return extra;
}

// The descriptors end where the header length says: the byte 0x0D right after the last
// one, and at most one zero byte between it and the first record. Any other length would
// read every record from a wrong place and write records over others.
bool HeaderLengthFits(Table& t) {
  const int64_t terminator = 32 + static_cast<int64_t>(t.fieldCount) * kDescriptorSize;
  uint8_t tail[2] = {};
  const int pad = static_cast<int>(t.headerLength - terminator - 1);
  if (pad < 0 || pad > 1) return false;
  if (Blk_Read(t.data, terminator, tail, 1 + pad) < 1 + pad) return false;
  return tail[0] == 0x0D && (pad == 0 || tail[1] == 0x00);
}

// Header and descriptors as read from the file; false when they cannot describe a table
// (a file too short for its header or its records, fields reaching beyond the record).
bool ReadStructure(Table& t) {
  if (Blk_Read(t.data, 0, t.header, 32) < 32) return false;
  if (t.header[0] != 0x03 && t.header[0] != 0x83) return false;
  t.hasMemo = t.header[0] == 0x83;
  FormatDate(t);
  t.recordCount = Get32(t.header + 4);
  t.headerLength = Get16(t.header + 8);
  t.recordLength = Get16(t.header + 10);
  if (t.recordCount < 0 || t.headerLength < 33 || t.recordLength < 1) return false;
  // A count far beyond the file would make every append write there, leaving a gap of
  // phantom records: such a header is damaged.
  if (t.recordCount > RecordsInFile(t)) return false;
  t.fieldCount = (t.headerLength - 33) / kDescriptorSize;
  const int32_t area = t.headerLength - 33;
  t.descriptors.assign(static_cast<size_t>(area), 0);
  if (area > 0 && Blk_Read(t.data, 32, t.descriptors.data(), area) < t.fieldCount * kDescriptorSize)
    return false;
  if (!HeaderLengthFits(t)) return false;
  // A count below the whole records in the file: those records are taken as counted, so
  // that an append does not overwrite them and a pack does not cut them away.
  t.countedInHeader = t.recordCount;
  t.recordCount += UncountedRecords(t);
  t.names.assign(static_cast<size_t>(t.fieldCount), KString());
  int32_t offset = 1;
  for (int n = 1; n <= t.fieldCount; ++n) {
    uint8_t* d = t.descriptors.data() + (n - 1) * kDescriptorSize;
    Put32(d + 12, offset);
    offset += d[16];
    if (offset > t.recordLength) return false;
    const char* name = reinterpret_cast<const char*>(d);
    const void* nul = std::memchr(name, 0, 11);
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - name) : 11;
    t.names[static_cast<size_t>(n - 1)].assign(TrimRight(std::string_view(name, length)));
  }
  return true;
}

}  // namespace

Table::~Table() {
  Dbf_Close(*this);
  Dbf_DetachIndexes(*this);
}

void Dbf_Open(Table& t, std::string_view fileName) {
  t.fileName.assign(fileName);
  if (!HasExtension(fileName)) t.fileName.append(".DBF");
  t.memoName = WithExtension(t.fileName.view(), ".DBT");
  t.state = kClosed;
  t.structureRead = false;
  t.currentRecord = 0;
  t.atEnd = false;
  t.recordCount = t.fieldCount = 0;
  Blk_Open(t.data, t.fileName.view(), kHeaderWindow);
  if (!Blk_Reset(t.data, 1)) return;
  bool sound = ReadStructure(t);
  Blk_Close(t.data);
  if (!sound) {
    t.recordCount = t.fieldCount = 0;
    t.hasMemo = false;
    NotDbase(t);
    return;
  }
  t.record.assign(static_cast<size_t>(t.recordLength), ' ');
  t.record.reserve(static_cast<size_t>(t.recordLength) + 1);  // room for the end mark of an append
  t.scratch.assign(static_cast<size_t>(t.recordLength), ' ');
  if (t.hasMemo) Blk_Open(t.memo, t.memoName.view(), kMemoWindow);
  t.structureRead = true;
}

void Dbf_Activate(Table& t) {
  if (t.state != kClosed || !t.structureRead) return;
  Blk_Open(t.data, t.fileName.view(), kDataWindow);
  Blk_Reset(t.data, 1);
  if (t.hasMemo) {
    Blk_Open(t.memo, t.memoName.view(), kMemoWindow);
    Blk_Reset(t.memo, kMemoBlock);
  }
  t.state = kOpen;
  t.currentRecord = 0;
  Dbf_Blank(t);
}

void Dbf_Close(Table& t) {
  if (t.state == kClosed) return;
  if (t.state == kModified) {
    sys::CivilDate today = t.engine.today();
    t.header[1] = static_cast<uint8_t>(today.year - 1900);
    t.header[2] = static_cast<uint8_t>(today.month);
    t.header[3] = static_cast<uint8_t>(today.day);
    Put32(t.header + 4, t.recordCount);
    Blk_Write(t.data, 0, t.header, 8);
    const uint8_t end = 0x1A;
    Blk_Write(t.data, t.headerLength + static_cast<int64_t>(t.recordCount) * t.recordLength, &end, 1);
    FormatDate(t);
  }
  Blk_Close(t.data);
  if (t.hasMemo) Blk_Close(t.memo);
  Dbf_DetachIndexes(t);
  t.state = kClosed;
}

}  // namespace kv::db
