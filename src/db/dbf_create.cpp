// Creating an empty table from a structure description file: one line per field,
// "name;type;length;decimals".
#include <cstring>
#include <string>
#include <vector>

#include "db/dbf.h"
#include "db/names.h"
#include "sys/file.h"

namespace kv::db {

namespace {

constexpr int kMaxLine = 255;
// Limits of the table layout: header and record lengths stay within 16-bit signed values.
constexpr int kMaxFields = 1022;
constexpr int kMaxRecordLength = 32767;

// One parsed description line; ParseField sets all four members before it returns true.
struct FieldDefinition {
  KString name;
  char type;
  int length;
  int decimals;
};

// Reads the lines of a text file (cut to 255 characters; CR LF or LF; a 0x1A ends the
// text as in DOS text files). False when it cannot be opened.
bool ReadLines(const std::string& path, std::vector<KString>* lines) {
  sys::FileSource file;
  if (!file.open(path)) return false;
  KString line;
  bool lineOpen = false, ended = false;
  char chunk[4096];
  size_t got;
  while (!ended && (got = file.read(chunk, sizeof chunk)) > 0) {
    for (size_t i = 0; i < got && !ended; ++i) {
      char c = chunk[i];
      // The marker stops both loops, but text before it on the same line is still kept by the
      // lineOpen step after them.
      if (c == 0x1A) {
        ended = true;
      } else if (c == '\n') {
        if (!line.empty() && line[line.size() - 1] == '\r') line.truncate(line.size() - 1);
        lines->push_back(line);
        line.clear();
        lineOpen = false;
      } else {
        // Characters past the limit are dropped, yet reading continues to the line end, so the
        // excess does not become a line of its own.
        if (line.size() < kMaxLine) line.append(c);
        lineOpen = true;
      }
    }
  }
  // Keeps a last line that has no line feed; after a final line feed lineOpen is false and no
  // extra empty line is added.
  if (lineOpen) {
    if (!line.empty() && line[line.size() - 1] == '\r') line.truncate(line.size() - 1);
    lines->push_back(line);
  }
  return true;
}

bool ParseCount(std::string_view text, int low, int high, int* value) {
  // Nine digits at most, so the value cannot overflow an int. Signs and blanks are rejected by the
  // digit test.
  if (text.empty() || text.size() > 9) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return v >= low && v <= high;
}

// The next ';'-separated part of the line, trimmed; *ended tells whether a ';' ended it.
std::string_view NextPart(std::string_view* rest, bool* ended = nullptr) {
  size_t semicolon = rest->find(';');
  bool found = semicolon != std::string_view::npos;
  if (ended) *ended = found;
  std::string_view part = rest->substr(0, semicolon);
  // Once the line is used up, further calls return empty parts, so missing trailing parts need no
  // special case.
  rest->remove_prefix(found ? semicolon + 1 : rest->size());
  return Trim(part);
}

// Parses one line and checks it against the fields before it. "AGE;N;5;2" gives a numeric field of
// length 5 with 2 decimals.
bool ParseField(DbEngine& engine, std::string_view line, const std::vector<FieldDefinition>& before, int recordLength,
                FieldDefinition* f) {
  std::string_view rest = line;
  f->name = FieldKey(NextPart(&rest));
  // Cut before the duplicate check, so names that agree in their first 10 characters count as
  // repeated.
  f->name.truncate(10);
  std::string_view type = NextPart(&rest);
  // The length part ends at the third ';'; without it the length is empty.
  bool lengthEnded;
  std::string_view length = NextPart(&rest, &lengthEnded);
  if (!lengthEnded) length = {};
  std::string_view decimals = NextPart(&rest);
  f->type = type.empty() ? 'C' : AnsiUpper(type[0]);
  // The zero test is needed because strchr also finds the terminating zero of its string. Unknown
  // types become C.
  if (f->type == 0 || !std::strchr("CDLMN", f->type)) f->type = 'C';
  for (const FieldDefinition& other : before) {
    if (other.name == f->name) {
      dB_Error(engine, 801, f->name.view());
      return false;
    }
  }
  f->decimals = 0;
  // D, L and M have fixed lengths, so whatever the description gives for them is ignored.
  switch (f->type) {
    case 'D': f->length = 8; break;
    case 'L': f->length = 1; break;
    case 'M': f->length = 10; break;
    default:
      // The limit of 255 lets the length fit the single descriptor byte it is stored in.
      if (!ParseCount(length, 1, 255, &f->length)) {
        dB_Error(engine, 802, length);
        return false;
      }
      // Only N fields read the decimals, and an empty part fails here; for the other types they
      // stay 0.
      if (f->type == 'N' && !ParseCount(decimals, 0, f->length, &f->decimals)) {
        dB_Error(engine, 803, decimals);
        return false;
      }
  }
  // A field that no longer fits the table layout counts as a bad length.
  if (static_cast<int>(before.size()) >= kMaxFields || recordLength + f->length > kMaxRecordLength) {
    // For example, a record length of 32700 plus a field of 100 exceeds 32767.
    dB_Error(engine, 802, length);
    return false;
  }
  return true;
}

bool WriteFile(DbEngine& engine, std::string_view name, const std::vector<uint8_t>& bytes) {
  BlockFile file(engine);
  Blk_Open(file, name, kDataWindow);
  // The && keeps the write from running on a file that did not open; Blk_Close runs either way.
  bool ok = Blk_Rewrite(file, 1) &&
            Blk_Write(file, 0, bytes.data(), static_cast<int32_t>(bytes.size())) == static_cast<int32_t>(bytes.size());
  Blk_Close(file);
  return ok;
}

}  // namespace

bool Dbf_Create(DbEngine& engine, std::string_view tableName, std::string_view descriptionName) {
  std::vector<KString> lines;
  if (!ReadLines(std::string(descriptionName), &lines)) {
    dB_Error(engine, 800, descriptionName);
    return false;
  }
  std::vector<FieldDefinition> fields;
  // Starts at 1 for the deletion flag that precedes the fields in every dBase record.
  int recordLength = 1;
  bool memo = false;
  for (const KString& line : lines) {
    FieldDefinition f;
    // All lines are parsed before any file is created, so a bad description leaves an existing
    // table of that name untouched.
    if (!ParseField(engine, line.view(), fields, recordLength, &f)) return false;
    recordLength += f.length;
    memo = memo || f.type == 'M';
    fields.push_back(f);
  }

  KString dataName(tableName), memoName(tableName);
  if (HasExtension(tableName)) {
    // A table name with its own extension is kept as given; only the memo file's extension is
    // fixed.
    memoName = WithExtension(tableName, ".DBT");
  } else {
    dataName.append(".DBF");
    memoName.append(".DBT");
  }
  const int count = static_cast<int>(fields.size());
  // The fixed part of 32 bytes, 32 per field and the terminator byte: 2 fields give 97.
  const int headerLength = 32 * count + 33;
  // One byte more than the header, for the end-of-file mark that follows it while there are no
  // records.
  std::vector<uint8_t> data(static_cast<size_t>(headerLength) + 1, 0);
  sys::CivilDate today = engine.today();
  data[0] = memo ? 0x83 : 0x03;
  data[1] = static_cast<uint8_t>(today.year - 1900);
  data[2] = static_cast<uint8_t>(today.month);
  data[3] = static_cast<uint8_t>(today.day);
  Put16(&data[8], static_cast<uint32_t>(headerLength));
  Put16(&data[10], static_cast<uint32_t>(recordLength));
  uint8_t* d = &data[32];
  for (const FieldDefinition& f : fields) {
    // Names have at most 10 characters, so the zero-filled 11-byte slot keeps a terminating zero.
    std::memcpy(d, f.name.data(), static_cast<size_t>(f.name.size()));
    d[11] = static_cast<uint8_t>(f.type);
    d[16] = static_cast<uint8_t>(f.length);
    d[17] = static_cast<uint8_t>(f.decimals);
    d += kDescriptorSize;
  }
  data[static_cast<size_t>(headerLength) - 1] = 0x0D;
  data[static_cast<size_t>(headerLength)] = 0x1A;
  if (!WriteFile(engine, dataName.view(), data)) return false;
  if (memo) {
    std::vector<uint8_t> block0(kMemoBlock + 1, 0);
    // The next free memo block, stored low byte first: block 0 is this header, so texts start at
    // block 1.
    block0[0] = 1;
    block0[kMemoBlock] = 0x1A;
    if (!WriteFile(engine, memoName.view(), block0)) return false;
  }
  // An error that was already pending on entry also makes the result false.
  return !DbErrorPending(engine);
}

}  // namespace kv::db
