// Lists built, searched, filtered and sorted: the reference's examples and
// the errors that matter.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ListManipulationTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    result(L"(defun intp (x) (eq (type x) 'INT))");  // a predicate to pass around
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(ListManipulationTest, CarCdrCombinations) {
  check({
      {L"(cadddr '(1 2 3 4 5))", L"4"},
      {L"(cddddr '(1 2 3 4 5))", L"(5)"},
      {L"(caaaar '((((a)))))", L"A"},
      {L"(cdaaar '((((a b)))))", L"(B)"},
      {L"(caddar '((1 2 3)))", L"3"},
      {L"(cadadr '(0 (1 2)))", L"2"},
      {L"(cadddr '(1 2))", L"nil"},
      {L"(cadddr '(1 2 3 . 4))", L"; error: bad argument type: consp: 4"},
      {L"(caaaar 5)", L"; error: bad argument type: consp: 5"},
      {L"(cdddar)", L"; error: too few arguments"},
  });
}

TEST_F(ListManipulationTest, LastAndSubst) {
  check({
      {L"(last '(a b c))", L"C"},
      {L"(last '(a b (c)))", L"(C)"},
      {L"(last '(1 . 2))", L"2"},
      {L"(last '(1 2 . 3))", L"3"},
      {L"(last '(nil))", L"nil"},
      {L"(setq sample '(a b (c d) b))", L"(A B (C D) B)"},
      {L"(subst 'qq 'b sample)", L"(A QQ (C D) QQ)"},
      {L"(subst 'qq 'z sample)", L"(A B (C D) B)"},
      {L"(subst 'qq '(c d) sample)", L"(A B QQ B)"},
      {L"(subst '(qq rr) '(c d) sample)", L"(A B (QQ RR) B)"},
      {L"(subst '(qq rr) 'z sample)", L"(A B (C D) B)"},
      {L"(subst 1 'a '((a) a))", L"((A) 1)"},  // top level only
      {L"(subst '(8 . \"NEW\") '(8 . \"0\") '((0 . \"LINE\") (8 . \"0\")))",
       L"((0 . \"LINE\") (8 . \"NEW\"))"},
      {L"(subst 2.0 2 '(1 2 . 3))", L"(1 2.0 . 3)"},
      {L"(subst 1 2 nil)", L"nil"},
      {L"(subst 1 2 3)", L"; error: bad argument type: listp: 3"},
      {L"(subst 1 2)", L"; error: too few arguments"},
  });
}

TEST_F(ListManipulationTest, Building) {
  check({
      {L"(vl-list* 1)", L"1"},
      {L"(vl-list* 0 \"text\")", L"(0 . \"text\")"},
      {L"(vl-list* 1 2 3)", L"(1 2 . 3)"},
      {L"(vl-list* 1 2 '(3 4))", L"(1 2 3 4)"},
      {L"(vl-list* 1 nil)", L"(1)"},
      {L"(vl-list*)", L"; error: too few arguments"},
      {L"(vl-list-length nil)", L"0"},
      {L"(vl-list-length '(1 2))", L"2"},
      {L"(vl-list-length '(1 2 . 3))", L"nil"},
      {L"(vl-list-length 5)", L"; error: bad argument type: listp: 5"},
  });
}

TEST_F(ListManipulationTest, Searching) {
  check({
      {L"(vl-position 'c '(a b c d e))", L"2"},
      {L"(vl-position \"b\" '(\"a\" \"b\"))", L"1"},
      {L"(vl-position 'z '(a b))", L"nil"},
      {L"(vl-position 1 5)", L"; error: bad argument type: listp: 5"},
      {L"(vl-member-if '(lambda (x) (> x 2)) '(1 2 3 4))", L"(3 4)"},
      {L"(vl-member-if 'intp '(a \"b\"))", L"nil"},
      {L"(vl-member-if-not 'intp '(1 a 2))", L"(A 2)"},
      {L"(vl-member-if-not 'intp '(1 2))", L"nil"},
      {L"(vl-member-if 'nothing '(1))", L"; error: no function definition: NOTHING"},
      {L"(vl-every '= '(1 2) '(1 3))", L"nil"},
      {L"(vl-every '= '(1 2 3) '(1 2))", L"T"},  // the shortest list ends it
      {L"(vl-every 'intp nil)", L"T"},
      {L"(vl-every '(lambda (x) (> x 0)) '(1 2 3))", L"T"},
      {L"(vl-some '= '(1 2) '(3 2))", L"T"},
      {L"(vl-some '(lambda (x) (if (> x 1) (* x 10))) '(1 2 3))", L"20"},
      {L"(vl-some 'null '(1 2))", L"nil"},
      {L"(vl-some '= '(1) 5)", L"; error: bad argument type: listp: 5"},
      {L"(vl-some '=)", L"; error: too few arguments"},
  });
}

