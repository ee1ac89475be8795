// The evaluator on arbitrary argument texts, with and without the operator mark, in every
// mode and with every kind of delimiter, and the assignment statements on arbitrary
// argument texts: they must evaluate or report, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/name_reader.h"
#include "lang/variables.h"
#include "fuzz_outside.h"
#include "program_lines.h"

namespace {

using namespace kv;

using fuzz::Statement;

uint8_t areaBytes[16];

// Variables of every kind, arrays, a DIM array and user functions on lines 2-5:
// a plain one, one calling itself, one without the mark, and a DLL function.
std::unique_ptr<Runtime> MakeRuntime() {
  auto rt = std::make_unique<Runtime>();
  fuzz::LeaveOutOdbc(*rt);
  fuzz::KeepInside(*rt);
  fuzz::AddUserFunctions(*rt);
  Statement(*rt, Cmd::kDECLARE, "A%,B&,C!,D$,E#,F#,X%[3],Y$[2,2],Z![1]");
  Statement(*rt, Cmd::kDIM_I, "10");
  VariableName f;
  f.assign("F#");
  rt->variables.areas.value(rt->variables.areas.find(f)) = {areaBytes, sizeof areaBytes - 1};
  return rt;
}

const int kModes[] = {kAnyType, kString, kNumeric, kRawString, 3, -1};
const char kDelimiters[] = {',', ')', ' ', 'p', ':', '=', '-', ';', '|', '>'};

// Evaluations change no declarations, so one runtime serves them all once the registers,
// slots and error state are reset; declaring inputs get a fresh one.
Runtime& RuntimeFor(bool declares, std::unique_ptr<Runtime>& fresh) {
  static std::unique_ptr<Runtime> shared = MakeRuntime();
  if (declares) {
    fresh = MakeRuntime();
    return *fresh;
  }
  shared->result = Results{};
  shared->parameters = Parameters{};
  shared->errors = ErrorState{};
  return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t flags = data[2];
  const int action = (flags >> 3) & 7;
  std::unique_ptr<Runtime> fresh;
  Runtime* rt = &RuntimeFor(action == 1 || action == 3, fresh);
  const int mode = kModes[data[0] % std::size(kModes)];
  const char delimiter = data[1] < 0xF0 ? kDelimiters[data[1] % std::size(kDelimiters)] : static_cast<char>(data[1]);
  rt->errors.mode = flags & 2 ? -1 : 1;
  rt->interp.operatorMark = flags & 1;
  rt->interp.token = static_cast<uint8_t>(flags & 4 ? Cmd::kDECLARE : Cmd::kEXPRESSION);
  rt->interp.args.assign(reinterpret_cast<const char*>(data + 3), size - 3);
  try {
    switch (action) {
      case 0:
        // A list is read to its end, as PRINT and LET read theirs.
        for (int items = 0; items < 300; ++items) {
          Evaluate(*rt, delimiter, mode);
          if (delimiter != 'p' || rt->result.endOfList) break;
        }
        break;
      case 1:
        rt->commands[static_cast<uint8_t>(Cmd::kDECLARE)](*rt);
        break;
      case 2:
        SkipArgument(*rt, delimiter);
        if (!rt->interp.args.empty()) Evaluate(*rt, delimiter, mode);
        break;
      case 3: {
        NameItem item;
        do ReadName(*rt, item); while (!item.last);
        break;
      }
      default: {
        // Statements that store: they change values, never declarations.
        static constexpr Cmd kStatements[] = {Cmd::kLET, Cmd::kINCBY, Cmd::kCLEAR, Cmd::kDEC};
        rt->commands[static_cast<uint8_t>(kStatements[action - 4])](*rt);
        break;
      }
    }
  } catch (const RunEnd&) {
  }
  if (rt->evaluator.depth != 0) __builtin_trap();
  return 0;
}
