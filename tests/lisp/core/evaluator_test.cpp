// The evaluator through source text: values and AutoLISP error texts.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class EvaluatorTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(EvaluatorTest, Arithmetic) {
  check({
      {L"(+ 1 2)", L"3"},
      {L"(+)", L"0"},
      {L"(- 5)", L"-5"},
      {L"(- 10 2 3)", L"5"},
      {L"(* 2 3 4)", L"24"},
      {L"(+ 1 2.5)", L"3.5"},
      {L"(/ 7 2)", L"3"},
      {L"(/ -7 2)", L"-3"},
      {L"(/ 7 2.0)", L"3.5"},
      {L"(/ 7.0 2)", L"3.5"},
      {L"(/ 1 3.0)", L"0.333333"},
      {L"(+ 2147483647 1)", L"-2147483648"},  // wraps as AutoLISP's integers do
      {L"(* 65536 65536)", L"0"},
      {L"(- -2147483648 1)", L"2147483647"},
      {L"(/ -2147483648 -1)", L"-2147483648"},
      {L"(1+ 5)", L"6"},
      {L"(1- 1.5)", L"0.5"},
      {L"(1+ 2147483647)", L"-2147483648"},
      {L"(/ 1 0)", L"; error: divide by zero"},
      {L"(/ 1.0 0)", L"; error: divide by zero"},
      {L"(/ 1 0.0)", L"; error: divide by zero"},
      {L"(+ 1 \"a\")", L"; error: bad argument type: numberp: \"a\""},
      {L"(* nil 2)", L"; error: bad argument type: numberp: nil"},
      {L"(1+ 'x)", L"; error: bad argument type: numberp: X"},
      {L"(1+)", L"; error: too few arguments"},
      {L"(1+ 1 2)", L"; error: too many arguments"},
  });
}

TEST_F(EvaluatorTest, Comparisons) {
  check({
      {L"(= 1 1.0)", L"T"},
      {L"(= 1 1 2)", L"nil"},
      {L"(/= 1 2)", L"T"},
      {L"(< 1 2 3)", L"T"},
      {L"(< 1 3 2)", L"nil"},
      {L"(> 3 2 1)", L"T"},
      {L"(<= 2 2 3)", L"T"},
      {L"(>= 2 3)", L"nil"},
      {L"(= \"ab\" \"ab\")", L"T"},
      {L"(< \"ab\" \"b\")", L"T"},
      {L"(= 5)", L"T"},
      {L"(< 1 \"a\")", L"; error: bad argument type: numberp: \"a\""},
      // = and /= compare any values: numbers and strings by value, the
      // rest by identity; never a type error.
      {L"(= \"a\" 1)", L"nil"},
      {L"(= 'a 'a)", L"T"},
      {L"(= 'a 'b)", L"nil"},
      {L"(setq x nil) (= x nil)", L"T"},
      {L"(= \"a\" nil)", L"nil"},
      {L"(/= \"name\" \"\")", L"T"},
      {L"(/= \"\" \"\")", L"nil"},
      {L"(/= nil nil)", L"nil"},
      {L"(setq l '(1 2)) (= l l)", L"T"},
      {L"(= '(1 2) '(1 2))", L"nil"},
      {L"(/= 10 20 10 20 20)", L"nil"},
      {L"(/= 5.43 5.44)", L"T"},
      {L"(= 4 4.0)", L"T"},
      {L"(= 20 388)", L"nil"},
      {L"(= 2.4 2.4 2.4)", L"T"},
      {L"(= 499 499 500)", L"nil"},
      {L"(=)", L"; error: too few arguments"},
  });
}

