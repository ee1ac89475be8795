// The name lists of PARAMETERS lines, read from the text once per line. Lines never
// change after loading, and the name reader's result depends on the text alone, so a
// list whose names were all accepted reads the same at every call.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "lang/names.h"

namespace kv {

struct ParameterName {
  VariableName name;
  VarKind kind = VarKind::None;  // integer, long, float or string
  int32_t position = 0;          // the name's place in the list, from 1; also its slot
};

class ParameterLists {
 public:
  void reset(int lineCount);
  // The names kept for `line`; false while the line has no list kept.
  bool find(int line, std::span<const ParameterName>& names) const;

  // Filling the list of `line`: names are added after begin(); keep() makes them the
  // line's list, a new begin() drops them.
  void begin();
  void add(const ParameterName& name) { names_.push_back(name); }
  void keep(int line);

 private:
  struct Range {
    int32_t first = 0;
    int32_t count = -1;  // -1: not kept
  };
  std::vector<Range> lines_;         // by line number
  std::vector<ParameterName> names_;  // the kept lists one after the other, then the one being filled
  int32_t filling_ = 0;               // where the list being filled starts
};

}  // namespace kv
