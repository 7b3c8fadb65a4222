// Symbols and evaluation: the type predicates, eval and set, a symbol's name
// and value, atoms-family, defun-q, and functions called through symbols
// that a parameter hides.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class SymbolFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(SymbolFunctionsTest, Predicates) {
  check({
      {L"(atom 'a)", L"T"},
      {L"(atom unset)", L"T"},
      {L"(atom '(a b c))", L"nil"},
      {L"(atom '())", L"T"},
      {L"(atom \"s\")", L"T"},
      {L"(listp '(a b c))", L"T"},
      {L"(listp 'a)", L"nil"},
      {L"(listp 4.343)", L"nil"},
      {L"(listp nil)", L"T"},
      {L"(listp (setq v1 '(1 2 43)))", L"T"},
      {L"(vl-consp nil)", L"nil"},
      {L"(vl-consp t)", L"nil"},
      {L"(vl-consp (cons 0 \"LINE\"))", L"T"},
      {L"(vl-symbolp t)", L"T"},
      {L"(vl-symbolp nil)", L"nil"},
      {L"(vl-symbolp 1)", L"nil"},
      {L"(vl-symbolp (list 1))", L"nil"},
      {L"(vl-symbolp 'abc)", L"T"},
      {L"(setq a 2 b nil) (boundp 'a)", L"T"},
      {L"(setq a 2 b nil) (boundp 'b)", L"nil"},
      {L"(boundp 'car)", L"T"},
      {L"(boundp 'never-set)", L"nil"},
      {L"(boundp 1)", L"; error: bad argument type: symbolp: 1"},
      {L"(null nil)", L"T"},
      {L"(not 1)", L"nil"},
      {L"(atom)", L"; error: too few arguments"},
      {L"(listp 1 2)", L"; error: too many arguments"},
  });
}

TEST_F(SymbolFunctionsTest, EvalAndSet) {
  check({
      {L"(setq a 123 b 'a) (eval 4.0)", L"4.0"},
      {L"(eval (abs -10))", L"10"},
      {L"(setq a 123 b 'a) (eval a)", L"123"},
      {L"(setq a 123 b 'a) (eval b)", L"123"},
      {L"(eval '(+ 1 2))", L"3"},
      {L"(eval '(car 1))", L"; error: bad argument type: consp: 1"},
      {L"(set 'a 5.0)", L"5.0"},
      {L"(set (quote b) 'a)", L"A"},
      {L"(set 'b 'a) (set b 640) a", L"640"},
      {L"(set 1 2)", L"; error: bad argument type: symbolp: 1"},
      {L"(set nil 2)", L"; error: bad argument type: symbolp: nil"},
      {L"(set 'a)", L"; error: too few arguments"},
      {L"(vl-symbol-name 'S::STARTUP)", L"\"S::STARTUP\""},
      {L"(progn (setq sym 'my-var) nil) (vl-symbol-name sym)", L"\"MY-VAR\""},
      {L"(vl-symbol-name 1)", L"; error: bad argument type: symbolp: 1"},
      {L"(vl-symbol-value 't)", L"T"},
      {L"(vl-symbol-value 'PI)", L"3.14159"},
      {L"(setq v 7) (vl-symbol-value 'v)", L"7"},
      {L"(vl-symbol-value 'never-set)", L"nil"},
      {L"(vl-symbol-value \"v\")", L"; error: bad argument type: symbolp: \"v\""},
  });
}

TEST_F(SymbolFunctionsTest, AtomsFamily) {
  check({
      {L"(atoms-family 1 '(\"CAR\" \"CDR\" \"XYZ\"))", L"(\"CAR\" \"CDR\" nil)"},
      {L"(atoms-family 0 '(\"car\" \"never-set\"))", L"(CAR nil)"},
      {L"(setq my-own 1) (if (member \"MY-OWN\" (atoms-family 1)) 'found)", L"FOUND"},
      {L"(if (member 'car (atoms-family 0)) 'found)", L"FOUND"},
      {L"(if (member \"NEVER-SET\" (atoms-family 1)) 'found)", L"nil"},
      {L"(atoms-family 2)", L"; error: bad argument value: 0 or 1: 2"},
      {L"(atoms-family 1 '(1))", L"; error: bad argument type: stringp: 1"},
  });
}

TEST_F(SymbolFunctionsTest, DefunQ) {
  check({
      {L"(defun-q my-startup (x) (list x))", L"MY-STARTUP"},
      {L"(defun-q my-startup (x) (list x)) (my-startup 5)", L"(5)"},
      {L"(defun-q my-startup (x) (list x)) (defun-q-list-ref 'my-startup)", L"((X) (LIST X))"},
      {L"(defun-q f (/ a) (setq a 1) a) (f)", L"1"},
      {L"(defun-q f (/ a) (setq a 1) a) (setq a 9) (f) a", L"9"},
      {L"(defun-q f (x) x) (f)", L"; error: too few arguments"},
      {L"(defun-q-list-set 'foo '((x) (* x 3)))", L"FOO"},
      {L"(defun-q-list-set 'foo '((x) (* x 3))) (foo 3)", L"9"},
      {L"(defun-q-list-set 'foo '((x) (* x 3))) (mapcar 'foo '(1 2))", L"(3 6)"},
      // The list can be added to, as startup code does with S::STARTUP.
      {L"(defun-q a1 () (setq r (cons 1 r))) (defun-q a2 () (setq r (cons 2 r)))"
       L"(setq r nil) (defun-q-list-set 'both (append a1 (cdr a2))) (both) r",
       L"(2 1)"},
      {L"(defun-q-list-ref 'car)", L"nil"},
      {L"(defun-q-list-set 'foo 1)", L"; error: bad argument type: listp: 1"},
      {L"(defun-q 1 (x) x)", L"; error: bad argument type: symbolp: 1"},
      {L"(defun-q f x x)", L"; error: bad argument type: listp: X"},
      {L"(setq l '(1 2)) (l)", L"; error: no function definition: L"},
  });
}

// A parameter or local named like a global function hides it as a
// variable only: apply and mapcar given the quoted name still reach it.
TEST_F(SymbolFunctionsTest, ParametersHideFunctionsOnlyAsVariables) {
  check({
      {L"(defun helper (x) (* x 2)) (defun hof (helper x) (apply helper (list x))) (hof 'helper 4)",
       L"8"},
      {L"(defun helper (x) (* x 2)) (defun hof (helper l) (mapcar helper l)) (hof 'helper '(1 2))",
       L"(2 4)"},
      {L"(defun helper (x) (* x 2)) (defun hof (helper x) (apply helper (list x))) (hof helper 4)",
       L"8"},
      // Called by name in a form, the hidden function is not reached.
      {L"(defun hof (f x / list) (setq list 0) (apply f (list x))) (hof '1+ 4)",
       L"; error: no function definition: LIST"},
      {L"(defun hof (car) (apply 'car (list car))) (hof '(1 2))", L"1"},
      {L"(defun hof (g) (apply g '(1))) (hof 'no-such)",
       L"; error: no function definition: NO-SUCH"},
  });
}

}  // namespace
