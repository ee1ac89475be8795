// The kvcwrite and kvcread command lines on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "kvc/cli.h"
#include "kvc_test_support.h"

namespace kv::tools::test {

namespace {

// Gives each test a scratch directory of its own, created before the body and removed with all its
// files afterwards. err_ holds the messages of the latest write() only.
class KvcCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kvc_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  void put(const char* name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the file is complete when put()
    // returns. Binary mode keeps line ends and 0x1A bytes as they are.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string get(const char* name) const {
    std::ifstream in(path(name), std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int write(const std::vector<std::string>& args) {
    // Clears the text of the previous run, so that exact comparisons see one run's messages.
    err_.str("");
    return RunKvcwrite(args, err_);
  }

  std::filesystem::path dir_;
  std::ostringstream err_;
};

TEST_F(KvcCli, WritesReadsAndWritesTheSameFileAgain) {
  put("a.src", kSampleProgram);
  ASSERT_EQ(write({"--format", "6", "--key", "0123456789ABCDEF012345", "-o", path("a.kvc"), path("a.src")}), 0)
      << err_.str();
  EXPECT_EQ(get("a.kvc"), ProgramData(kSampleProgram, {"--format", "6", "--key", "0123456789ABCDEF012345"}));

  std::ostringstream out, err;
  ASSERT_EQ(RunKvcread({path("a.kvc"), "-o", path("b.src")}, out, err), 0) << err.str();
  // the reader's "# kvcwrite" line brings the format back without options
  ASSERT_EQ(write({"-o", path("b.kvc"), path("b.src")}), 0) << err_.str();
  EXPECT_EQ(get("b.kvc"), get("a.kvc"));
  // options on the command line win over that line
  ASSERT_EQ(write({"--format", "plain", "-o", path("c.kvc"), path("b.src")}), 0) << err_.str();
  EXPECT_EQ(get("c.kvc"), ProgramData(kSampleProgram));
}

TEST_F(KvcCli, AppendsToARuntime) {
  std::string runtime(512, 'R');
  // Four zero bytes at offset 128 stand for a runtime that carries no program yet; appending
  // stores the program's start there, here 512.
  std::fill(runtime.begin() + 128, runtime.begin() + 132, '\0');
  put("kelvrun.exe", runtime);
  put("a.src", "PRINT 1\nEND\n");
  ASSERT_EQ(write({"--append", path("kelvrun.exe"), "-o", path("app.exe"), path("a.src")}), 0) << err_.str();
  std::string app = get("app.exe");
  EXPECT_EQ(ReadLittleEndian32(app, 128), 512u);
  EXPECT_EQ(app.substr(512), ProgramData("PRINT 1\nEND\n"));
  std::ostringstream out, err;
  ASSERT_EQ(RunKvcread({path("app.exe")}, out, err), 0) << err.str();
  // The leading line break in the search text requires PRINT to start a line of its own, below the
  // reader's notes.
  EXPECT_NE(out.str().find("\nPRINT 1\nEND\n"), std::string::npos) << out.str();
}

TEST_F(KvcCli, ExitCodes) {
  put("bad.src", "PRINT 1\nFROB\nPRINT @NOPE(1)\n");
  // Errors in the source give 1. Both bad lines are reported in one run, and no output file is
  // left behind.
  EXPECT_EQ(write({"-o", path("bad.kvc"), path("bad.src")}), 1);
  EXPECT_EQ(err_.str(), path("bad.src") + ":2: error: unknown keyword \"FROB\"\n" + path("bad.src") +
                            ":3: error: unknown function @NOPE\n");
  EXPECT_FALSE(std::filesystem::exists(path("bad.kvc")));

  put("opts.src", "# kvcwrite --format 6 --xor 11\nEND\n");
  // Options taken from the source's own "# kvcwrite" line are a source error with a line number,
  // so the code is 1 and not 2.
  EXPECT_EQ(write({"-o", path("o.kvc"), path("opts.src")}), 1);
  EXPECT_NE(err_.str().find(":1: error: --format 6 takes a --key"), std::string::npos) << err_.str();

  // Wrong arguments and an input file that does not exist give 2.
  EXPECT_EQ(write({path("bad.src")}), 2);  // no -o
  EXPECT_EQ(write({"--frob", "-o", "x", path("bad.src")}), 2);
  EXPECT_EQ(write({"-o", path("x.kvc"), path("missing.src")}), 2);

  std::ostringstream out, err;
  put("junk.bin", "not a program");
  // A file that can be read but holds no program gives 1, while a missing file or an empty command
  // line gives 2.
  EXPECT_EQ(RunKvcread({path("junk.bin")}, out, err), 1);
  EXPECT_EQ(RunKvcread({path("missing.kvc")}, out, err), 2);
  EXPECT_EQ(RunKvcread({}, out, err), 2);
}

}  // namespace

}  // namespace kv::tools::test
