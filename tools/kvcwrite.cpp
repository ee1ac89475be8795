// kvcwrite: readable source text → program file (see kvc/line_compiler.h and README.md).
#include <iostream>

#include "kvc/cli.h"

int main(int argc, char** argv) {
  return kv::tools::RunKvcwrite(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
