// Errors: *error* called with the message of an error that ends a top-level
// evaluation, before the locals go; vl-catch-all-apply and its error
// objects; exit and quit inside applications; vl-exit-with-error and
// vl-exit-with-value.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

// SOURCE runs first, whether or not it fails; then THEN, when given, tells
// what SOURCE left.
struct ThenCase {
  const wchar_t* source;
  const wchar_t* then;
  const wchar_t* expected;
};

class ErrorFunctionsTest : public LispTest {
 protected:
  // Each case in a fresh evaluator, as *error* stays defined.
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      TearDown();
      SetUp();
      EXPECT_EQ(result(c.source), c.expected) << c.source;
    }
  }
  void checkAfter(std::initializer_list<ThenCase> cases) {
    for (const ThenCase& c : cases) {
      TearDown();
      SetUp();
      std::wstring first = result(c.source);
      EXPECT_EQ(result(c.then), c.expected) << c.source << L" then " << c.then << L": " << first;
    }
  }
};

TEST_F(ErrorFunctionsTest, CatchAllApply) {
  check({
      {L"(setq catchit (apply '/ '(50 5)))", L"10"},
      {L"(setq catchit (vl-catch-all-apply '/ '(50 5)))", L"10"},
      {L"(setq catchit (apply '/ '(50 0)))", L"; error: divide by zero"},
      {L"(setq catchit (vl-catch-all-apply '/ '(50 0)))", L"#<%catch-all-apply-error%>"},
      {L"(setq catchit (vl-catch-all-apply '/ '(50 0))) (vl-catch-all-error-message catchit)",
       L"\"divide by zero\""},
      {L"(setq catchit (vl-catch-all-apply '/ '(50 0))) (vl-catch-all-error-p catchit)", L"T"},
      {L"(setq catchit (vl-catch-all-apply '/ '(50 0))) (type catchit)",
       L"VL-CATCH-ALL-APPLY-ERROR"},
      {L"(vl-catch-all-error-p 1)", L"nil"},
      {L"(vl-catch-all-error-p nil)", L"nil"},
      {L"(vl-catch-all-apply '(lambda (x) (car x)) '(1))", L"#<%catch-all-apply-error%>"},
      {L"(vl-catch-all-error-message (vl-catch-all-apply 'nothing nil))",
       L"\"no function definition: NOTHING\""},
      {L"(vl-catch-all-error-message (vl-catch-all-apply '(lambda () (nothing)) nil))",
       L"\"no function definition: NOTHING\""},
      {L"(vl-catch-all-error-message (vl-catch-all-apply 'exit nil))", L"\"quit / exit abort\""},
      {L"(vl-catch-all-error-message 1)",
       L"; error: bad argument type: vl-catch-all-apply-error: 1"},
      {L"(vl-catch-all-apply '+ 1)", L"; error: bad argument type: listp: 1"},
      {L"(vl-catch-all-apply '+)", L"; error: too few arguments"},
      // Bindings made inside are put back when it catches.
      {L"(setq x 1) (defun f (x) (car x)) (vl-catch-all-apply 'f '(2)) x", L"1"},
  });
}

