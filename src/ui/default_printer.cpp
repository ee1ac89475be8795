#include "ui/default_printer.h"

#include <cstring>

namespace kv {

namespace {

constexpr int kSettingLength = 256;

// Wine brings its list of printers (and the default printer in the "device" setting) up
// to date with the system's spooler only when a process loads winspool. It is loaded
// here, when printing starts, and not imported: loading it at every program start would
// ask the spooler for its printers each time.
void RefreshPrinterList() {
  static HMODULE spooler = LoadLibraryA("winspool.drv");
  if (!spooler) return;
  using GetDefaultPrinterFn = BOOL(WINAPI*)(LPSTR, LPDWORD);
  auto getDefault = reinterpret_cast<GetDefaultPrinterFn>(
      reinterpret_cast<void*>(GetProcAddress(spooler, "GetDefaultPrinterA")));
  if (!getDefault) return;
  char name[kSettingLength];
  DWORD size = sizeof name;
  getDefault(name, &size);
}

// A copy of one part of the setting, ended by NUL.
void CopyPart(std::string_view part, char (&out)[kSettingLength]) {
  size_t n = part.size() < sizeof out - 1 ? part.size() : sizeof out - 1;
  std::memcpy(out, part.data(), n);
  out[n] = '\0';
}

}  // namespace

HDC CreateDefaultPrinter() {
  RefreshPrinterList();
  char setting[kSettingLength];
  DWORD n = GetProfileStringA("windows", "device", "", setting, sizeof setting);
  PrinterDevice device;
  if (!ParseDeviceSetting(std::string_view(setting, n), &device)) return nullptr;
  char name[kSettingLength], driver[kSettingLength], port[kSettingLength];
  CopyPart(device.name, name);
  CopyPart(device.driver, driver);
  CopyPart(device.port, port);
  return CreateDCA(driver, name, port, nullptr);
}

void SetPageMapping(HDC printer, const PageMapping& page) {
  SetMapMode(printer, MM_ANISOTROPIC);
  SetWindowOrgEx(printer, 0, 0, nullptr);
  SetWindowExtEx(printer, page.logical.width, page.logical.height, nullptr);
  SetViewportOrgEx(printer, 0, 0, nullptr);
  SetViewportExtEx(printer, page.device.width, page.device.height, nullptr);
}

PageMapping JobPageOf(HDC printer) {
  return JobPage(GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY));
}

}  // namespace kv
