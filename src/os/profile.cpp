// WRITEINI and @READINI$: one command writes and one function reads a named setting of an
// INI file or a string value of the registry. Every failure is a warning (305 for the
// registry, 303 for an INI file that cannot be written), after which the statement goes on.
#include "os/profile.h"

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/names.h"
#include "sys/profile.h"

namespace kv {

namespace {

constexpr int kWriteFailed = 303;
constexpr int kRegistryFailed = 305;
constexpr std::string_view kPrefix = "HKEY_";
constexpr int kRoots = 7;

constexpr char kInvalidRoot[] = "Ung\xFCltiger HKEY: ";
constexpr char kCreateFailed[] = "RegCreateKeyEx scheiterte f\xFCr \"%s\".";
constexpr char kSetFailed[] = "RegSetValueEX scheiterte f\xFCr \"%s\" : \"%s\".";
constexpr char kOpenFailed[] = "RegOpenkeyEx scheiterte f\xFCr \"%s\".";
constexpr char kNotFound[] = "\"%s\" nicht in \"%s\" gefunden.";

// The operands shared by both: file (raw, only "\\" translated), section and key.
struct Address {
  KString file, section, key;
  ProfileTarget target;
};

Address ReadAddress(Runtime& rt, char keyDelimiter) {
  Address a;
  a.file = ReadText(rt, ',', kRawString);
  a.section = ReadText(rt, ',', kAnyType);
  a.key = ReadText(rt, keyDelimiter, kAnyType);
  a.target = ParseProfileTarget(a.file.view());
  return a;
}

void WarnInvalidRoot(Runtime& rt, const Address& a) {
  Warning(rt, kRegistryFailed, FillPattern("%s%s", kInvalidRoot, a.file.view()).view());
}

// WRITEINI file, section, key = value
void WriteIniStatement(Runtime& rt) {
  rt.interp.handled = true;
  const Address a = ReadAddress(rt, '=');
  const KString value = ReadText(rt, ' ', kAnyType);
  switch (a.target.kind) {
    case ProfileTarget::IniFile:
      if (!sys::WriteIniEntry(a.file.c_str(), a.section.c_str(), a.key.c_str(), value.c_str()))
        Warning(rt, kWriteFailed, a.file.view());
      return;
    case ProfileTarget::InvalidRoot:
      WarnInvalidRoot(rt, a);
      return;
    case ProfileTarget::Registry:
      switch (sys::WriteRegistryValue(a.target.root, a.section.c_str(), a.key.c_str(), value.view())) {
        case sys::RegistryStatus::Ok: return;
        case sys::RegistryStatus::KeyFailed:
          Warning(rt, kRegistryFailed, FillPattern(kCreateFailed, a.section.view()).view());
          return;
        case sys::RegistryStatus::ValueFailed:
          Warning(rt, kRegistryFailed, FillPattern(kSetFailed, a.section.view(), a.key.view()).view());
          return;
      }
  }
}

// The text read, empty after an invalid root or a failure.
void ReadSetting(Runtime& rt, const Address& a, KString& out) {
  switch (a.target.kind) {
    case ProfileTarget::IniFile:
      sys::ReadIniEntry(a.file.c_str(), a.section.c_str(), a.key.c_str(), out);
      return;
    case ProfileTarget::InvalidRoot:
      WarnInvalidRoot(rt, a);
      return;
    case ProfileTarget::Registry:
      switch (sys::ReadRegistryValue(a.target.root, a.section.c_str(), a.key.c_str(), out)) {
        case sys::RegistryStatus::Ok: return;
        case sys::RegistryStatus::KeyFailed:
          out.clear();
          Warning(rt, kRegistryFailed, FillPattern(kOpenFailed, a.section.view()).view());
          return;
        case sys::RegistryStatus::ValueFailed:
          out.clear();
          Warning(rt, kRegistryFailed, FillPattern(kNotFound, a.key.view(), a.section.view()).view());
          return;
      }
  }
}

// @READINI$(file, section, key): the text with characters of code 32 or less removed at
// both ends. After an invalid root it is empty (the registers would still hold the key).
void ReadIniFunction(Runtime& rt) {
  const Address a = ReadAddress(rt, ')');
  KString text;
  ReadSetting(rt, a, text);
  Results& r = rt.result;
  r.setText(Trim(text.view()));
  r.type = Type::String;
}

const CommandEntry kProfileCommands[] = {
    {Code(Cmd::kWRITEINI), WriteIniStatement},
};

const FunctionEntry kProfileFunctions[] = {
    {Code(Fn::kREADINI_S), ReadIniFunction},
};

}  // namespace

ProfileTarget ParseProfileTarget(std::string_view file) {
  if (file.size() < kPrefix.size()) return {ProfileTarget::IniFile, 0};
  for (size_t i = 0; i < kPrefix.size(); ++i)
    if (UpperCaseChar(file[i]) != kPrefix[i]) return {ProfileTarget::IniFile, 0};
  const std::string_view number = file.substr(kPrefix.size());
  int root = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return {ProfileTarget::InvalidRoot, 0};
    root = root * 10 + (c - '0');
    if (root >= kRoots) return {ProfileTarget::InvalidRoot, 0};
  }
  if (number.empty()) return {ProfileTarget::InvalidRoot, 0};
  return {ProfileTarget::Registry, root};
}

KString FillPattern(std::string_view pattern, std::string_view first, std::string_view second) {
  KString out;
  const std::string_view fills[] = {first, second};
  int next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (next < 2) out.append(fills[next++]);
      ++i;
    } else {
      out.append(pattern[i]);
    }
  }
  return out;
}

void RegisterProfileCommands(CommandTable& table) { table.add(kProfileCommands); }
void RegisterProfileFunctions(FunctionTable& table) { table.add(kProfileFunctions); }

}  // namespace kv
