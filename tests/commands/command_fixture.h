// A fresh drawing with the command tests' LISP helpers and CMDECHO 0: table checks of
// forms and their values, and what a form printed with the prompts shown.
#ifndef NORVALE_TESTS_COMMANDS_COMMAND_FIXTURE_H
#define NORVALE_TESTS_COMMANDS_COMMAND_FIXTURE_H

#include <string>
#include <vector>

#include "command_test_helpers.h"
#include "lisp_test.h"

namespace command_testing {

class CommandFixture : public lisp_testing::LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(
        result(std::wstring(kCountAndVerts) + kGroupsAndRounding + L"(setvar \"CMDECHO\" 0) T"),
        L"T");
  }
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
  // What a form printed with CMDECHO 1: the prompts with their answers.
  std::wstring echoed(const std::wstring& source) {
    result(L"(setvar \"CMDECHO\" 1)");
    clearOutput();
    result(source);
    std::wstring out = output();
    result(L"(setvar \"CMDECHO\" 0)");
    return out;
  }
  // Whether `text` appears in what the form printed.
  void expectShown(const std::wstring& source, const std::wstring& text) {
    std::wstring shown = echoed(source);
    EXPECT_NE(shown.find(text), std::wstring::npos) << source << "\nprinted:\n" << shown;
  }
};

}  // namespace command_testing

#endif
