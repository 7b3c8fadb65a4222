// The display functions a headless console accepts (redraw grdraw grvecs
// grtext menucmd vports setview), the namespaces applications share
// (vl-bb-set vl-doc-set ...) and gc, with the reference's examples.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class DisplayFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(DisplayFunctionsTest, NoScreenToDrawOn) {
  ASSERT_EQ(result(L"(setq e (entmakex '((0 . \"LINE\") (10 0 0) (11 1 1)))) T"), L"T");
  check({
      {L"(redraw)", L"nil"},
      {L"(redraw e 3)", L"nil"},
      {L"(redraw 5)", L"; error: bad argument type: lentityp: 5"},
      {L"(grdraw '(0 0) '(5 5) 1 1)", L"nil"},
      {L"(grdraw '(0 0) \"x\" 1)", L"; error: bad argument type: 2D/3D point: \"x\""},
      {L"(grdraw '(0 0) '(1 1))", L"; error: too few arguments"},
      {L"(grvecs '(1 (1 2) (3 4) 7 (1 1 0) (2 2 0)))", L"nil"},
      {L"(grvecs '(1 (1 2) \"x\"))", L"; error: bad argument type: 2D/3D point: \"x\""},
      {L"(grtext -1 \"Status\")", L"\"Status\""},
      {L"(grtext)", L"nil"},
      {L"(grtext 1)", L"; error: too few arguments"},
      {L"(menucmd \"P1=+POP1.ID_Line\")", L"nil"},
      {L"(menucmd 1)", L"; error: bad argument type: stringp: 1"},
      // One viewport, the whole screen, numbered as CVPORT says.
      {L"(vports)", L"((2 (0.0 0.0) (1.0 1.0)))"},
      {L"(setq v '((40 . 9.0) (10 6.0 4.5) (41 . 12.0))) (equal (setview v) v)", L"T"},
      {L"(setview 5)", L"; error: bad argument type: listp: 5"},
      {L"(gc)", L"nil"},
  });
}

TEST_F(DisplayFunctionsTest, BlackboardAndDocumentNamespaces) {
  check({
      // The blackboard keeps its own value apart from the document's symbol.
      {L"(vl-bb-set '*example* 0)", L"0"},
      {L"(vl-bb-ref '*example*)", L"0"},
      {L"*example*", L"nil"},
      {L"(setq *example* -1) (vl-bb-ref '*example*)", L"0"},
      {L"(vl-bb-ref 'nothing)", L"nil"},
      {L"(vl-bb-set '*example* nil) (vl-bb-ref '*example*)", L"nil"},
      {L"(vl-bb-set \"x\" 1)", L"; error: bad argument type: symbolp: \"x\""},
      // From the document's own namespace these are its global symbols.
      {L"(vl-doc-set 'shared 42) shared", L"42"},
      {L"(setq shared \"text\") (vl-doc-ref 'shared)", L"\"text\""},
      {L"(vl-propagate 'shared)", L"\"text\""},
  });
}

}  // namespace
