// The environment, the port inputs, @ZERO and program starts on the native host.
#include <cstdlib>

#include <vector>

#include "call_fixture.h"
#include "sys/posix/command_words.h"

namespace kv::test {

using SystemFunctions = CallTest;

namespace {

// The type is a parameter because the program starts below return Long, while the other numbers
// here are Integer.
CallCase Number(std::string call, int32_t value, Type type = Type::Integer) {
  return {std::move(call), type, value, static_cast<double>(value), nullptr};
}
CallCase Text(std::string call, const char* expected) { return {std::move(call), Type::String, 0, 0, expected}; }

}  // namespace

TEST_F(SystemFunctions, EnvironmentPortsAndZero) {
  ::setenv("KV_TEST_SET", "gesetzt", 1);
  ::setenv("KV_TEST_254", std::string(254, 'x').c_str(), 1);
  ::setenv("KV_TEST_255", std::string(255, 'x').c_str(), 1);
  ::unsetenv("KV_TEST_UNSET");
  const std::string getenv = At(Fn::kGETENV_S);
  // A value of 254 characters comes back whole, but one of 255 gives an empty text, the same
  // answer as for an unset variable. The port inputs answer with all bits set, 8 for @INP and 16
  // for @INPW.
  Expect({
      Text(getenv + "\"KV_TEST_SET\")", "gesetzt"),
      Text(getenv + "\"KV_TEST_UNSET\")", ""),
      Text(getenv + "\"KV_TEST_254\")", std::string(254, 'x').c_str()),
      Text(getenv + "\"KV_TEST_255\")", ""),
      Number(At(Fn::kINP) + "888)", 255),
      Number(At(Fn::kINPW) + "888)", 65535),
      Number(At(Fn::kZERO) + "\"x\")", 0),
  });
  // @ZERO evaluates its argument: its errors happen.
  ExpectErrors({{At(Fn::kZERO) + At(Fn::kMID_S) + "\"abc\", 0, 1))", 204}});
}

TEST_F(SystemFunctions, ProgramStarts) {
  Expect({
      Number(At(Fn::kEXECWAIT) + "\"true\", 1)", 1),
      Number(At(Fn::kEXECWAIT) + "\"/fehlt/programm\", 1)", 0),
      Number(At(Fn::kWINEXEC) + "\"/fehlt/programm\", 12)", 2, Type::Long),
      Number(At(Fn::kSHELLEXEC) + "\"/fehlt/datei\", \"\", 1)", 2, Type::Long),
  });
  ASSERT_TRUE(Eval(At(Fn::kWINEXEC) + "\"true\", 1)", ' ', kAnyType, false));
  // As with WinExec on Windows, a result above 31 means the program was started and smaller ones
  // are errors, such as the 2 for a missing file. The exact value on success is left open.
  EXPECT_GT(r().integer, 31);
}

}  // namespace kv::test

namespace kv::test {

// How the native host splits a command line into the words of the program it starts.
TEST(CommandWords, BlanksQuotesAndTheProgramPath) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Quotes group blanks into a word and are dropped, and a word goes on after the closing quote.
  // Backslashes become slashes in the program path only; arguments keep theirs.
  const Case cases[] = {
      {"prog a  b", {"prog", "a", "b"}},
      {"  \"my prog\" \"x y\"z  ", {"my prog", "x yz"}},
      {"sub\\prog a\\b", {"sub/prog", "a\\b"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    sys::CommandWords words(c.line);
    std::vector<std::string> got;
    // argv() ends with a null pointer, so an empty line ends the loop at once and yields no words.
    for (char* const* w = words.argv(); *w; ++w) got.emplace_back(*w);
    EXPECT_EQ(got, c.words) << c.line;
  }
}

}  // namespace kv::test
