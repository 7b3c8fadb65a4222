// The colour object: an entity's TrueColor is a copy that sets the entity
// when put back (62 and 420 as the host writes both), a free one comes
// from GetInterfaceObject, and a layer's TrueColor.
#include "lisp_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ColourTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(result(L"(setq acad (vlax-get-acad-object) doc (vla-get-ActiveDocument acad)"
                     L"      ms (vla-get-ModelSpace doc)"
                     L"      l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 1 0 0))"
                     L"      e (vlax-vla-object->ename l) tc (vla-get-TrueColor l))"
                     L"(defun g (c) (cdr (assoc c (entget e))))"
                     L"(type tc)"),
              L"VLA-OBJECT");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(ColourTest, AnEntitysColourIsACopyToPutBack) {
  check({
      {L"(list (vla-get-ColorMethod tc) (vla-get-ColorIndex tc) (vla-get-EntityColor tc))",
       L"(192 256 -1073741824)"},  // by layer
      {L"(vla-put-Color l acRed) (list (vla-get-ColorMethod tc) (vla-get-ColorIndex tc))",
       L"(192 256)"},  // taken when it was read
      {L"(setq tc (vla-get-TrueColor l)) (list (vla-get-ColorMethod tc) (vla-get-Red tc)"
       L" (vla-get-Green tc))",
       L"(195 255 0)"},
      {L"(vla-SetRGB tc 80 100 244) (list (g 62) (g 420))", L"(1 nil)"},  // not yet put back
      {L"(vla-put-TrueColor l tc) (list (g 62) (g 420))", L"(171 5268724)"},
      {L"(setq tc (vla-get-TrueColor l)) (list (vla-get-ColorMethod tc) (vla-get-Red tc)"
       L" (vla-get-Green tc) (vla-get-Blue tc) (vla-get-ColorIndex tc))",
       L"(194 80 100 244 171)"},
      {L"(vla-put-Green tc 0) (vla-put-TrueColor l tc) (g 420)", L"5243124"},
      {L"(vla-put-ColorIndex tc 3) (vla-put-TrueColor l tc) (list (g 62) (g 420))",
       L"(3 nil)"},  // the RGB goes
      {L"(vla-put-ColorMethod tc acColorMethodByBlock) (vla-put-TrueColor l tc) (g 62)", L"0"},
      {L"(vla-put-ColorMethod tc acColorMethodByRGB) (list (vla-get-ColorMethod tc)"
       L" (vla-get-Red tc))",
       L"(194 0)"},
      {L"(vla-put-EntityColor tc -1023410170) (list (vla-get-ColorMethod tc)"
       L" (vla-get-ColorIndex tc))",
       L"(195 6)"},  // 0xC3000006: colour 6
      {L"(vla-SetRGB tc 300 0 0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-ColorIndex tc 257)", L"; error: Automation Error. Invalid input"},
      {L"(list (vla-get-ColorName tc) (vla-get-BookName tc))", L"(\"\" \"\")"},
      {L"(vla-SetColorBookColor tc \"PANTONE\" \"100 C\")",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-put-ColorName tc \"x\")",
       L"; error: ActiveX Server returned the error: unknown name: ColorName"},
      {L"(vla-SetRGB tc 1 2 3) (vla-put-TrueColor l tc) (vla-put-Color l 4)"
       L" (list (g 62) (g 420))",
       L"(4 nil)"},  // a colour number set through Color drops the RGB too,
      {L"(vla-Delete tc) (vla-get-ColorIndex tc)",
       L"; error: Automation Error. Object was released"},
      {L"(vla-get-ColorIndex (vla-get-TrueColor l))", L"4"},  // a new one
      // A copy changed and given to another entity leaves the first alone.
      {L"(setq l2 (vla-Copy l) c (vla-get-TrueColor l)) (vla-SetRGB c 9 9 9)"
       L" (vla-put-TrueColor l2 c)"
       L" (list (g 420) (cdr (assoc 420 (entget (vlax-vla-object->ename l2)))))",
       L"(nil 592137)"},
  });
}

// Colours read in a loop take the places of those no longer held.
TEST_F(ColourTest, ColoursNoLongerHeldAreTakenAgain) {
  EXPECT_EQ(result(L"(repeat 5000 (vla-get-Red (vla-get-TrueColor l)))"
                   L"(setq kept (vla-get-TrueColor l)) (vla-SetRGB kept 1 2 3)"
                   L"(repeat 5000 (vla-get-Red (vla-get-TrueColor l)))"
                   L"(list (vla-get-Red kept) (vla-get-Green kept) (vla-get-ColorMethod tc))"),
            L"(1 2 192)");
}

TEST_F(ColourTest, FreeColoursAndTrueColorPut) {
  check({
      {L"(setq c (vla-GetInterfaceObject acad \"AutoCAD.AcCmColor.24\"))"
       L"(list (vla-get-ObjectName l) (vla-get-ColorMethod c) (vla-get-ColorIndex c))",
       L"(\"AcDbLine\" 192 256)"},
      {L"(vla-SetRGB c 255 128 0) (list (g 62) (g 420))", L"(nil nil)"},  // tied to nothing
      {L"(vla-put-TrueColor l c) (list (g 62) (g 420))", L"(30 16744448)"},
      {L"(vla-put-ColorIndex c 1) (g 62)", L"30"},  // the entity keeps what it was given
      {L"(vlax-put-property l 'TrueColor c) (list (g 62) (g 420))", L"(1 nil)"},
      {L"(vla-GetInterfaceObject acad \"AutoCAD.AcCmColor.\")",
       L"; error: Automation Error. Problem in loading application"},
      {L"(vla-GetInterfaceObject acad \"Excel.Application\")",
       L"; error: Automation Error. Problem in loading application"},
      {L"(wcmatch (vl-catch-all-error-message (vl-catch-all-apply 'vla-put-TrueColor (list l l)))"
       L" \"bad argument type: VLA-OBJECT `#<VLA-OBJECT IAcadLine *\")",
       L"T"},
      {L"(vla-Delete c) (vla-get-Red c)", L"; error: Automation Error. Object was released"},
      // A layer's: no colour by layer or block.
      {L"(setq lc (vla-get-TrueColor (vla-Item (vla-get-Layers doc) \"0\")))"
       L"(list (vla-get-ColorMethod lc) (vla-get-ColorIndex lc))",
       L"(195 7)"},
      {L"(vla-SetRGB lc 10 20 30) (cdr (assoc 62 (tblsearch \"LAYER\" \"0\")))", L"7"},
      {L"(vla-put-TrueColor (vla-Item (vla-get-Layers doc) \"0\") lc)"
       L"(cdr (assoc 62 (tblsearch \"LAYER\" \"0\")))",
       L"179"},
      {L"(vla-get-Red (vla-get-TrueColor (vla-Item (vla-get-Layers doc) \"0\")))", L"10"},
      {L"(vla-put-ColorIndex lc 256) (vla-put-TrueColor (vla-Item (vla-get-Layers doc) \"0\") lc)",
       L"; error: Automation Error. Invalid input"},
  });
}

// A colour set through the object is one step UNDO takes back.
TEST_F(ColourTest, ColourChangesGoThroughUndo) {
  standin::commands::undoLog().beginStep();
  ASSERT_EQ(result(L"(vla-SetRGB tc 1 2 3) (vla-put-TrueColor l tc) (g 420)"), L"66051");
  standin::commands::undoLog().beginStep();
  EXPECT_EQ(result(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1) (list (g 62) (g 420))"),
            L"(nil nil)");
}

}  // namespace
