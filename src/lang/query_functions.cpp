// The handlers of the small query functions: the input state the window code records
// (lang/input_queries), the runtime's command line and the drives.
#include "core/host.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/command_line.h"
#include "lang/drives.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "lang/input_queries.h"

namespace kv {

namespace {

void KeyInFunction(Runtime& rt) { ReturnNumber(rt, KeyIn(TextArgument(rt, ')', kString), rt.events.waitKey)); }

// "x1, y1 - x2, y2": the second argument ends at "-", so it holds no minus sign at depth 0.
struct Corners {
  int32_t x1, y1, x2, y2;
};

Corners CornerArguments(Runtime& rt) {
  Corners c{};
  c.x1 = IntegerArgument(rt, ',');
  c.y1 = IntegerArgument(rt, '-');
  c.x2 = IntegerArgument(rt, ',');
  c.y2 = IntegerArgument(rt, ')');
  return c;
}

void MouseInFunction(Runtime& rt) {
  const Corners c = CornerArguments(rt);
  ReturnNumber(rt, MouseIn(c.x1, c.y1, c.x2, c.y2, rt.events.mouseX, rt.events.mouseY));
}

// Rows and columns: r1, c1 - r2, c2.
void MouseInTextFunction(Runtime& rt) {
  const Corners c = CornerArguments(rt);
  ReturnNumber(rt, MouseInText(c.x1, c.y1, c.x2, c.y2, rt.events.mouseX, rt.events.mouseY));
}

void IsMenuItemFunction(Runtime& rt) { ReturnNumber(rt, IsMenuItem(rt.events.menuValue, IntegerArgument(rt, ')'))); }
void IsKeyFunction(Runtime& rt) { ReturnNumber(rt, IsKey(rt.events.lastVirtualKey, IntegerArgument(rt, ')'))); }

void ParameterFunction(Runtime& rt) {
  const int32_t n = IntegerArgument(rt, ')');
  ReturnChecked(rt, ParameterText(rt.arguments, HostModulePath(rt), n));
}

void DiskFreeFunction(Runtime& rt) { ReturnNumber(rt, DiskFree(TextArgument(rt, ')', kString))); }
void DiskSizeFunction(Runtime& rt) { ReturnNumber(rt, DiskSize(TextArgument(rt, ')', kString))); }
void GetDirFunction(Runtime& rt) { ReturnText(rt, DriveCurrentDirectory(TextArgument(rt, ')', kString)).view()); }

const FunctionEntry kQueryFunctions[] = {
    {Code(Fn::kKEYIN), KeyInFunction},
    {Code(Fn::kMOUSEIN), MouseInFunction},
    {Code(Fn::kMOUSEINTEXT), MouseInTextFunction},
    {Code(Fn::kISMENUITEM), IsMenuItemFunction},
    {Code(Fn::kISKEY), IsKeyFunction},
    {Code(Fn::kPAR_S), ParameterFunction},
    {Code(Fn::kDISKFREE), DiskFreeFunction},
    {Code(Fn::kDISKSIZE), DiskSizeFunction},
    {Code(Fn::kGETDIR_S), GetDirFunction},
};

}  // namespace

void RegisterQueryFunctions(FunctionTable& table) { table.add(kQueryFunctions); }

}  // namespace kv
