// Lists as a whole, functions as values, wild cards and numbers as text.
#include <clocale>
#include <filesystem>

#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ListTextFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(ListTextFunctionsTest, Lists) {
  check({
      {L"(assoc 8 '((0 . \"LINE\") (8 . \"WALLS\")))", L"(8 . \"WALLS\")"},
      {L"(assoc \"b\" '((\"a\" 1) (\"b\" 2)))", L"(\"b\" 2)"},  // equal, not eq
      {L"(assoc 10 '((10 1.0 2.0)))", L"(10 1.0 2.0)"},
      {L"(assoc 9 '((8 . 1)))", L"nil"},
      {L"(assoc 8 nil)", L"nil"},
      {L"(assoc 8 5)", L"; error: bad argument type: listp: 5"},
      {L"(nth 0 '(a b))", L"A"},
      {L"(nth 1 '(a b))", L"B"},
      {L"(nth 2 '(a b))", L"nil"},
      {L"(nth -1 '(a b))", L"; error: bad argument value: non-negative: -1"},
      {L"(nth 1.0 '(a b))", L"; error: bad argument type: fixnump: 1.0"},
      {L"(length '(1 2 3))", L"3"},
      {L"(length nil)", L"0"},
      {L"(length '(1 . 2))", L"; error: bad list: (1 . 2)"},
      {L"(length \"abc\")", L"; error: bad argument type: listp: \"abc\""},
      {L"(reverse '(1 (2 3) 4))", L"(4 (2 3) 1)"},
      {L"(reverse nil)", L"nil"},
      {L"(append '(1 2) nil '(3) '(4 5))", L"(1 2 3 4 5)"},
      {L"(append)", L"nil"},
      {L"(append '(1) 2)", L"; error: bad argument type: listp: 2"},
      {L"(setq a '(1 2)) (append a '(3)) a", L"(1 2)"},  // the first list is copied
      {L"(member 2 '(1 2 3))", L"(2 3)"},
      {L"(member \"b\" '(\"a\" \"b\"))", L"(\"b\")"},
      {L"(member 4 '(1 2 3))", L"nil"},
      {L"(last '(1 2 3))", L"3"},
      {L"(last nil)", L"nil"},
  });
}

TEST_F(ListTextFunctionsTest, FunctionsAsValues) {
  check({
      {L"((lambda (x) (* x x)) 7)", L"49"},
      {L"(type (lambda (x) x))", L"USUBR"},
      {L"(setq y 1) ((lambda (x / y) (setq y x)) 5) y", L"1"},  // locals come back
      {L"(mapcar '1+ '(1 2 3))", L"(2 3 4)"},
      {L"(mapcar '+ '(1 2 3) '(10 20))", L"(11 22)"},  // the shortest list ends it
      {L"(mapcar '(lambda (p) (car p)) '((1 . a) (2 . b)))", L"(1 2)"},
      {L"(mapcar (function (lambda (a b) (list b a))) '(1 2) '(x y))", L"((X 1) (Y 2))"},
      {L"(mapcar car '((1) (2)))", L"(1 2)"},
      {L"(defun twice (x) (* 2 x)) (mapcar 'twice '(4))", L"(8)"},
      {L"(mapcar 'strcat nil)", L"nil"},
      {L"(mapcar 'nothing '(1))", L"; error: no function definition: NOTHING"},
      {L"(mapcar 5 '(1))", L"; error: bad function: 5"},
      {L"(mapcar '1+ 5)", L"; error: bad argument type: listp: 5"},
      {L"(mapcar '1+ '(1 \"a\"))", L"; error: bad argument type: numberp: \"a\""},
      {L"(apply '+ '(1 2 3))", L"6"},
      {L"(apply 'strcat '(\"a\" \"b\"))", L"\"ab\""},
      {L"(apply '(lambda (a b) (- a b)) '(5 3))", L"2"},
      {L"(apply 'car '((1) (2)))", L"; error: too many arguments"},
      {L"(apply '+ 1)", L"; error: bad argument type: listp: 1"},
      // The special forms that take values: and, or, progn, if, setq.
      {L"(apply 'and (mapcar '(lambda (x) (> x 0)) '(1 2 3)))", L"T"},
      {L"(apply 'and '(1 nil 3))", L"nil"},
      {L"(apply 'and nil)", L"T"},
      {L"(apply 'or '(nil nil))", L"nil"},
      {L"(apply 'or '(nil 2))", L"T"},
      {L"(mapcar 'and '(1 nil 3) '(4 5 nil))", L"(T nil nil)"},
      {L"(mapcar 'or '(nil nil) '(nil 1))", L"(nil T)"},
      {L"(apply 'progn '(1 (2 3)))", L"(2 3)"},
      {L"(apply 'if '(nil 1 2))", L"2"},
      {L"(apply 'setq '(applied (1 2))) applied", L"(1 2)"},
      {L"(apply 'while '(nil))", L"; error: bad function: #<SUBR WHILE>"},
      {L"(lambda)", L"; error: too few arguments"},
      {L"(lambda 5)", L"; error: bad argument type: listp: 5"},
  });
}

