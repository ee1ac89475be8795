// COPY through the file layer: contents, block boundaries, and errors 300, 301 and 303.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "call_fixture.h"

namespace kv::test {

namespace {

class CopyStatement : public CallTest {
 public:
  void SetUp() override {
    CallTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = "/tmp/kv_copy_" + std::to_string(::getpid());
    ::mkdir(dir_.c_str(), 0700);
  }
  void TearDown() override {
    // rmdir() removes only an empty directory, so a test that writes another file name must add it
    // here.
    for (const char* name : {"/a", "/b"}) std::remove((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Copy(const std::string& from, const std::string& to) {
    return Run(Cmd::kCOPY, "\"" + from + "\" > \"" + to + "\"");
  }

 private:
  std::string dir_;
};

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // i / 251 breaks the repeat of i * 7 after 256 bytes, so swapped or repeated blocks show up: the
  // bytes at 0, 32768 and 65536 are 0, 130 and 5.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

}  // namespace

TEST_F(CopyStatement, CopiesEveryByteAcrossBlockBoundaries) {
  // Empty, small, exact multiples of 32768, and 100000, which leaves 1696 bytes after three times
  // 32768.
  for (size_t size : {size_t{0}, size_t{100}, size_t{32768}, size_t{65536}, size_t{100000}}) {
    Write("a", Pattern(size));
    Write("b", std::string(200000, 'x'));  // an existing destination is truncated
    ASSERT_TRUE(Copy(Path("a"), Path("b"))) << LastBox();
    EXPECT_EQ(Read("b"), Pattern(size)) << size;
  }
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(CopyStatement, Errors) {
  Write("a", "abc");
  EXPECT_FALSE(Copy(Path("missing"), Path("b")));
  EXPECT_EQ(LastBox(), Message(300, Path("missing")));
  EXPECT_FALSE(Copy(Path("a"), Path("no/such/dir")));
  EXPECT_EQ(LastBox(), Message(301, Path("no/such/dir")));
  // A file copied onto itself would be truncated before it is read.
  EXPECT_FALSE(Copy(Path("a"), Path("./a")));
  EXPECT_EQ(LastBox(), Message(301, Path("./a")));
  EXPECT_EQ(Read("a"), "abc");
  EXPECT_FALSE(Copy(Path("a"), "/dev/full"));  // every write fails: the device is full
  EXPECT_EQ(LastBox(), Message(303, "/dev/full"));
}

}  // namespace kv::test
