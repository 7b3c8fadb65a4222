// Selection sets as the host's objects: the SelectionSets collection, a set's Select methods in
// each mode with filters, its items and Erase through UNDO, the active and pickfirst sets, and
// how they stand apart from ssget's sets.
#include "lisp_test.h"
#include "prompt_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

// A line along the x axis, a circle above it and a circle far off on
// layer FAR, made in that order.
class SelectionSetObjectTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(
        result(
            L"(setq doc (vla-get-ActiveDocument (vlax-get-acad-object)) ms (vla-get-ModelSpace doc)"
            L"      sets (vla-get-SelectionSets doc))"
            L"(vla-Add (vla-get-Layers doc) \"FAR\")"
            L"(setq l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 10 0 0))"
            L"      c (vla-AddCircle ms (vlax-3d-point 5 5 0) 2.0)"
            L"      far (vla-AddCircle ms (vlax-3d-point 50 5 0) 2.0))"
            L"(vla-put-Layer far \"FAR\")"
            // What a set holds: kind and layer of each, in order.
            L"(defun held (s / out)"
            L"  (vlax-for o s (setq out (cons (strcat (substr (vla-get-ObjectName o) 5) \"@\""
            L"                                        (vla-get-Layer o)) out)))"
            L"  (reverse out))"
            L"(defun typed (type l) (vlax-make-variant (vlax-safearray-fill"
            L"  (vlax-make-safearray type (cons 0 (1- (length l)))) l)))"
            L"(defun codes (l) (typed vlax-vbInteger l))"
            L"(defun values (l) (typed vlax-vbVariant l))"
            L"(defun coords (l) (typed vlax-vbDouble l))"
            L"(setq s (vla-Add sets \"WORK\")) (type s)"),
        L"VLA-OBJECT");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(SelectionSetObjectTest, CollectionAddsNamesOnce) {
  check({
      {L"(vla-get-Count sets)", L"1"},
      {L"(vla-get-Name s)", L"\"WORK\""},
      {L"(vla-Add sets \"work\")", L"; error: Automation Error. The named selection set exists"},
      {L"(vla-Add sets \"\")", L"; error: Automation Error. Invalid input"},
      {L"(eq (vla-Item sets \"Work\") s)", L"T"},
      {L"(eq (vla-Item sets 0) s)", L"T"},
      {L"(vla-Item sets 1)", L"; error: Automation Error. Invalid index"},
      {L"(vla-Item sets \"NONE\")", L"; error: Automation Error. Key not found"},
      {L"(setq b (vla-Add sets \"Other\")) (setq n nil)"
       L"(vlax-for x sets (setq n (cons (vla-get-Name x) n))) (reverse n)",
       L"(\"WORK\" \"Other\")"},
      {L"(vla-Delete s) (vla-get-Count sets)", L"1"},
      {L"(vla-get-Count s)", L"; error: Automation Error. Object was erased"},
      {L"(eq (vla-Item sets 0) b)", L"T"},
      // The name is free again, for a new set.
      {L"(setq s2 (vla-Add sets \"WORK\")) (list (eq s2 s) (vla-get-Count sets))", L"(nil 2)"},
      {L"(vlax-property-available-p s2 'Name T)", L"nil"},
  });
}

