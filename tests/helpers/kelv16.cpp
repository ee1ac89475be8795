// KELV16.EXE for the tests: "KELV16 DLL|FUNCTION|DESCRIPTION|RESULT PATH". It appends
// "DLL|FUNCTION|DESCRIPTION|RESULT" to bridge.txt in the working directory, then acts by
// the function name:
//   FILL  every "#" record's bytes become "K16K16...", the result field the sum of the
//         "%" and "&" values plus 1000; then the completion file PATH! is created and,
//         like a bridge that signals before it lets go of the file, closed 100 ms later.
//   QUIT  ends at once without completing the exchange.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

uint32_t Read(FILE* f, int n) {
  uint8_t b[4] = {};
  if (std::fread(b, 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) return 0;
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void Write(FILE* f, uint32_t value) {
  uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  std::fwrite(b, 1, 4, f);
}

int Fill(const std::string& description, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return 3;
  int32_t sum = 1000;
  for (char kind : description) {
    if (kind == '%') sum += static_cast<int16_t>(Read(f, 2));
    if (kind == '&') sum += static_cast<int32_t>(Read(f, 4));
    if (kind == '#') {
      const uint32_t size = Read(f, 4);
      std::fseek(f, std::ftell(f), SEEK_SET);
      for (uint32_t i = 0; i < size; ++i) std::fputc("K16"[i % 3], f);
      std::fseek(f, std::ftell(f), SEEK_SET);
    }
  }
  std::fseek(f, std::ftell(f), SEEK_SET);
  Write(f, static_cast<uint32_t>(sum));
  std::fclose(f);
  FILE* done = std::fopen((path + "!").c_str(), "wb");
  if (done) {
    Sleep(100);
    std::fclose(done);
  }
  return 0;
}

}  // namespace

int main() {
  // The command line as the runtime wrote it: the program name, the call, the path.
  std::string line = GetCommandLineA();
  size_t call = line.find(' ');
  size_t blank = line.rfind(' ');
  if (call == std::string::npos || blank == call) return 2;
  const std::string request = line.substr(call + 1, blank - call - 1), path = line.substr(blank + 1);
  if (FILE* log = std::fopen("bridge.txt", "ab")) {
    std::fprintf(log, "%s\r\n", request.c_str());
    std::fclose(log);
  }
  size_t bar1 = request.find('|'), bar2 = request.find('|', bar1 + 1), bar3 = request.find('|', bar2 + 1);
  if (bar3 == std::string::npos) return 2;
  const std::string function = request.substr(bar1 + 1, bar2 - bar1 - 1);
  const std::string description = request.substr(bar2 + 1, bar3 - bar2 - 1);
  if (function == "FILL") return Fill(description, path);
  return 0;
}