TEST_F(EvaluatorTest, ControlForms) {
  check({
      {L"(setq a 1 b (+ a 1))", L"2"},
      {L"(setq a 1) a", L"1"},
      {L"unbound", L"nil"},
      {L"(if T 1 2)", L"1"},
      {L"(if nil 1 2)", L"2"},
      {L"(if nil 1)", L"nil"},
      {L"(if)", L"; error: too few arguments"},
      {L"(if 1 2 3 4)", L"; error: too many arguments"},
      {L"(eval '(if T . 1))", L"; error: malformed list on input"},
      {L"(eval '(if T 1 . 2))", L"; error: malformed list on input"},
      {L"(eval '(if nil 1 2 . 3))", L"; error: malformed list on input"},
      {L"(eval '(if T 1 2 3 . 4))", L"; error: malformed list on input"},
      {L"(cond ((= 1 2) 'a) ((= 1 1) 'b 'c) (T 'd))", L"C"},
      {L"(cond (nil 1) (5))", L"5"},
      {L"(cond (nil 1))", L"nil"},
      {L"(progn 1 2 3)", L"3"},
      {L"(progn)", L"nil"},
      {L"(setq i 0 s 0) (while (< i 5) (setq s (+ s i)) (setq i (1+ i))) s", L"10"},
      {L"(while nil 1)", L"nil"},
      {L"(setq n 0) (repeat 4 (setq n (+ n 2)))", L"8"},
      {L"(repeat -1 1)", L"nil"},
      {L"(repeat 2.0 1)", L"; error: bad argument type: fixnump: 2.0"},
      {L"(setq s 0) (foreach x '(1 2 3) (setq s (+ s x)))", L"6"},
      {L"(setq x 'outer) (foreach x '(1 2) x) x", L"OUTER"},
      {L"(foreach x 5 x)", L"; error: bad argument type: listp: 5"},
      {L"(and 1 2)", L"T"},
      {L"(and 1 nil (car 1))", L"nil"},  // stops at the first nil
      {L"(and)", L"T"},
      {L"(or nil 2)", L"T"},
      {L"(or)", L"nil"},
      {L"(not nil)", L"T"},
      {L"(null 0)", L"nil"},
      {L"'(a \"b\")", L"(A \"b\")"},
      {L"(quote)", L"; error: too few arguments"},
      {L"(setq 1 2)", L"; error: bad argument type: symbolp: 1"},
      {L"(setq a)", L"; error: too few arguments"},
  });
}

TEST_F(EvaluatorTest, Defun) {
  check({
      {L"(defun sq (x) (* x x))", L"SQ"},
      {L"(defun sq (x) (* x x)) (sq 7)", L"49"},
      {L"(defun f () 1) (type f)", L"USUBR"},
      {L"(defun f ()) (f)", L"nil"},
      {L"(defun f (a b) (list b a)) (f 1 2)", L"(2 1)"},
      {L"(defun f (a) a) (f)", L"; error: too few arguments"},
      {L"(defun f (a) a) (f 1 2)", L"; error: too many arguments"},
      // Parameters and locals are bound for the call and restored after.
      {L"(setq x 5 y 6) (defun f (x / y) (setq y x) (* y 2)) (list (f 3) x y)", L"(6 5 6)"},
      // Bindings are dynamic: a called function sees its caller's.
      {L"(defun g () depth) (defun h (depth) (g)) (h 7)", L"7"},
      {L"(defun fact (n) (if (< n 2) 1 (* n (fact (1- n))))) (fact 10)", L"3628800"},
      {L"(defun f (1) 1)", L"; error: bad argument type: symbolp: 1"},
      {L"(defun f x 1)", L"; error: bad argument type: listp: X"},
      {L"(defun f)", L"; error: too few arguments"},
  });
}

// The function a form names is the one its symbol had before the arguments
// were evaluated, even when they bind the symbol anew or free the function.
TEST_F(EvaluatorTest, TheFunctionIsFoundBeforeTheArguments) {
  check({
      {L"(list (setq list 5) list)", L"(5 5)"},
      {L"(defun f (x) (cons x x)) (f (setq f 2))", L"(2 . 2)"},
      {L"(defun g (x) x) (cons (g (progn (defun g (x) (* 2 x)) 1)) (g 1))", L"(1 . 2)"},
  });
}