TEST_F(ListManipulationTest, Removing) {
  check({
      {L"(vl-remove 2.5 (list 2.5 t 0 \"abc\" 2.5))", L"(T 0 \"abc\")"},
      {L"(vl-remove 'b '(a b c b))", L"(A C)"},
      {L"(vl-remove \"x\" '(\"x\" \"y\"))", L"(\"y\")"},
      {L"(vl-remove 'z nil)", L"nil"},
      {L"(vl-remove-if 'intp '(1 a 2 b))", L"(A B)"},
      {L"(vl-remove-if-not 'intp '(1 a 2 b))", L"(1 2)"},
      {L"(vl-remove-if '(lambda (x) (= (car x) 8)) '((0 . \"LINE\") (8 . \"0\")))",
       L"((0 . \"LINE\"))"},
      {L"(vl-remove-if 'intp '(1 . 2))", L"; error: bad list: (1 . 2)"},
      {L"(vl-remove-if-not 'intp \"ab\")", L"; error: bad argument type: listp: \"ab\""},
  });
}

TEST_F(ListManipulationTest, Sorting) {
  check({
      {L"(vl-sort '(3 2 1 3) '<)", L"(1 2 3)"},  // one 3 only, as the reference says
      {L"(vl-sort '((1 3) (2 2) (3 1)) (function (lambda (e1 e2) (< (cadr e1) (cadr e2)))))",
       L"((3 1) (2 2) (1 3))"},
      {L"(vl-sort '(a d c b a) '(lambda (s1 s2) (< (vl-position s1 '(a b c d)) "
       L"(vl-position s2 '(a b c d)))))",
       L"(A B C D)"},
      {L"(vl-sort '(2.0 1.0 2.0) '<)", L"(1.0 2.0 2.0)"},  // reals are kept
      {L"(vl-sort '(\"b\" \"a\" \"b\") '<)", L"(\"a\" \"b\" \"b\")"},
      {L"(vl-sort nil '<)", L"nil"},
      {L"(vl-sort '(5 4 3 2 1 0 9 8 7 6) '<)", L"(0 1 2 3 4 5 6 7 8 9)"},
      {L"(vl-sort '(1 2 3) '(lambda (a b) t))", L"(1 2 3)"},  // a careless comparison ends
      {L"(vl-sort '(1 \"a\") '<)", L"; error: bad argument type: numberp: \"a\""},
      {L"(vl-sort 5 '<)", L"; error: bad argument type: listp: 5"},
      {L"(vl-sort '(1 2) 'nothing)", L"; error: no function definition: NOTHING"},
      {L"(vl-sort-i '(\"a\" \"d\" \"f\" \"c\") '>)", L"(2 1 3 0)"},
      {L"(vl-sort-i '(3 2 1 3) '<)", L"(2 1 3 0)"},
      {L"(vl-sort-i '((1 3) (2 2) (3 1)) (function (lambda (e1 e2) (< (cadr e1) (cadr e2)))))",
       L"(2 1 0)"},
      {L"(vl-sort-i '(a d c b a) '(lambda (s1 s2) (< (vl-position s1 '(a b c d)) "
       L"(vl-position s2 '(a b c d)))))",
       L"(4 0 3 2 1)"},
      {L"(vl-sort-i nil '<)", L"nil"},
  });
}

TEST_F(ListManipulationTest, AlphabeticalSort) {
  check({
      {L"(acad_strlsort '(\"Jan\" \"Feb\" \"Mar\" \"Apr\" \"May\" \"Jun\" \"Jul\" \"Aug\" \"Sep\" "
       L"\"Oct\" \"Nov\" \"Dec\"))",
       L"(\"Apr\" \"Aug\" \"Dec\" \"Feb\" \"Jan\" \"Jul\" \"Jun\" \"Mar\" \"May\" \"Nov\" \"Oct\" "
       L"\"Sep\")"},
      {L"(acad_strlsort '(\"b\" \"A\" \"a\" \"B\"))", L"(\"A\" \"a\" \"B\" \"b\")"},
      {L"(acad_strlsort '(\"ab\" \"a\"))", L"(\"a\" \"ab\")"},
      {L"(acad_strlsort nil)", L"nil"},
      {L"(acad_strlsort '(\"a\" 1))", L"nil"},
      {L"(acad_strlsort 5)", L"; error: bad argument type: listp: 5"},
  });
}

}  // namespace
