// kvcread on arbitrary files: it must never crash, and whatever it shows must write back
// into the same program data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kvc/header_format.h"
#include "kvc/program_image.h"
#include "kvc/program_reader.h"
#include "kvc/source_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::tools;
  std::string file(reinterpret_cast<const char*>(data), size), text, error;
  ProgramFileParts parts;
  if (!SplitProgramFile(file, &parts, &error) || !ReadProgramSource(file, &text, &error)) return 0;
  CompiledSource source = CompileSource(text);
  FormatOptions format;
  if (!source.errors.empty() || !ParseFormatOptions(source.formatOptions, &format, &error)) __builtin_trap();
  if (BuildProgramData(BuildHeader(format), source.pieces) != file.substr(parts.headerOffset)) __builtin_trap();
  return 0;
}
