// DDE conversations with another application, the runtime being the client: DDECONNECT
// opens one by broadcasting the initiate message, DDEEXECUTE sends a command string to the
// partner window and waits for its acknowledgement, DDETERMINATE ends the conversation;
// %PARTNER is the partner window. The raw DDE messages are used, with the main window as
// the sender.
#include <dde.h>

#include "core/commands.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/dde.h"
#include "ui/model/events.h"
#include "ui/model/value_handlers.h"
#include "ui/win32_ui.h"

namespace kv {

namespace {

// A window that does not answer the initiate broadcast within this time is passed over,
// so that one hung window cannot hold the runtime.
constexpr UINT kInitiateTimeoutMs = 1000;
// A server that never acknowledges an execute request is given up after this time.
constexpr DWORD kAcknowledgeTimeoutMs = 10000;

WPARAM Sender(const Runtime& rt) { return reinterpret_cast<WPARAM>(MainWindow(rt)); }

// DDECONNECT application, topic: every top-level window is asked; a server that accepts
// answers with WM_DDE_ACK, which makes it the partner window (the main window procedure).
// The main window is created first: it is the sender.
void DdeConnectStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString application = TextArgument(rt, ',', kString);
  const KString topic = TextArgument(rt, ' ', kString);
  EnsureMainWindow(rt);
  const ATOM applicationAtom = GlobalAddAtomA(application.c_str());
  const ATOM topicAtom = GlobalAddAtomA(topic.c_str());
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, Sender(rt), MAKELPARAM(applicationAtom, topicAtom),
                      SMTO_ABORTIFHUNG, kInitiateTimeoutMs, &ignored);
  if (applicationAtom) GlobalDeleteAtom(applicationAtom);
  if (topicAtom) GlobalDeleteAtom(topicAtom);
}

void StopIfAsked(const Runtime& rt, const MSG& msg) {
  if (msg.message == WM_QUIT || rt.events.stopRequested) throw RunEnd{kExitStoppedByUser};
}

// Every waiting message is removed: an acknowledgement is taken here and not dispatched,
// every other message is dispatched, and one that reaches the runtime's windows is
// recorded in lastMessage. The wait ends at the first empty queue after either, or after
// the time for an acknowledgement has passed; in between the thread sleeps until a message
// arrives.
void AwaitAcknowledge(Runtime& rt) {
  WindowMessage& last = rt.window.lastMessage;
  last.message = 0;
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      StopIfAsked(rt, msg);
      if (msg.message == WM_DDE_ACK) {
        last.message = WM_DDE_ACK;
        ReleaseAcknowledge(msg.lParam);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const DWORD waited = GetTickCount() - start;
    if (last.message != 0 || waited >= kAcknowledgeTimeoutMs) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, kAcknowledgeTimeoutMs - waited, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

// DDEEXECUTE command: the string with its terminating zero in a shareable memory block,
// posted to the partner. Without a partner nothing is sent (posting to window 0 would put
// the request into the runtime's own queue and wait for an answer that never comes).
void DdeExecuteStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString command = TextArgument(rt, ' ', kString);
  HWND partner = As<HWND>(rt.events.partnerWindow);
  if (!partner) return;
  EnsureMainWindow(rt);
  const SIZE_T size = static_cast<SIZE_T>(command.size()) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  if (!block) return;
  if (void* bytes = GlobalLock(block)) {
    CopyMemory(bytes, command.c_str(), size);
    GlobalUnlock(block);
  }
  if (PostMessageA(partner, WM_DDE_EXECUTE, Sender(rt), reinterpret_cast<LPARAM>(block))) AwaitAcknowledge(rt);
  GlobalFree(block);
}

// DDETERMINATE: the partner is told the conversation ends, and there is no partner any
// more. Without one nothing is posted.
void DdeTerminateStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (HWND partner = As<HWND>(rt.events.partnerWindow)) PostMessageA(partner, WM_DDE_TERMINATE, Sender(rt), 0);
  rt.events.partnerWindow = 0;
}

void PartnerWindow(Runtime& rt) { ReturnInteger(rt, static_cast<int32_t>(rt.events.partnerWindow)); }

const CommandEntry kDdeCommands[] = {
    {Code(Cmd::kDDECONNECT), DdeConnectStatement},
    {Code(Cmd::kDDEEXECUTE), DdeExecuteStatement},
    {Code(Cmd::kDDETERMINATE), DdeTerminateStatement},
};

const SystemVariableEntry kDdeSystemVariables[] = {
    {Code(Sys::kPARTNER), PartnerWindow},
};

}  // namespace

void ReleaseAcknowledge(LPARAM lParam) {
  if (InSendMessage()) {
    if (LOWORD(lParam)) GlobalDeleteAtom(LOWORD(lParam));
    if (HIWORD(lParam)) GlobalDeleteAtom(HIWORD(lParam));
    return;
  }
  FreeDDElParam(WM_DDE_ACK, lParam);
}

void RegisterDdeCommands(CommandTable& table) { table.add(kDdeCommands); }
void RegisterDdeValues(ValueTables& tables) { tables.systemVariables.add(kDdeSystemVariables); }

}  // namespace kv
