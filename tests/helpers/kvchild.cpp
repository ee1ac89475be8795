// kvchild.exe FILE SLEEP_MS EXIT_CODE [VARIABLE]: sleeps, then writes its command line, the
// show state it was started with (-1 when none was given) and the value of VARIABLE to
// FILE (written under another name and renamed, so that it appears complete), and exits
// with EXIT_CODE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 4) return 99;
  Sleep(static_cast<DWORD>(std::atoi(__argv[2])));
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
  char value[512] = "";
  if (__argc > 4) GetEnvironmentVariableA(__argv[4], value, sizeof value);
  const std::string file = __argv[1], temporary = file + ".tmp";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return 98;
  std::fprintf(out, "%s\r\nshow=%d\r\nvar=%s\r\n", GetCommandLineA(), show, value);
  std::fclose(out);
  MoveFileExA(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
  return std::atoi(__argv[3]);
}