TEST_F(SelectionSetObjectTest, SelectRunsSsgetsModesAndFilters) {
  // Each row starts from an empty set.
  struct Row {
    const wchar_t* select;
    const wchar_t* held;
  };
  const Row rows[] = {
      {L"(vla-Select s acSelectionSetWindow (vlax-3d-point -1 -1 0) (vlax-3d-point 20 20 0))",
       L"(\"Line@0\" \"Circle@0\")"},
      {L"(vla-Select s acSelectionSetWindow '(4 -1 0) '(6 1 0))", L"nil"},
      {L"(vla-Select s acSelectionSetCrossing '(4 -1 0) '(6 1 0))", L"(\"Line@0\")"},
      {L"(vla-Select s acSelectionSetFence (coords '(45 5 0 55 5 0)))", L"(\"Circle@FAR\")"},
      {L"(vla-Select s acSelectionSetLast)", L"(\"Circle@FAR\")"},
      {L"(vla-Select s acSelectionSetAll nil nil (codes '(0)) (values '(\"CIRCLE\")))",
       L"(\"Circle@0\" \"Circle@FAR\")"},
      {L"(vla-Select s acSelectionSetAll nil nil (codes '(8)) (values '(\"FAR\")))",
       L"(\"Circle@FAR\")"},
      {L"(vla-Select s acSelectionSetAll nil nil (codes '(-4 0 0 -4))"
       L"  (values '(\"<OR\" \"LINE\" \"ARC\" \"OR>\")))",
       L"(\"Line@0\")"},
      // A point's value compared by coordinates.
      {L"(vla-Select s acSelectionSetAll nil nil (codes '(-4 10))"
       L"  (values (list \">,*,*\" (vlax-3d-point 20 0 0))))",
       L"(\"Circle@FAR\")"},
      {L"(vla-Select s acSelectionSetWindow '(-1 -1 0) '(20 20 0) (codes '(0)) (values "
       L"'(\"LINE\")))",
       L"(\"Line@0\")"},
      // The previous selection: the window of the row before.
      {L"(vla-Select s acSelectionSetPrevious)", L"(\"Line@0\")"},
      {L"(vla-SelectByPolygon s acSelectionSetWindowPolygon"
       L"  (coords '(-1 -1 0 30 -1 0 30 30 0 -1 30 0)))",
       L"(\"Line@0\" \"Circle@0\")"},
      {L"(vla-SelectByPolygon s acSelectionSetCrossingPolygon (coords '(4 -1 0 6 -1 0 5 1 0)))",
       L"(\"Line@0\")"},
      {L"(vla-SelectByPolygon s acSelectionSetFence (coords '(0 5 0 60 5 0)) (codes '(8))"
       L"  (values '(\"FAR\")))",
       L"(\"Circle@FAR\")"},
      {L"(vla-SelectAtPoint s (vlax-3d-point 10 0 0))", L"(\"Line@0\")"},
      {L"(vla-SelectAtPoint s (vlax-3d-point 10 0 0) (codes '(0)) (values '(\"CIRCLE\")))", L"nil"},
      // Selecting again adds to what the set holds, once each.
      {L"(vla-Select s acSelectionSetLast) (vla-Select s acSelectionSetAll)"
       L"(vla-Select s acSelectionSetLast)",
       L"(\"Circle@FAR\" \"Line@0\" \"Circle@0\")"},
      {L"(vla-Select s 9)", L"; error: Automation Error. Invalid input"},
      {L"(vla-SelectByPolygon s acSelectionSetWindow (coords '(0 0 0 1 1 0 1 0 0)))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-SelectByPolygon s acSelectionSetFence (coords '(0 0 1 1)))",
       L"; error: Automation Error. Invalid argument"},
      {L"(vla-Select s acSelectionSetAll nil nil (codes '(0 8)) (values '(\"LINE\")))",
       L"; error: Automation Error. Invalid argument"},
      {L"(vla-Select s acSelectionSetAll nil nil (typed vlax-vbLong '(99999999)) (values '(1)))",
       L"; error: bad SSGET list"},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(result(L"(vla-Clear s) (vla-get-Count s)"), L"0");
    std::wstring got = result(row.select);
    EXPECT_EQ(got.rfind(L"; error", 0) == 0 ? got : result(L"(held s)"), row.held) << row.select;
  }
}

TEST_F(SelectionSetObjectTest, SelectOnScreenAsksAsSsgetDoes) {
  lisp_testing::ScriptedAnswers answers(
      {L"W", L"-1,-1", L"60,20", L"", L"C", L"4,-1", L"60,1", L""});
  check({
      {L"(vla-SelectOnScreen s) (held s)", L"(\"Line@0\" \"Circle@0\" \"Circle@FAR\")"},
      {L"(vla-Clear s) (vla-SelectOnScreen s (codes '(0)) (values '(\"CIRCLE\"))) (held s)",
       L"nil"},
  });
  EXPECT_EQ(answers.left(), 0u);
  EXPECT_NE(output().find(L"Select objects: "), std::wstring::npos) << output();
}

