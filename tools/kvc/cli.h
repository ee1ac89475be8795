// The two command lines, callable from tests.
//   kvcwrite [--format plain|5|6|D] [--key HEX22] [--xor HH] [--header HEX64]
//            [--append RUNTIME.EXE] -o OUT SOURCE
//   kvcread [-o OUT] FILE
// Exit codes: 0 done, 1 errors in the source (kvcwrite) or no program file (kvcread),
// 2 wrong arguments or a file that cannot be read or written.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace kv::tools {

int RunKvcwrite(const std::vector<std::string>& args, std::ostream& err);
int RunKvcread(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kv::tools
