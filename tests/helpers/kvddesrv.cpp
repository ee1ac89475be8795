// kvddesrv.exe SERVICE TOPIC LOG [noack]: a DDEML server for the tests of the runtime's
// DDE client. It accepts conversations on SERVICE and TOPIC, appends every execute string
// it receives to LOG as a line and acknowledges it; with "noack" it never acknowledges
// one. Once it serves, it creates LOG.ready. It ends after 30 seconds.
#include <windows.h>
#include <ddeml.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

DWORD instance = 0;
HSZ topic = nullptr;
bool acknowledge = true;
std::string logPath;

void Append(const char* text) {
  if (FILE* log = std::fopen(logPath.c_str(), "ab")) {
    std::fprintf(log, "%s\r\n", text);
    std::fclose(log);
  }
}

HDDEDATA CALLBACK Serve(UINT type, UINT, HCONV, HSZ hsz1, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT:
      return reinterpret_cast<HDDEDATA>(DdeCmpStringHandles(hsz1, topic) == 0 ? TRUE : FALSE);
    case XTYP_EXECUTE: {
      if (!acknowledge) return CBR_BLOCK;
      char text[512] = "";
      DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
      Append(text);
      return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    default:
      return nullptr;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 4) return 2;
  logPath = __argv[3];
  acknowledge = !(__argc > 4 && std::strcmp(__argv[4], "noack") == 0);
  if (DdeInitializeA(&instance, Serve, APPCLASS_STANDARD | CBF_FAIL_POKES | CBF_FAIL_REQUESTS | CBF_FAIL_ADVISES, 0) !=
      DMLERR_NO_ERROR)
    return 3;
  HSZ service = DdeCreateStringHandleA(instance, __argv[1], CP_WINANSI);
  topic = DdeCreateStringHandleA(instance, __argv[2], CP_WINANSI);
  if (!DdeNameService(instance, service, nullptr, DNS_REGISTER)) return 4;
  if (FILE* ready = std::fopen((logPath + ".ready").c_str(), "wb")) std::fclose(ready);
  SetTimer(nullptr, 0, 30000, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
  DdeUninitialize(instance);
  return 0;
}
