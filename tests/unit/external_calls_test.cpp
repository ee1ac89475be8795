// Calls of external DLL functions declared as user functions: the 32-bit form on the test
// library (a shared object here), @LOADDLL and FREEDLL, and the 16-bit form's exchange
// file, command line and failures.
#include <unistd.h>

#include <filesystem>

#include "call_fixture.h"
#include "os/bridge_exchange.h"
#include "temp_dir.h"

namespace kv::test {

namespace {

class ExternalCalls : public CallTest {
 public:
  // Adds a definition line with the body; returns the start of a call of it.
  std::string Define(int count, const std::string& body) {
    const int n = AddLine(std::string(1, static_cast<char>(Cmd::kDEF)) + "    " + std::to_string(count) + ")" + body);
    return std::string{'@', '\x60', static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  }
  std::string Dll(int count, const char* function) {
    return Define(count, std::string("!\"") + KV_TEST_LIBRARY + "\",\"" + function + "\"");
  }
  int32_t Value(const std::string& call) {
    EXPECT_TRUE(Eval(call, ' ', kAnyType, false)) << LastBox();
    return r().integer;
  }
};

TEST_F(ExternalCalls, ArgumentsAndResults) {
  const std::string addStd = Dll(2, "AddStd"), addC = Dll(2, "AddC"), seven = Dll(0, "Seven");
  const std::string weighted = Dll(12, "Weighted12"), fewer = Dll(1, "AddStd");
  EXPECT_EQ(Value(addStd + "40, 2)"), 42);
  EXPECT_EQ(r().type, Type::Integer);
  EXPECT_EQ(Value(addC + "-50, 8)"), -42);
  EXPECT_EQ(Value(seven + ")"), 7);
  EXPECT_EQ(Value(weighted + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)"), 650);
  EXPECT_EQ(Value(fewer + "42)"), 42);  // the argument it was not given is 0
  rt->format.numberWidth = 5;
  Value(addStd + "40, 2)");
  EXPECT_EQ(r().text().str(), "   42");
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(ExternalCalls, AreaFilledByTheFunction) {
  ASSERT_TRUE(Run(Cmd::kDECLARE, "A#"));
  ASSERT_TRUE(Run(Cmd::kDIMAREA, "A#, 9"));
  EXPECT_EQ(Value(Dll(2, "Fill") + "A#, 9)"), 5);
  ASSERT_TRUE(Eval(At(Fn::kAREACHARS_S) + "A#, 0, 5)", ' ', kAnyType, false));
  EXPECT_EQ(r().text().str(), "ABCDE");
}

TEST_F(ExternalCalls, LoadDllKeepsTheLibraryAndItsState) {
  const std::string counter = Dll(0, "Counter");
  EXPECT_EQ(Value(counter + ")"), 1);
  EXPECT_EQ(Value(counter + ")"), 1);  // loaded and released by each call
  const int32_t handle = Value(At(Fn::kLOADDLL) + "\"" KV_TEST_LIBRARY "\")");
  EXPECT_NE(handle, 0);
  EXPECT_EQ(Value(counter + ")"), 1);
  EXPECT_EQ(Value(counter + ")"), 2);
  EXPECT_EQ(Value(At(Fn::kLOADDLL) + "\"\")"), handle);  // loads nothing: the last one
  ASSERT_TRUE(Run(Cmd::kFREEDLL, std::to_string(handle + 1)));  // no handle of ours
  EXPECT_EQ(Value(counter + ")"), 3);
  ASSERT_TRUE(Run(Cmd::kFREEDLL, std::to_string(handle)));
  EXPECT_EQ(Value(counter + ")"), 1);
  EXPECT_EQ(Value(At(Fn::kLOADDLL) + "\"fehlt.so\")"), 0);
}

TEST_F(ExternalCalls, ThirteenParametersShowTheBoxAndMakeNoCall) {
  EXPECT_EQ(Value(Dll(13, "Seven") + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)"), 0);
  ASSERT_EQ(Boxes(), 1);
  const BoxRequest& box = Host().boxes[0];
  EXPECT_EQ(box.caption, "Fehler");
  EXPECT_EQ(box.body, "Mehr als 12 Parameter!");
  EXPECT_EQ(box.icon, BoxIcon::Information);
  EXPECT_FALSE(box.ownedByMainWindow);
}

TEST_F(ExternalCalls, MissingLibraryOrFunction) {
  ExpectErrors({
      {Define(0, "!\"fehlt.so\",\"Seven\"") + ")", 247, "fehlt.so"},
      {Dll(1, "Fehlt") + "1)", 248, "Fehlt"},
  });
}

// The 16-bit form in a folder of its own: the exchange file goes to the current one.
class BridgeCalls : public ExternalCalls {
 public:
  void SetUp() override {
    ExternalCalls::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  bool FolderEmpty() const { return std::filesystem::is_empty(dir_.path()); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(BridgeCalls, DescriptionsThatDoNotFitAndAMissingBridge) {
  ExpectErrors({
      {Define(1, "*\"a.dll\",\"F\",\"%%\",\"&\"") + "1)", 245},
      {Define(2, "*\"a.dll\",\"F\",\"%x\",\"&\"") + "1, 2)", 246},
      {Define(1, "*\"a.dll\",\"F\",\"&\",\"&\"") + "1)", 304},  // no KELV16 here
  });
  EXPECT_TRUE(FolderEmpty());
}

TEST(BridgeExchange, RecordsWrittenAndReadBack) {
  TempDir dir;
  sys::RandomFile file;
  ASSERT_TRUE(file.open(dir / "x.k16", sys::OpenMode::CreateAlways));
  uint8_t area[3] = {'a', 'b', 'c'};
  ExchangeParameter p[3];
  p[0].kind = '%', p[0].value = 0x12345678;
  p[1].kind = '#', p[1].block = area, p[1].size = 3;
  p[2].kind = '&', p[2].value = -2;
  uint64_t resultPosition = 0;
  ASSERT_TRUE(WriteExchangeRecords(file, p, 3, &resultPosition));
  EXPECT_EQ(resultPosition, 2u + 4 + 3 + 4);
  // What a bridge does: new bytes in the area record, a result field.
  const uint8_t reply[] = {'X', 'Y', 'Z'}, result[] = {0x2A, 0, 0, 0x80};
  ASSERT_TRUE(file.seek(p[1].position + 4) && file.write(reply, 3) == 3);
  ASSERT_TRUE(file.seek(resultPosition) && file.write(result, 4) == 4);
  ASSERT_TRUE(file.seek(0));
  uint8_t bytes[13];
  ASSERT_EQ(file.read(bytes, 13), 13);
  const uint8_t expected[] = {0x78, 0x56, 3, 0, 0, 0, 'X', 'Y', 'Z', 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::string(bytes, bytes + 13), std::string(expected, expected + 13));
  int32_t value = 0;
  ASSERT_TRUE(ReadExchangeResults(file, p, 3, resultPosition, &value));
  EXPECT_EQ(std::string(area, area + 3), "XYZ");
  EXPECT_EQ(value, static_cast<int32_t>(0x8000002A));
  // A size field larger than the area fills the area and no more.
  const uint8_t larger[] = {9, 0, 0, 0};
  uint8_t small[2] = {};
  p[1].block = small, p[1].size = 2;
  ASSERT_TRUE(file.seek(p[1].position) && file.write(larger, 4) == 4);
  ASSERT_TRUE(ReadExchangeResults(file, p, 3, resultPosition, &value));
  EXPECT_EQ(std::string(small, small + 2), "XY");
}

TEST(BridgeExchange, CommandLineAndFileNames) {
  EXPECT_EQ(BridgeCommandLine("OLD.DLL", "Fn", "%#&", "&", "C:\\WORK\\0001ABCD.K16").str(),
            "KELV16 OLD.DLL|Fn|%#&|& C:\\WORK\\0001ABCD.K16");
  EXPECT_EQ(ExchangeFileName(0x1ABCD).str(), "0001ABCD.K16");
  EXPECT_EQ(CompletionFileName(ExchangeFileName(0xFFFFFFFF)).str(), "FFFFFFFF.K16!");
  EXPECT_TRUE(ValidParameterDescription("%&#"));
  EXPECT_TRUE(ValidParameterDescription(""));
  EXPECT_FALSE(ValidParameterDescription("%$"));
}

}  // namespace

}  // namespace kv::test