TEST_F(EvaluatorTest, BindingsComeBackAfterAnError) {
  EXPECT_EQ(result(L"(setq a 1) (defun e (a / b) (setq b 2) (car a)) (e 5)"),
            L"; error: bad argument type: consp: 5");
  EXPECT_EQ(result(L"(list a b)"), L"(1 nil)");
}

TEST_F(EvaluatorTest, FunctionsAndTheirErrors) {
  check({
      {L"(foo 1)", L"; error: no function definition: FOO"},
      {L"(setq v 5) (v)", L"; error: no function definition: V"},
      {L"((car (list car)) '(1 2))", L"1"},
      {L"(5 1)", L"; error: bad function: 5"},
      {L"(type car)", L"SUBR"},
      {L"(type 'if)", L"SYM"},
      {L"(type 1)", L"INT"},
      {L"(type 1.0)", L"REAL"},
      {L"(type \"a\")", L"STR"},
      {L"(type '(1))", L"LIST"},
      {L"(type nil)", L"nil"},
      {L"(type DXF_TO_ENTITY)", L"nil"},  // no module loaded
      {L"car", L"#<SUBR CAR>"},
      {L"(setq car 1) car", L"1"},  // symbols of built-ins can be set
  });
}

TEST_F(EvaluatorTest, ListsAndStrings) {
  check({
      {L"(list 1 2.5 \"a\" 'b)", L"(1 2.5 \"a\" B)"},
      {L"(list)", L"nil"},
      {L"(car '(1 2))", L"1"},
      {L"(cdr '(1 2))", L"(2)"},
      {L"(car nil)", L"nil"},
      {L"(car \"a\")", L"; error: bad argument type: consp: \"a\""},
      {L"(cons 1 '(2))", L"(1 2)"},
      {L"(cons 1 2)", L"(1 . 2)"},
      {L"(cdr (cons 1 2))", L"2"},
      {L"(cadr '(1 2 3))", L"2"},
      {L"(cddr '(1 2 3))", L"(3)"},
      {L"(caddr '(1 2 3))", L"3"},
      {L"(caar '((1) 2))", L"1"},
      {L"(cdar '((1 9) 2))", L"(9)"},
      {L"(cadar '((1 9) 2))", L"9"},
      {L"(strcat \"ab\" \"\" \"cd\")", L"\"abcd\""},
      {L"(strcat)", L"\"\""},
      {L"(strcat \"a\" 1)", L"; error: bad argument type: stringp: 1"},
      {L"(strlen \"hello\")", L"5"},
      {L"(strlen \"ab\" \"c\")", L"3"},
      {L"(substr \"Hello\" 2 3)", L"\"ell\""},
      {L"(substr \"Hello\" 3)", L"\"llo\""},
      {L"(substr \"Hello\" 4 10)", L"\"lo\""},
      {L"(substr \"Hello\" 9)", L"\"\""},
      {L"(substr \"Hello\" 0)", L"; error: bad argument value: positive: 0"},
      {L"(substr \"Hello\" 1 -1)", L"; error: bad argument value: non-negative: -1"},
      {L"(itoa -12)", L"\"-12\""},
      {L"(itoa 1.5)", L"; error: bad argument type: fixnump: 1.5"},
      {L"(atoi \"  42abc\")", L"42"},
      {L"(atoi \"-7\")", L"-7"},
      {L"(atoi \"3.9\")", L"3"},
      {L"(atoi \"x\")", L"0"},
      {L"(atoi \"99999999999\")", L"2147483647"},
      {L"(atof \"1.5e2x\")", L"150.0"},
      {L"(atof \" -0.25\")", L"-0.25"},
      {L"(atof \"7\")", L"7.0"},
      {L"(atof \"2e\")", L"2.0"},
      {L"(atof \"abc\")", L"0.0"},
      {L"(= (atof \"0.1\") 0.1)", L"T"},
      {L"(eq 'a 'A)", L"T"},
      {L"(eq 1 1)", L"T"},
      // Atoms that equal finds the same are eq too; lists only as one list.
      {L"(eq \"a\" \"a\")", L"T"},
      {L"(eq \"a\" \"A\")", L"nil"},
      {L"(eq 1.5 1.5)", L"T"},
      {L"(eq 2 2.0)", L"T"},
      {L"(eq 'a \"A\")", L"nil"},
      {L"(eq '(1) '(1))", L"nil"},
      {L"(setq l '(1)) (eq l l)", L"T"},
      {L"(equal \"a\" \"a\")", L"T"},
      {L"(equal '(1 (2 \"x\") . 3) '(1 (2 \"x\") . 3))", L"T"},
      {L"(equal '(1 2) '(1 2 3))", L"nil"},
      {L"(equal 1.0 1.05 0.1)", L"T"},
      {L"(equal 1.0 1.2 0.1)", L"nil"},
  });
}

