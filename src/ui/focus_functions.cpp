// Activating, showing, focusing and destroying windows by handle. A handle that is no
// window gets the system's answer and no report.
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/focus.h"
#include "ui/window_operands.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kLargestShowMode = 9;

// Windows handles have only 32 significant bits, so the narrowing loses nothing; a null window is
// returned as 0.
void ReturnWindow(Runtime& rt, HWND window) { ReturnInteger(rt, static_cast<int32_t>(HandleOf(window))); }

void ActiveWindowFunction(Runtime& rt) { ReturnWindow(rt, GetActiveWindow()); }
void ActivateFunction(Runtime& rt) { ReturnWindow(rt, SetActiveWindow(ReadWindow(rt, ')'))); }

void ShowWindowFunction(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  int mode = ReadNumber(rt, ')');
  // A mode outside 0 to 9 hides the window: both -1 and 10 become SW_HIDE.
  if (mode < 0 || mode > kLargestShowMode) mode = SW_HIDE;
  // ShowWindow tells whether the window was visible before the call, so 0 does not mean failure.
  ReturnInteger(rt, ShowWindow(window, mode) ? 1 : 0);
}

// Gives the window that had the focus before, not the one that receives it; 0 when there was none.
void SetFocusFunction(Runtime& rt) { ReturnWindow(rt, SetFocus(ReadWindow(rt, ')'))); }

// Compares with the signed report: with the focus on 500 and helpPressed set, -500 gives 1 and 500
// gives 0.
void HasFocusFunction(Runtime& rt) {
  const int32_t window = ReadNumber(rt, ')');
  ReturnInteger(rt, FocusAsReported(rt) == window ? 1 : 0);
}

void DestroyWindowFunction(Runtime& rt) { ReturnInteger(rt, DestroyWindow(ReadWindow(rt, ')')) ? 1 : 0); }

const FunctionEntry kFocusFunctions[] = {
    {Code(Fn::kACTIVEWINDOW), ActiveWindowFunction}, {Code(Fn::kACTIVATE), ActivateFunction},
    {Code(Fn::kSHOWWINDOW), ShowWindowFunction},     {Code(Fn::kSETFOCUS), SetFocusFunction},
    {Code(Fn::kHASFOCUS), HasFocusFunction},         {Code(Fn::kDESTROYWINDOW), DestroyWindowFunction},
};

}  // namespace

int32_t FocusAsReported(const Runtime& rt) {
  const int32_t focus = static_cast<int32_t>(HandleOf(GetFocus()));
  return rt.events.helpPressed ? -focus : focus;
}

void RegisterFocusValues(ValueTables& tables) { tables.functions.add(kFocusFunctions); }

}  // namespace kv