TEST_F(ListTextFunctionsTest, Wcmatch) {
  check({
      {L"(wcmatch \"LINE\" \"LINE\")", L"T"},
      {L"(wcmatch \"line\" \"LINE\")", L"nil"},  // case counts
      {L"(wcmatch \"WALLS\" \"W*\")", L"T"},
      {L"(wcmatch \"W\" \"W*\")", L"T"},
      {L"(wcmatch \"ABCABD\" \"*AB?\")", L"T"},
      {L"(wcmatch \"ABCABX\" \"*AB[CD]\")", L"nil"},
      {L"(wcmatch \"A7\" \"@#\")", L"T"},
      {L"(wcmatch \"77\" \"@#\")", L"nil"},
      {L"(wcmatch \"-\" \".\")", L"T"},
      {L"(wcmatch \"a\" \".\")", L"nil"},
      {L"(wcmatch \"ARC\" \"LINE,ARC\")", L"T"},
      {L"(wcmatch \"ARC\" \"~LINE\")", L"T"},
      {L"(wcmatch \"LINE\" \"~LINE\")", L"nil"},
      {L"(wcmatch \"test5\" \"test[4-69]\")", L"T"},
      {L"(wcmatch \"test7\" \"test[4-69]\")", L"nil"},
      {L"(wcmatch \"x\" \"[~abc]\")", L"T"},
      {L"(wcmatch \"-\" \"[a-]\")", L"T"},
      {L"(wcmatch \"]\" \"[]a]\")", L"T"},
      {L"(wcmatch \"a,b\" \"*`,*\")", L"T"},
      {L"(wcmatch \"ab\" \"*`,*\")", L"nil"},
      {L"(wcmatch \"*U2\" \"`*U2\")", L"T"},
      {L"(wcmatch \"XU2\" \"`*U2\")", L"nil"},
      {L"(wcmatch \"a,\" \"[,]\")", L"nil"},  // one character only
      {L"(wcmatch \",\" \"[,]\")", L"T"},     // a comma in a set separates nothing
      {L"(wcmatch \"\" \"*\")", L"T"},
      {L"(wcmatch \"\" \"\")", L"T"},
      {L"(wcmatch \"a\" \"\")", L"nil"},
      {L"(wcmatch 1 \"*\")", L"; error: bad argument type: stringp: 1"},
  });
}

TEST_F(ListTextFunctionsTest, WcmatchStaysLinearOnRuns) {
  std::wstring text(20000, L'a');
  std::wstring pattern;
  for (int i = 0; i < 50; ++i) pattern += L"*a";
  EXPECT_EQ(result(L"(wcmatch \"" + text + L"b\" \"" + pattern + L"\")"), L"nil");
}

