// Strings and characters: the reference's examples, the edges of positions
// and character codes, and the errors that matter.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class StringFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(StringFunctionsTest, Read) {
  check({
      {L"(read \"hello\")", L"HELLO"},
      {L"(read \"hello there\")", L"HELLO"},
      {L"(read \"\\\"Hi Y'all\\\"\")", L"\"Hi Y'all\""},
      {L"(read \"(a b c)\")", L"(A B C)"},
      {L"(read \"1.2300\")", L"1.23"},
      {L"(read \"87\")", L"87"},
      {L"(read \"87 3.2\")", L"87"},
      {L"(read \"'(1 . 2)\")", L"(QUOTE (1 . 2))"},
      {L"(read \"\")", L"nil"},
      {L"(read \"  ; only a comment\")", L"nil"},
      {L"(read)", L"nil"},
      {L"(read \"(a b\")", L"; error: malformed list on input"},
      {L"(read 5)", L"; error: bad argument type: stringp: 5"},
  });
}

TEST_F(StringFunctionsTest, CaseAndCharacters) {
  check({
      {L"(strcase \"Sample\")", L"\"SAMPLE\""},
      {L"(strcase \"Sample\" T)", L"\"sample\""},
      {L"(strcase \"Sample\" nil)", L"\"SAMPLE\""},
      // Letters beyond ASCII, whatever the process locale.
      {L"(strcase \"\u00e9t\u00e9 \u0142\u00ff \u03c9 \u0436\u0451\")",
       L"\"\u00c9T\u00c9 \u0141\u0178 \u03a9 \u0416\u0401\""},
      {L"(strcase \"\u00c9T\u00c9 \u0141\u0178 \u03a9 \u0416\u0401 \u00d7\" t)",
       L"\"\u00e9t\u00e9 \u0142\u00ff \u03c9 \u0436\u0451 \u00d7\""},
      {L"(strcase \"a1-b\")", L"\"A1-B\""},
      {L"(strcase 1)", L"; error: bad argument type: stringp: 1"},
      {L"(chr 65)", L"\"A\""},
      {L"(chr 66)", L"\"B\""},
      {L"(chr 97)", L"\"a\""},
      {L"(chr 8364)", L"\"\x20AC\""},
      {L"(chr 0)", L"\"\""},
      {L"(chr -1)", L"; error: bad argument value: out of range: -1"},
      {L"(chr 65.0)", L"; error: bad argument type: fixnump: 65.0"},
      {L"(ascii \"A\")", L"65"},
      {L"(ascii \"a\")", L"97"},
      {L"(ascii \"BIG\")", L"66"},
      {L"(ascii \"\")", L"0"},
      {L"(ascii (chr 128512))", L"128512"},  // beyond 16 bits, on every platform
      {L"(ascii 'a)", L"; error: bad argument type: stringp: A"},
  });
}

TEST_F(StringFunctionsTest, PrintedAndCodes) {
  check({
      {L"(vl-prin1-to-string \"abc\")", L"\"\\\"abc\\\"\""},
      {L"(vl-prin1-to-string \"c:\\\\temp\")", L"\"\\\"c:\\\\\\\\temp\\\"\""},
      {L"(vl-prin1-to-string 'abc)", L"\"ABC\""},
      {L"(vl-prin1-to-string '(1 \"a\" 2.5))", L"\"(1 \\\"a\\\" 2.5)\""},
      {L"(vl-princ-to-string \"abc\")", L"\"abc\""},
      {L"(vl-princ-to-string \"c:\\\\temp\")", L"\"c:\\\\temp\""},
      {L"(vl-princ-to-string '(1 \"a\"))", L"\"(1 a)\""},
      {L"(vl-princ-to-string nil)", L"\"nil\""},
      {L"(vl-string->list \"\")", L"nil"},
      {L"(vl-string->list \"12\")", L"(49 50)"},
      {L"(vl-list->string nil)", L"\"\""},
      {L"(vl-list->string '(49 50))", L"\"12\""},
      {L"(vl-list->string '(49 \"a\"))", L"; error: bad argument type: fixnump: \"a\""},
      {L"(vl-list->string 5)", L"; error: bad argument type: listp: 5"},
      {L"(vl-string-elt \"May\" 1)", L"97"},
      {L"(vl-string-elt \"May\" 0)", L"77"},
      {L"(vl-string-elt \"May\" 3)", L"; error: bad argument value: out of range: 3"},
      {L"(vl-string-elt \"May\" -1)", L"; error: bad argument value: out of range: -1"},
  });
}

