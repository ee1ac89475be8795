// Calls of built-in functions through the evaluator, checked against a table of expected
// registers or messages.
#pragma once
#include <string>

#include "eval_fixture.h"

namespace kv::test {

// "@" and the function's code: the start of a call, whose arguments and ")" follow.
inline std::string At(Fn f) { return std::string{'@', static_cast<char>(f)}; }

struct CallCase {
  std::string text;  // one argument text: the call and what surrounds it
  Type type;
  int32_t integer;
  double real;
  const char* str = nullptr;  // the expected string result; null: not checked
};

// A call that ends with a fatal error: the message and its extra text.
struct FailingCall {
  std::string text;
  int error;
  std::string extra = {};
};

class CallTest : public EvalTest {
 public:
  // Evaluates each case on a line without the operator mark, unless `operators`.
  void Expect(const std::vector<CallCase>& cases, bool operators = false) {
    for (const CallCase& c : cases) {
      const int before = Boxes();
      ASSERT_TRUE(Eval(c.text, ' ', kAnyType, operators)) << c.text << ": " << LastBox();
      EXPECT_EQ(Boxes(), before) << c.text << ": " << LastBox();
      EXPECT_EQ(r().type, c.type) << c.text;
      if (c.type != Type::String) {
        EXPECT_EQ(r().integer, c.integer) << c.text;
        EXPECT_DOUBLE_EQ(r().real, c.real) << c.text;
      }
      if (c.str) EXPECT_EQ(r().text().str(), c.str) << c.text;
    }
  }

  void ExpectErrors(const std::vector<FailingCall>& cases) {
    for (const FailingCall& c : cases) {
      EXPECT_FALSE(Eval(c.text, ' ', kAnyType, false)) << c.text;
      EXPECT_EQ(LastBox(), Message(c.error, c.extra)) << c.text;
    }
  }
};

}  // namespace kv::test
