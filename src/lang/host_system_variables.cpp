// The system variables read from the host itself: the current drive, the Windows and
// system directories and the two version texts. Each gives type tag 1 whatever the prefix;
// the version texts also give the whole version word as the integer result.
#include <cstdio>

#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/system_variables.h"
#include "sys/drives.h"
#include "sys/system_info.h"

namespace kv {

namespace {

constexpr int kMaxDirectory = 150;

void SetText(Runtime& rt, const KString& text, int limit = KString::kMax) {
  rt.result.textForWrite().assign(text.data(), static_cast<size_t>(text.size() < limit ? text.size() : limit));
  rt.result.type = Type::String;
}

// The first two characters of the current directory, for example C:.
void DriveVariable(Runtime& rt) {
  KString directory;
  if (!sys::DriveDirectory(0, directory)) directory.clear();
  SetText(rt, directory, 2);
}

void WindowsPathVariable(Runtime& rt) {
  KString path;
  sys::WindowsDirectory(path);
  SetText(rt, path, kMaxDirectory);
}

void SystemPathVariable(Runtime& rt) {
  KString path;
  sys::SystemDirectory(path);
  SetText(rt, path, kMaxDirectory);
}

// Two bytes of the version word as "a.b", and the whole word as the integer result.
void SetVersion(Runtime& rt, uint32_t word, unsigned first, unsigned second) {
  char text[8];
  std::snprintf(text, sizeof text, "%u.%u", first & 0xFF, second & 0xFF);
  rt.result.integer = rt.result.integer2 = static_cast<int32_t>(word);
  SetText(rt, KString(text));
}

// The high half of the version word: its high byte, then its low byte.
void DosVersionVariable(Runtime& rt) {
  const uint32_t word = sys::VersionWord();
  SetVersion(rt, word, word >> 24, word >> 16);
}

// The low byte, then the next.
void WindowsVersionVariable(Runtime& rt) {
  const uint32_t word = sys::VersionWord();
  SetVersion(rt, word, word, word >> 8);
}

const SystemVariableEntry kHostSystemVariables[] = {
    {Code(Sys::kDRIVE), DriveVariable},
    {Code(Sys::kWINPATH), WindowsPathVariable},
    {Code(Sys::kSYSPATH), SystemPathVariable},
    {Code(Sys::kDOSVER), DosVersionVariable},
    {Code(Sys::kWINVER), WindowsVersionVariable},
};

}  // namespace

void RegisterHostSystemVariables(SystemVariableTable& table) { table.add(kHostSystemVariables); }

}  // namespace kv