TEST_F(SelectionSetObjectTest, ItemsAndEraseGoThroughTheDrawing) {
  auto step = [&](const wchar_t* form) {
    standin::commands::undoLog().beginStep();
    return result(form);
  };
  check({
      {L"(vla-AddItems s (typed vlax-vbObject (list l c))) (vla-get-Count s)", L"2"},
      {L"(vlax-invoke s 'AddItems (list c l far)) (held s)",
       L"(\"Line@0\" \"Circle@0\" \"Circle@FAR\")"},
      {L"(eq (vla-Item s 1) c)", L"T"},
      {L"(vla-Item s 3)", L"; error: Automation Error. Invalid index"},
      {L"(vlax-invoke s 'RemoveItems (list l)) (held s)", L"(\"Circle@0\" \"Circle@FAR\")"},
      {L"(vla-AddItems s (list (vla-Item (vla-get-Layers doc) 0)))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-Highlight s :vlax-true)", L"nil"},
      {L"(vla-Update s)", L"nil"},
      // An entity erased otherwise leaves the set.
      {L"(vla-AddItems s (list l)) (entdel (vlax-vla-object->ename l)) (held s)",
       L"(\"Circle@0\" \"Circle@FAR\")"},
      {L"(entdel (vlax-vla-object->ename l)) (vla-get-Count s)", L"3"},
  });
  ASSERT_EQ(step(L"(setvar \"CMDECHO\" 0) T"), L"T");
  EXPECT_EQ(step(L"(vla-Erase s) (list (vla-get-Count s) (vla-get-Count sets))"), L"(0 1)");
  EXPECT_EQ(step(L"(list (vlax-erased-p l) (vlax-erased-p far) (ssget \"X\"))"), L"(T T nil)");
  EXPECT_EQ(step(L"(command \"_.UNDO\" 1) (sslength (ssget \"X\"))"), L"3");
  EXPECT_EQ(step(L"(list (vlax-erased-p c) (vla-get-Count s))"), L"(nil 0)");
}

TEST_F(SelectionSetObjectTest, ActiveAndPickfirstSetsFollowTheSelections) {
  check({
      {L"(setq p (ssget \"X\" '((0 . \"CIRCLE\")))) (held (vla-get-ActiveSelectionSet doc))",
       L"(\"Circle@0\" \"Circle@FAR\")"},
      {L"(eq (vla-Item (vla-get-ActiveSelectionSet doc) 0) "
       L"(vlax-ename->vla-object (ssname p 0)))",
       L"T"},
      // It is no member of the collection, and comes back after Delete.
      {L"(vla-get-Count sets)", L"1"},
      {L"(vla-Delete (vla-get-ActiveSelectionSet doc))"
       L"(vla-get-Count (vla-get-ActiveSelectionSet doc))",
       L"2"},
      {L"(vla-Select s acSelectionSetLast) (held (vla-get-ActiveSelectionSet doc))",
       L"(\"Circle@FAR\")"},
      {L"(vla-get-Count (vla-get-PickfirstSelectionSet doc))", L"0"},
      {L"(sssetfirst nil (ssadd (vlax-vla-object->ename l)))"
       L"(held (vla-get-PickfirstSelectionSet doc))",
       L"(\"Line@0\")"},
      // A set object and ssget's set stay apart: neither changes the other.
      {L"(vla-AddItems s (list c)) (ssdel (vlax-vla-object->ename c) p)"
       L"(list (sslength p) (held s))",
       L"(1 (\"Circle@FAR\" \"Circle@0\"))"},
      {L"(wcmatch (vl-catch-all-error-message (vl-catch-all-apply 'sslength (list s)))"
       L"  \"bad argument type: lselsetp: `#<VLA-OBJECT IAcadSelectionSet *\")",
       L"T"},
  });
}

}  // namespace
