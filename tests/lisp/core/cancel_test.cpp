// Cancelling an evaluation from outside it: the form under way ends with the
// host's cancel error wherever it is, and what it did so far stays.
#include "cancel.h"

#include <atomic>
#include <thread>

#include "lisp_test.h"

namespace {

using lisp_testing::LispTest;

class CancelTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    standin::lisp::clearCancelRequest();
    // Stands for the interrupt key pressed while the form runs.
    lisp().defineBuiltin(
        L"PRESS-CANCEL",
        [](standin::lisp::Interpreter&,
           const standin::lisp::Arguments&) -> standin::lisp::ValuePtr {
          standin::lisp::requestCancel();
          return nullptr;
        },
        0, 0);
  }
  void TearDown() override {
    standin::lisp::clearCancelRequest();
    LispTest::TearDown();
  }
};

TEST_F(CancelTest, EndsTheFormAndKeepsWhatItDid) {
  lisp_testing::Case cases[] = {
      {L"(setq n 0) (while T (setq n (1+ n)) (if (= n 50) (press-cancel)))",
       L"; error: Function cancelled"},
      {L"n", L"50"},
      // Within a function, its locals are put back.
      {L"(defun f (/ n) (setq n 7) (press-cancel) (setq n 8)) (f)", L"; error: Function cancelled"},
      {L"n", L"50"},
      // One request cancels one form: the next runs.
      {L"(+ 1 2)", L"3"},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
}

// A loop that evaluates nothing but its test is cancelled too.
TEST_F(CancelTest, EndsAnEmptyEndlessLoop) {
  std::atomic<bool> done{false};
  std::thread presser([&] {
    while (!done) {
      standin::lisp::requestCancel();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  std::wstring got = result(L"(while T)");
  done = true;
  presser.join();
  EXPECT_EQ(got, L"; error: Function cancelled");
}

}  // namespace