TEST_F(EvaluatorTest, RealsPrintWithSixSignificantDigits) {
  struct {
    double value;
    const wchar_t* printed;
  } cases[] = {
      {150.5, L"150.5"},       {1.0, L"1.0"},
      {0.1, L"0.1"},           {-2.5, L"-2.5"},
      {0.0, L"0.0"},           {3.14159265, L"3.14159"},
      {100000.0, L"100000.0"}, {1234567.0, L"1.23457e+06"},
      {1e23, L"1.0e+23"},      {0.0001, L"0.0001"},
      {0.00001, L"1.0e-05"},   {2.5e-7, L"2.5e-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(standin::lisp::formatReal(c.value), c.printed) << c.value;
}

TEST_F(EvaluatorTest, PrintingGoesToTheCommandLine) {
  struct {
    const wchar_t* source;
    const wchar_t* output;
    const wchar_t* value;
  } cases[] = {
      {L"(princ \"x\" 5)", L"; error: bad argument type: filep: 5\n",
       L"; error: bad argument type: filep: 5"},
      {L"(princ \"a\\nb\")", L"a\nb", L"\"a\\nb\""},
      {L"(prin1 \"a\\nb\")", L"\"a\\nb\"", L"\"a\\nb\""},
      {L"(print 5)", L"\n5 ", L"5"},
      {L"(terpri)", L"\n", L"nil"},
      {L"(princ '(1 \"a\" 2.0))", L"(1 a 2.0)", L"(1 \"a\" 2.0)"},
      {L"(prin1 '(1 \"a\"))", L"(1 \"a\")", L"(1 \"a\")"},
      {L"(princ)", L"", L""},
  };
  for (const auto& c : cases) {
    clearOutput();
    EXPECT_EQ(result(c.source), c.value) << c.source;
    EXPECT_EQ(output(), c.output) << c.source;
  }
}

// An error ends its top-level form; the next one runs. The error stands on
// a line of its own.
TEST_F(EvaluatorTest, ErrorsAreReportedAndEvaluationGoesOn) {
  standin::lisp::Interpreter::Outcome last =
      lisp().run(L"(princ \"a\") (car 1) (princ \"b\\n\") (foo) (princ \"c\")");
  EXPECT_EQ(standin::lisp::printed(last.value, true), L"\"c\"");
  EXPECT_TRUE(last.failed);
  EXPECT_EQ(last.error, L"no function definition: FOO");
  EXPECT_EQ(output(),
            L"a\n; error: bad argument type: consp: 1\nb\n; error: no function definition: "
            L"FOO\nc");
  clearOutput();
  EXPECT_EQ(result(L"(princ 1) (princ 2"), L"; error: malformed list on input");
  EXPECT_EQ(output(), L"1\n; error: malformed list on input\n");
}

TEST_F(EvaluatorTest, RunawayRecursionAndNestingEndInErrors) {
  check({
      {L"(defun r (n) (if (> n 0) (r (1- n)) 'done)) (r 1000)", L"DONE"},
      {L"(r 1000000)", L"; error: LISP stack overflow"},
      {L"(setq l nil) (repeat 5000 (setq l (list l))) 1", L"; error: list nested too deeply"},
      // A long list is built and released without deep recursion.
      {L"(setq l nil) (repeat 100000 (setq l (cons 1 l))) (setq l nil)", L"nil"},
  });
}

}  // namespace