TEST_F(StringFunctionsTest, Trimming) {
  check({
      {L"(vl-string-left-trim \" \\t\\n\" \"\\n\\t STR \")", L"\"STR \""},
      {L"(vl-string-left-trim \"12456789\" \"12463CPO is not R2D2\")", L"\"3CPO is not R2D2\""},
      {L"(vl-string-left-trim \" \" \" There are too many spaces here\")",
       L"\"There are too many spaces here\""},
      {L"(vl-string-right-trim \" \" \"There are too many spaces here      \")",
       L"\"There are too many spaces here\""},
      {L"(vl-string-right-trim \"1356789\" \"3CPO is not R2D2\")", L"\"3CPO is not R2D2\""},
      {L"(vl-string-trim \" \\t\\n\" \" \\t\\n STR \\n\\t \")", L"\"STR\""},
      {L"(vl-string-trim \"this is junk\" \"this is junk Don't call this junk! this is junk\")",
       L"\"Don't call this junk!\""},
      {L"(vl-string-trim \" \" \"  Leave me alone  \")", L"\"Leave me alone\""},
      {L"(vl-string-trim \"ab\" \"abba\")", L"\"\""},
      {L"(vl-string-trim \"\" \" a \")", L"\" a \""},
      {L"(vl-string-trim 32 \" a \")", L"; error: bad argument type: stringp: 32"},
  });
}

TEST_F(StringFunctionsTest, Searching) {
  check({
      {L"(vl-string-mismatch \"VL-FUN\" \"VL-VAR\")", L"3"},
      {L"(vl-string-mismatch \"vl-fun\" \"avl-var\")", L"0"},
      {L"(vl-string-mismatch \"vl-fun\" \"avl-var\" 0 1)", L"3"},
      {L"(vl-string-mismatch \"VL-FUN\" \"Vl-vAR\")", L"1"},
      {L"(vl-string-mismatch \"VL-FUN\" \"Vl-vAR\" 0 0 T)", L"3"},
      {L"(vl-string-mismatch \"abc\" \"abc\")", L"3"},
      {L"(vl-string-mismatch \"abc\" \"abc\" 9)", L"0"},
      {L"(vl-string-position (ascii \"z\") \"azbdc\")", L"1"},
      {L"(vl-string-position 122 \"azbzc\")", L"1"},
      {L"(vl-string-position (ascii \"x\") \"azbzc\")", L"nil"},
      {L"(vl-string-position (ascii \"z\") \"azbzlmnqc\")", L"1"},
      {L"(vl-string-position (ascii \"z\") \"azbzlmnqc\" nil t)", L"3"},
      {L"(vl-string-position (ascii \"z\") \"azbzlmnqc\" 2)", L"3"},
      {L"(vl-string-position (ascii \"z\") \"azbzlmnqc\" 4 t)", L"nil"},
      {L"(vl-string-position (ascii \"z\") \"azbzlmnqc\" 9)", L"nil"},
      {L"(vl-string-position \"z\" \"azb\")", L"; error: bad argument type: fixnump: \"z\""},
      {L"(vl-string-search \"foo\" \"pfooyey on you\")", L"1"},
      {L"(vl-string-search \"who\" \"pfooyey on you\")", L"nil"},
      {L"(vl-string-search \"foo\" \"fooey-more-fooey\" 1)", L"11"},
      {L"(vl-string-search \"\" \"abc\")", L"0"},
      {L"(vl-string-search \"c\" \"abc\" 3)", L"nil"},
      {L"(vl-string-search \"c\" \"abc\" 30)", L"nil"},
      {L"(vl-string-search \"\x20AC\" \"\x20AC"
       L"abc\x4E2D\x20AC\" 1)",
       L"5"},
      {L"(vl-string-search \"a\" \"abc\" -1)", L"; error: bad argument value: out of range: -1"},
      {L"(vl-string-search 'a \"abc\")", L"; error: bad argument type: stringp: A"},
  });
}

TEST_F(StringFunctionsTest, Replacing) {
  check({
      {L"(vl-string-subst \"Obi-wan\" \"Ben\" \"Ben Kenobi\")", L"\"Obi-wan Kenobi\""},
      {L"(vl-string-subst \"Obi-wan\" \"Ben\" \"ben Kenobi\")", L"\"ben Kenobi\""},
      {L"(vl-string-subst \"Obi-wan\" \"Ben\" \"Ben Kenobi Ben\")", L"\"Obi-wan Kenobi Ben\""},
      {L"(vl-string-subst \"Obi-wan\" \"Ben\" \"Ben \\\"Ben\\\" Kenobi\" 3)",
       L"\"Ben \\\"Obi-wan\\\" Kenobi\""},
      {L"(vl-string-subst \"\" \"-\" \"a-b-c\")", L"\"ab-c\""},
      {L"(vl-string-subst \"x\" \"b\" \"ab\" 5)", L"\"ab\""},
      {L"(vl-string-subst \"x\" \"b\")", L"; error: too few arguments"},
      {L"(vl-string-translate \"abcABC\" \"123123\" \"A is for Apple\")", L"\"1 is for 1pple\""},
      {L"(vl-string-translate \"abc\" \"123\" \"A is for Apple\")", L"\"A is for Apple\""},
      {L"(vl-string-translate \"ab\" \"1\" \"abc\")", L"\"1bc\""},  // past TO's end: kept
      {L"(vl-string-translate \"ab\" \"12\" nil)", L"; error: bad argument type: stringp: nil"},
  });
}

}  // namespace