TEST_F(ListTextFunctionsTest, RtosAndDistofInDecimals) {
  check({
      {L"(rtos 17.5 2 2)", L"\"17.50\""},
      {L"(rtos 17.5)", L"\"17.5000\""},  // LUNITS 2 and LUPREC 4 when unset
      {L"(rtos 17 2 0)", L"\"17\""},
      {L"(rtos 0.5 2 0)", L"\"1\""},  // halves away from zero
      {L"(rtos -2.5 2 0)", L"\"-3\""},
      {L"(rtos 2.675 2 2)", L"\"2.68\""},  // as written, not as the binary value
      {L"(rtos 99.995 2 2)", L"\"100.00\""},
      {L"(rtos -0.0001 2 2)", L"\"0.00\""},
      {L"(rtos 1e20 2 1)", L"\"100000000000000000000.0\""},
      {L"(rtos 0.000123 2 6)", L"\"0.000123\""},
      {L"(rtos 17.5 1 4)", L"\"1.7500E+01\""},
      {L"(rtos 0.00123 1 2)", L"\"1.23E-03\""},
      {L"(rtos 9.99 1 1)", L"\"1.0E+01\""},
      {L"(rtos 3.14159 2 30)", L"\"3.1415900000000000\""},  // at most 16 places
      {L"(rtos 1.0 2 -1)", L"; error: bad argument value: non-negative: -1"},
      {L"(rtos 1.0 7)", L"; error: bad argument value: 7"},
      {L"(rtos \"1\")", L"; error: bad argument type: numberp: \"1\""},
      {L"(distof \"17.50\" 2)", L"17.5"},
      {L"(distof \"17.50\")", L"17.5"},
      {L"(distof \" -.5 \")", L"-0.5"},
      {L"(distof \"5.\")", L"5.0"},
      {L"(distof \"1.7500E+01\" 1)", L"17.5"},
      {L"(distof \"+2\")", L"2.0"},
      {L"(distof \"1,5\")", L"nil"},
      {L"(distof \"1 5\")", L"nil"},
      {L"(distof \"\")", L"nil"},
      {L"(distof \".\")", L"nil"},
      {L"(distof \"e5\")", L"nil"},
      {L"(distof \"--1\")", L"nil"},
      {L"(distof \"1e\")", L"nil"},
      {L"(distof 5)", L"; error: bad argument type: stringp: 5"},
  });
  EXPECT_EQ(result(L"(distof \"1'6\\\"\" 4)"), L"18.0");
}

TEST_F(ListTextFunctionsTest, NumbersAsTextIgnoreTheLocale) {
  const char* saved = std::setlocale(LC_ALL, nullptr);
  std::string restore = saved != nullptr ? saved : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  std::wstring written = result(L"(rtos 1234.5 2 2)");
  std::wstring read = result(L"(distof \"1234.5\")");
  std::setlocale(LC_ALL, restore.c_str());
  EXPECT_EQ(written, L"\"1234.50\"");
  EXPECT_EQ(read, L"1234.5");
}

TEST_F(ListTextFunctionsTest, Findfile) {
  std::filesystem::path file = writeFile("found.lsp", "(princ)");
  // As the printer writes the path: a backslash doubled.
  std::wstring printed = L"\"";
  for (wchar_t c : file.wstring()) printed += c == L'\\' ? std::wstring(2, c) : std::wstring(1, c);
  printed += L"\"";
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(tempDir());
  std::wstring bare = result(L"(findfile \"found.lsp\")");
  std::wstring missing = result(L"(findfile \"absent.lsp\")");
  std::filesystem::current_path(saved);
  EXPECT_EQ(bare, printed);
  EXPECT_EQ(missing, L"nil");
  // Forward slashes: the path goes inside a LISP string.
  EXPECT_EQ(result(L"(findfile \"" + file.generic_wstring() + L"\")"), printed);
  EXPECT_EQ(result(L"(findfile \"" + tempDir().generic_wstring() + L"/nothing\")"), L"nil");
  EXPECT_EQ(result(L"(findfile \"\")"), L"nil");
  EXPECT_EQ(result(L"(findfile nil)"), L"; error: bad argument type: stringp: nil");
}

}  // namespace