TEST_F(ErrorFunctionsTest, ErrorHandler) {
  check({
      // The handler gets the message; the form still fails.
      {L"(defun *error* (msg) (setq seen msg)) (car 1)", L"; error: bad argument type: consp: 1"},
      // *error* set to what is not a function is left alone.
      {L"(setq *error* 1) (car 1)", L"; error: bad argument type: consp: 1"},
      // A handler that fails: its own error is the one shown.
      {L"(defun *error* (msg) (car msg)) (car 1)",
       L"; error: bad argument type: consp: \"bad argument type: consp: 1\""},
  });
  checkAfter({
      {L"(defun *error* (msg) (setq seen msg)) (car 1)", L"seen",
       L"\"bad argument type: consp: 1\""},
      {L"(defun *error* (msg) (setq seen msg)) (defun f () (g)) (f)", L"seen",
       L"\"no function definition: G\""},
      // Called once per error, however deep.
      {L"(setq n 0) (defun *error* (msg) (setq n (1+ n)))"
       L"(defun f (x) (if (= x 0) (car 1) (f (1- x)))) (f 5)",
       L"n", L"1"},
      // Before the locals go: a local *error* sees the command's locals.
      {L"(defun cmd (/ *error* old) (setq old 5) (defun *error* (msg) (setq restored old)) (car 1))"
       L"(cmd)",
       L"(list restored (boundp '*error*))", L"(5 nil)"},
      // Not for errors vl-catch-all-apply traps.
      {L"(defun *error* (msg) (setq seen msg)) (setq seen nil) (vl-catch-all-apply 'car '(1))",
       L"seen", L"nil"},
      {L"(defun *error* (msg) (setq seen msg)) (vl-catch-all-apply 'car '(1)) (car 2)", L"seen",
       L"\"bad argument type: consp: 2\""},
      // A handler that traps errors of its own is still called only once.
      {L"(setq n 0) (defun *error* (msg) (setq n (1+ n)) (vl-catch-all-apply 'car '(1)))"
       L"(defun f (x) (if (= x 0) (car 1) (f (1- x)))) (f 3)",
       L"n", L"1"},
  });
}

TEST_F(ErrorFunctionsTest, ExitAndQuitInsideApplications) {
  check({
      {L"(exit)", L"; error: quit / exit abort"},
      {L"(quit)", L"; error: quit / exit abort"},
      {L"(exit 1)", L"; error: too many arguments"},
      {L"(defun *error* (msg) (setq seen msg)) (defun f () (exit) (setq after 1)) (f)",
       L"; error: quit / exit abort"},
  });
  checkAfter({
      {L"(defun *error* (msg) (setq seen msg)) (defun f () (quit) (setq after 1)) (f)",
       L"(list seen after)", L"(\"quit / exit abort\" nil)"},
  });
}

TEST_F(ErrorFunctionsTest, ExitWithErrorAndValue) {
  check({
      {L"(defun *error* (msg) (vl-exit-with-error (strcat \"wrapped: \" msg))) (car 1)",
       L"; error: wrapped: bad argument type: consp: 1"},
      {L"(vl-exit-with-error \"stop\")", L"; error: stop"},
      {L"(vl-exit-with-error 1)", L"; error: bad argument type: stringp: 1"},
      {L"(defun *error* (msg) (vl-exit-with-value 3)) (+ 1 (car 1))", L"3"},
      {L"(progn (vl-exit-with-value 7) 8)", L"7"},
      {L"(vl-catch-all-apply 'vl-exit-with-value '(9))", L"9"},
      {L"(vl-exit-with-value)", L"; error: too few arguments"},
  });
  // vl-exit-with-error does not call *error* again.
  checkAfter(
      {{L"(defun *error* (msg) (setq seen msg)) (setq seen nil) (vl-exit-with-error \"stop\")",
        L"seen", L"nil"}});
}

// The application under tests/lisp/apps guards itself as applications do.
TEST_F(ErrorFunctionsTest, GuardedApplication) {
  ASSERT_EQ(result(L"(load \"" NORVALE_SOURCE_DIR L"/tests/lisp/apps/guarded.lsp\")"),
            L"C:GUARDED-SUM");
  EXPECT_EQ(result(L"(c:guarded-sum '(\"1\" \"\" \"41\"))"), L"42");
  EXPECT_EQ(result(L"guarded-log"),
            L"(\"sum: 42\" \"skipped: bad argument type: consp: \\\"\\\"\")");
  EXPECT_EQ(result(L"guarded-mode"), L"\"normal\"");
  // An empty list: (exit) inside the command, which its *error* sees.
  EXPECT_EQ(result(L"(c:guarded-sum nil)"), L"; error: quit / exit abort");
  EXPECT_EQ(result(L"(car guarded-log)"), L"\"error: quit / exit abort\"");
  EXPECT_EQ(result(L"guarded-mode"), L"\"normal\"");
  // Its *error* was local: none is left behind.
  EXPECT_EQ(result(L"(boundp '*error*)"), L"nil");
}

}  // namespace
