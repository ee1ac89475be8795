// The addressing and texts of WRITEINI and @READINI$, the INI text rules, and the native
// build's registry store.
#include <gtest/gtest.h>

#include <cstdlib>

#include "os/profile.h"
#include "sys/ini_text.h"
#include "sys/profile.h"
#include "temp_dir.h"

namespace kv {
namespace {

// The prefix counts in either case but only at the very start, so a path that merely contains it
// stays an INI file, as does HKEY without the underscore. What follows must be a plain number from
// 0 to 6: leading zeros pass (003 gives 3), while a sign, a trailing blank or a number too large
// for an int makes the root invalid.
TEST(ProfileTarget, PrefixAndRootNumber) {
  struct Case {
    const char* file;
    ProfileTarget::Kind kind;
    int root;
  } cases[] = {
      {"HKEY_0", ProfileTarget::Registry, 0},     {"hkey_1", ProfileTarget::Registry, 1},
      {"Hkey_6", ProfileTarget::Registry, 6},     {"HKEY_003", ProfileTarget::Registry, 3},
      {"HKEY_7", ProfileTarget::InvalidRoot, 0},  {"HKEY_X", ProfileTarget::InvalidRoot, 0},
      {"HKEY_", ProfileTarget::InvalidRoot, 0},   {"HKEY_1 ", ProfileTarget::InvalidRoot, 0},
      {"HKEY_-1", ProfileTarget::InvalidRoot, 0}, {"HKEY_99999999999", ProfileTarget::InvalidRoot, 0},
      {"HKEY_12", ProfileTarget::InvalidRoot, 0}, {"hkey_current_user", ProfileTarget::InvalidRoot, 0},
      {"HKEY", ProfileTarget::IniFile, 0},        {"C:\\HKEY_1", ProfileTarget::IniFile, 0},
      {".\\t.ini", ProfileTarget::IniFile, 0},    {"", ProfileTarget::IniFile, 0},
  };
  for (const Case& c : cases) {
    ProfileTarget t = ParseProfileTarget(c.file);
    EXPECT_EQ(t.kind, c.kind) << c.file;
    // The root is compared for registry targets only, so the 0 in the other rows asserts nothing.
    if (c.kind == ProfileTarget::Registry) EXPECT_EQ(t.root, c.root) << c.file;
  }
}

// Each %s takes the next argument, and a third one becomes empty text; a percent sign without an s
// stays as it is. The result ends at 255 characters: with the 300-character path, the opening
// quote and 254 letters fill it, and the closing quote and the full stop are lost.
TEST(ProfileTarget, PatternsFilledInOrderAndCut) {
  const std::string longPath(300, 'p');
  struct Case {
    const char* pattern;
    std::string first, second, want;
  } cases[] = {
      {"RegOpenkeyEx scheiterte f\xFCr \"%s\".", "Software\\A", "", "RegOpenkeyEx scheiterte f\xFCr \"Software\\A\"."},
      {"RegSetValueEX scheiterte f\xFCr \"%s\" : \"%s\".", "K", "N", "RegSetValueEX scheiterte f\xFCr \"K\" : \"N\"."},
      {"\"%s\" nicht in \"%s\" gefunden.", "Name", "Key", "\"Name\" nicht in \"Key\" gefunden."},
      {"%s and %s and %s", "a", "b", "a and b and "},
      {"100%", "a", "", "100%"},
      {"\"%s\".", longPath, "", "\"" + longPath.substr(0, 254)},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPattern(c.pattern, c.first, c.second).str(), c.want) << c.pattern;
}

TEST(IniText, LookupRules) {
  // The text mixes line ends and holds the awkward places: a key before the first section, blanks
  // around names and values, a quoted value whose inner blanks must survive, a line without an
  // equals sign, and a last line without a line end.
  const std::string text =
      "k=vorher\r\n[Sec]\r\nA=1\r\n  b  =  zwei Worte  \r\n[ Andere ]\nA=anders\nQ=\"  q  \"\nnur\n[Sec2]\r\nx=";
  struct Case {
    const char* section;
    const char* key;
    bool found;
    const char* value;
  } cases[] = {
      {"Sec", "A", true, "1"},         {"SEC", "a", true, "1"},           {"sec", "B", true, "zwei Worte"},
      {"Andere", "a", true, "anders"}, {"andere", "q", true, "  q  "},    {"Andere", "nur", true, ""},
      {"Sec2", "x", true, ""},         {"Sec", "k", false, ""},           {"Sec", "Q", false, ""},
      {"Fehlt", "A", false, ""},       {"Sec", "fehlt", false, ""},
  };
  for (const Case& c : cases) {
    std::string_view value;
    EXPECT_EQ(sys::ini::Lookup(text, c.section, c.key, &value), c.found) << c.section << " " << c.key;
    if (c.found) EXPECT_EQ(value, c.value) << c.section << " " << c.key;
  }
}

// A replaced key keeps its own spelling and only its first occurrence changes. A new key goes
// below the last entry of its section, ahead of the blank line that separates the next one. Added
// lines end in CR LF even where the text uses LF, and an unfinished last line is ended first.
TEST(IniText, StoreReplacesInsertsAndAppends) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  } cases[] = {
      {"", "Sec", "k", "v", "[Sec]\r\nk=v\r\n"},
      {"[Sec]\r\nK = alt\r\n", "sec", "k", " neu ", "[Sec]\r\nK=neu\r\n"},
      {"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"[A]\r\n[B]\r\n", "A", "z", "3", "[A]\r\nz=3\r\n[B]\r\n"},
      {"[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n[B]\r\ny=2\r\n"},
      {"[A]\r\nx=1", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
      {"[A]\r\nx=1\r\n[A]\r\nx=2\r\n", "A", "x", "9", "[A]\r\nx=9\r\n[A]\r\nx=2\r\n"},
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    sys::ini::Store(text, c.section, c.key, c.value);
    EXPECT_EQ(text, c.after) << c.before;
  }
}

// The native registry: one INI file per root under $XDG_CONFIG_HOME/kelvrun.
class RegistryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_ = old ? old : "";
    // Tells an unset variable from an empty one, so that TearDown can restore either state.
    hadOld_ = old != nullptr;
    setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  test::TempDir dir_;
  std::string saved_;
  bool hadOld_ = false;
};

TEST_F(RegistryStore, ValuesRoundTripAndKeysExistBelow) {
  using sys::RegistryStatus;
  // Quotes, a backslash, a line break and trailing blanks would not survive as a plain INI line,
  // where values are trimmed and end with the line; they must come back unchanged.
  const std::string odd = "\"zitiert\" a\\b\r\nzweite Zeile  ";
  const std::string full(255, 'w');
  KString out;
  EXPECT_EQ(sys::WriteRegistryValue(1, "Software\\Kv\\Test", "Name", odd), RegistryStatus::Ok);
  EXPECT_EQ(sys::WriteRegistryValue(1, "Software\\Kv\\Test", "Voll", full), RegistryStatus::Ok);
  EXPECT_EQ(sys::ReadRegistryValue(1, "software\\kv\\test", "NAME", out), RegistryStatus::Ok);
  EXPECT_EQ(out.str(), odd);
  EXPECT_EQ(sys::ReadRegistryValue(1, "Software\\Kv\\Test", "Voll", out), RegistryStatus::Ok);
  EXPECT_EQ(out.str(), full);
  // This key exists only as the parent of Test, so it is found and just the value is missing. In
  // the next line Software\K is merely a prefix of a name, not a whole path component, and counts
  // as no key.
  EXPECT_EQ(sys::ReadRegistryValue(1, "Software\\Kv", "Name", out), RegistryStatus::ValueFailed);
  EXPECT_EQ(sys::ReadRegistryValue(1, "Software\\K", "Name", out), RegistryStatus::KeyFailed);
  EXPECT_EQ(sys::ReadRegistryValue(2, "Software\\Kv\\Test", "Name", out), RegistryStatus::KeyFailed);
  EXPECT_EQ(sys::ReadRegistryValue(1, "Software\\Kv\\Test", "Fehlt", out), RegistryStatus::ValueFailed);
  // The variable held 255 characters after the last successful read, so being empty here shows
  // that a failed read clears it.
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(sys::WriteRegistryValue(4, "Software", "Name", "x"), RegistryStatus::KeyFailed);
  EXPECT_EQ(sys::ReadRegistryValue(6, "", "Name", out), RegistryStatus::KeyFailed);
}

}  // namespace
}  // namespace kv
