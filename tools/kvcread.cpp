// kvcread: program file → the source text that kvcwrite turns back into the same file.
#include <iostream>

#include "kvc/cli.h"

int main(int argc, char** argv) {
  return kv::tools::RunKvcread(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
