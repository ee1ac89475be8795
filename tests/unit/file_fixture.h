// A fresh runtime per test, run in a new empty directory that is the current directory
// meanwhile, with helpers for files, statements and the pending code.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eval_fixture.h"
#include "lang/names.h"
#include "temp_dir.h"

namespace kv::test {

inline std::string Call(Fn f) { return std::string{'@', static_cast<char>(f)}; }

class FileTest : public EvalTest {
 public:
  void SetUp() override {
    EvalTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    rt.reset();  // closes the files
    std::filesystem::current_path(previous_);
  }

  static void Write(const std::string& name, const std::string& bytes) { WriteText(name, bytes); }
  static std::string Read(const std::string& name) {
    std::ostringstream s;
    s << std::ifstream(name, std::ios::binary).rdbuf();
    return s.str();
  }
  // Runs the statement; fails the test when it raised a box.
  void Do(Cmd token, std::string_view args) {
    ASSERT_TRUE(Run(token, args)) << LastBox();
    ASSERT_EQ(Boxes(), 0) << LastBox();
  }
  std::string Text(const std::string& expression) {
    EXPECT_TRUE(Eval(expression)) << LastBox();
    return r().text().str();
  }
  int32_t Pending() {
    EXPECT_TRUE(Eval("%\x93"));
    return r().integer;
  }
  VariableCell Cell(std::string_view name) {
    VariableName n;
    n.assign(name);
    return FindScalar(rt->variables, n, KindOfName(name));
  }
  std::string Dir() const { return dir_.path().string(); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};


}  // namespace kv::test
