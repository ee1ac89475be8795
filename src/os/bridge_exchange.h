// The exchange with the bridge program KELV16.EXE that calls 16-bit DLL functions: the
// exchange file's parameter records and result field, the bridge's command line, and the
// names of the exchange and completion files.
//
// Records, in parameter order: "%" the low 2 bytes of the integer, "&" its 4 bytes, "#"
// the area's size as 4 bytes and then its bytes; all little-endian. The 4-byte result
// field follows the last record; the bridge writes it, may change the bytes of "#"
// records in place and leaves their size fields alone.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "sys/random_file.h"

namespace kv {

struct ExchangeParameter {
  char kind = '&';           // '%', '&' or '#'
  int32_t value = 0;         // the slot's integer
  uint8_t* block = nullptr;  // '#': the area's block, null when no area has the address
  uint32_t size = 0;         // '#': the bytes of that block (0 without one)
  uint64_t position = 0;     // '#': where its record starts, set by WriteExchangeRecords
};

// True when every character is "%", "&" or "#".
bool ValidParameterDescription(std::string_view description);

// Writes the records from the start of the file; *resultPosition receives the position
// after the last one. False when a write fails.
bool WriteExchangeRecords(sys::RandomFile& file, ExchangeParameter* parameters, int count,
                          uint64_t* resultPosition);

// Reads the bytes of every "#" record back into its block (as many as its size field
// says, at most the block's size) and the result field. False when a read fails.
bool ReadExchangeResults(sys::RandomFile& file, const ExchangeParameter* parameters, int count,
                         uint64_t resultPosition, int32_t* result);

// "KELV16 " DLL "|" function "|" description "|" result type, a blank, the exchange path.
KString BridgeCommandLine(std::string_view dll, std::string_view function, std::string_view description,
                          std::string_view resultType, std::string_view exchangePath);

// The exchange file with the number: eight hexadecimal digits and ".K16", an 8.3 name.
KString ExchangeFileName(uint32_t number);
// The file whose creation tells that the bridge has completed the exchange file.
KString CompletionFileName(const KString& exchangeName);

}  // namespace kv
