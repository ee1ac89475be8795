/*
 * Runs the two command-line tools: one compiles a source text into a program file, the other turns
 * a program file back into source. Each checks its arguments first, reads its input whole into
 * memory, converts it, and writes the output last, so an earlier failure leaves an existing output
 * file as it was. Messages go to the err stream and the outcome is the returned exit code.
 */
#include "kvc/cli.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "kvc/header_format.h"
#include "kvc/program_image.h"
#include "kvc/program_reader.h"
#include "kvc/source_compiler.h"

namespace kv::tools {

namespace {

constexpr char kWriteUsage[] =
    "usage: kvcwrite [--format plain|5|6|D] [--key HEX22] [--xor HH] [--header HEX64]\n"
    "                [--append RUNTIME.EXE] -o OUT SOURCE\n";
constexpr char kReadUsage[] = "usage: kvcread [-o OUT] FILE\n";

// Binary mode keeps line ends and 0x1A bytes unchanged on Windows. An empty file is read
// successfully as an empty string.
bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush pushes buffered bytes out while the result can still be reported; the destructor
  // would lose a write error. If the file could not be opened, the stream is already in a failed
  // state and this gives false too.
  return static_cast<bool>(out.flush());
}

// The result is 2 whatever the message, so callers can return it directly; the help branches
// discard it with the comma operator and return 0. An empty problem prints the usage alone.
int Usage(std::ostream& err, const char* usage, const std::string& problem) {
  if (!problem.empty()) err << problem << "\n";
  err << usage;
  return 2;
}

}  // namespace

int RunKvcwrite(const std::vector<std::string>& args, std::ostream& err) {
  FormatOptions format;
  std::string outPath, sourcePath, runtimePath, problem;
  // The header has no step because each branch advances i itself: TakeFormatOption moves it past
  // an option and its value, and leaves it alone for a word it does not know.
  for (size_t i = 0; i < args.size();) {
    const std::string& a = args[i];
    OptionResult r = TakeFormatOption(args, &i, &format, &problem);
    if (r == OptionResult::kInvalid) return Usage(err, kWriteUsage, "kvcwrite: " + problem);
    if (r == OptionResult::kTaken) continue;
    if (a == "-h" || a == "--help") return Usage(err, kWriteUsage, ""), 0;
    if (a == "-o" || a == "--append") {
      if (i + 1 >= args.size()) return Usage(err, kWriteUsage, "kvcwrite: " + a + " needs a value");
      (a == "-o" ? outPath : runtimePath) = args[i + 1];
      i += 2;
      continue;
    }
    // A lone "-" is not treated as an option and is taken as the SOURCE path.
    if (a.size() > 1 && a[0] == '-') return Usage(err, kWriteUsage, "kvcwrite: unknown option " + a);
    if (!sourcePath.empty()) return Usage(err, kWriteUsage, "kvcwrite: one SOURCE only");
    sourcePath = a;
    ++i;
  }
  if (outPath.empty() || sourcePath.empty()) return Usage(err, kWriteUsage, "");

  std::string text;
  if (!ReadWholeFile(sourcePath, &text)) {
    err << "kvcwrite: cannot read " << sourcePath << "\n";
    return 2;
  }
  // Compilation comes before the source's own format options are parsed, so a bad option line
  // joins the other errors under its line number.
  CompiledSource compiled = CompileSource(text);
  // Options on the command line replace those of the source's "# kvcwrite" line.
  if (!format.any && compiled.formatOptionsLine != 0 &&
      !ParseFormatOptions(compiled.formatOptions, &format, &problem))
    compiled.errors.push_back({compiled.formatOptionsLine, problem});
  for (const SourceError& e : compiled.errors) err << sourcePath << ":" << e.line << ": error: " << e.message << "\n";
  // All errors have been listed by now, and nothing has been written.
  if (!compiled.errors.empty()) return 1;

  // With options in neither place, format still holds its defaults and the header is the plain
  // one.
  std::string data = BuildProgramData(BuildHeader(format), compiled.pieces);
  if (!runtimePath.empty()) {
    std::string runtime, appended;
    if (!ReadWholeFile(runtimePath, &runtime)) {
      err << "kvcwrite: cannot read " << runtimePath << "\n";
      return 2;
    }
    if (!AppendToExecutable(runtime, data, &appended, &problem)) {
      err << "kvcwrite: " << runtimePath << ": " << problem << "\n";
      return 2;
    }
    // The executable with the program appended takes the place of the bare data, so a single write
    // below serves both cases.
    data = std::move(appended);
  }
  if (!WriteWholeFile(outPath, data)) {
    err << "kvcwrite: cannot write " << outPath << "\n";
    return 2;
  }
  return 0;
}

int RunKvcread(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string outPath, filePath;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") return Usage(err, kReadUsage, ""), 0;
    // A trailing -o without a value does not match here and ends up in the unknown-option branch.
    if (a == "-o" && i + 1 < args.size()) {
      outPath = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage(err, kReadUsage, "kvcread: unknown option " + a);
    } else if (filePath.empty()) {
      filePath = a;
    } else {
      return Usage(err, kReadUsage, "kvcread: one FILE only");
    }
  }
  if (filePath.empty()) return Usage(err, kReadUsage, "");
  std::string file, text, problem;
  if (!ReadWholeFile(filePath, &file)) {
    err << "kvcread: cannot read " << filePath << "\n";
    return 2;
  }
  if (!ReadProgramSource(file, &text, &problem)) {
    err << "kvcread: " << filePath << ": " << problem << "\n";
    return 1;
  }
  if (outPath.empty()) {
    out << text;
  } else if (!WriteWholeFile(outPath, text)) {
    err << "kvcread: cannot write " << outPath << "\n";
    return 2;
  }
  return 0;
}

}  // namespace kv::tools
