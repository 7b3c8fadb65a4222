// A fresh host with an evaluator in it; forms are run as the console runs
// them, so errors show as they do on the command line.
#ifndef NORVALE_TESTS_LISP_TEST_H
#define NORVALE_TESTS_LISP_TEST_H

#include <memory>
#include <string>

#include "interpreter.h"
#include "printer.h"
#include "test_host.h"

namespace lisp_testing {

class LispTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    lisp_ = std::make_unique<standin::lisp::Interpreter>();
  }
  void TearDown() override {
    lisp_.reset();
    HostTest::TearDown();
  }

  standin::lisp::Interpreter& lisp() { return *lisp_; }

  // The prin1 form of the last form's value, or "; error: ..." for the
  // last error when a form failed.
  std::wstring result(const std::wstring& source) {
    standin::lisp::Interpreter::Outcome outcome = lisp_->run(source);
    if (outcome.failed) return L"; error: " + outcome.error;
    return standin::lisp::printed(outcome.value, true);
  }

 private:
  std::unique_ptr<standin::lisp::Interpreter> lisp_;
};

struct Case {
  const wchar_t* source;
  const wchar_t* expected;
};

}  // namespace lisp_testing

#endif
