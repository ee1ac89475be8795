/*
 * Writes call parameters into an exchange file, reads the results back, and builds the command
 * line and file names for the bridge. Writing notes where each record starts and where the result
 * field belongs; reading needs those positions, so the same parameter array must serve both steps.
 */
#include "os/bridge_exchange.h"

namespace kv {

namespace {

void PutLittleEndian(uint32_t value, uint8_t (&bytes)[4]) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LittleEndian(const uint8_t (&bytes)[4]) {
  // The top byte is widened to unsigned first: as an int, a byte of 0x80 or more shifted by 24
  // would reach the sign bit.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool WriteAll(sys::RandomFile& file, const void* bytes, size_t n) {
  // Zero bytes succeed without touching the file, which covers a "#" parameter without an area,
  // whose block is null. A short transfer counts as failure.
  return n == 0 || file.write(bytes, n) == static_cast<int64_t>(n);
}

bool ReadAll(sys::RandomFile& file, void* bytes, size_t n) {
  return n == 0 || file.read(bytes, n) == static_cast<int64_t>(n);
}

}  // namespace

bool ValidParameterDescription(std::string_view description) {
  // An empty description passes, as a call without parameters needs.
  return description.find_first_not_of("%&#") == std::string_view::npos;
}

bool WriteExchangeRecords(sys::RandomFile& file, ExchangeParameter* parameters, int count,
                          uint64_t* resultPosition) {
  if (!file.seek(0)) return false;
  for (int i = 0; i < count; ++i) {
    ExchangeParameter& p = parameters[i];
    p.position = file.position();
    uint8_t field[4];
    PutLittleEndian(p.kind == '#' ? p.size : static_cast<uint32_t>(p.value), field);
    // Little-endian order puts the low half first, so two bytes suffice for "%": 0x12345 is stored
    // as 45 23.
    if (!WriteAll(file, field, p.kind == '%' ? 2 : 4)) return false;
    if (p.kind == '#' && !WriteAll(file, p.block, p.size)) return false;
  }
  *resultPosition = file.position();
  return true;
}

// On failure *result is untouched, but areas read before it keep their new bytes.
bool ReadExchangeResults(sys::RandomFile& file, const ExchangeParameter* parameters, int count,
                         uint64_t resultPosition, int32_t* result) {
  uint8_t field[4];
  for (int i = 0; i < count; ++i) {
    const ExchangeParameter& p = parameters[i];
    if (p.kind != '#') continue;
    if (!file.seek(p.position) || !ReadAll(file, field, 4)) return false;
    const uint32_t size = LittleEndian(field);
    // The smaller size wins: a field of 4 for a 10-byte block replaces only its first 4 bytes.
    if (!ReadAll(file, p.block, size < p.size ? size : p.size)) return false;
  }
  if (!file.seek(resultPosition) || !ReadAll(file, field, 4)) return false;
  *result = static_cast<int32_t>(LittleEndian(field));
  return true;
}

KString BridgeCommandLine(std::string_view dll, std::string_view function, std::string_view description,
                          std::string_view resultType, std::string_view exchangePath) {
  KString line("KELV16 ");
  line.append(dll).append('|').append(function).append('|').append(description).append('|');
  line.append(resultType).append(' ').append(exchangePath);
  return line;
}

KString ExchangeFileName(uint32_t number) {
  char name[] = "00000000.K16";
  // Digits are filled from the right, four bits at a time: 0x1A2B gives "00001A2B.K16".
  for (int i = 7; i >= 0; --i, number >>= 4) name[i] = "0123456789ABCDEF"[number & 15];
  return KString(name);
}

KString CompletionFileName(const KString& exchangeName) {
  KString name = exchangeName;
  name.append('!');
  return name;
}

}  // namespace kv
