// Blocks' Add methods through ActiveX: each kind added to a block definition, seen by Item,
// Count and vlax-for, by the inserts of the block, by UNDO, and by a saved and reopened file.
#include <filesystem>
#include <string>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "extents.h"
#include "lisp_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ActiveXBlocksTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // The reference's example: a block with a circle, inserted in model
    // space.
    ASSERT_EQ(
        result(L"(setq doc (vla-get-ActiveDocument (vlax-get-acad-object))"
               L"      ms (vla-get-ModelSpace doc)"
               L"      b (vla-Add (vla-get-Blocks doc) (vlax-3d-point 0 0 0) \"CircleBlock\")"
               L"      c (vla-AddCircle b (vlax-3d-point 0 0 0) 1.0)"
               L"      r (vla-InsertBlock ms (vlax-3d-point 10 10 0) \"CircleBlock\" 1 1 1 0))"
               L"T"),
        L"T");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
  // Model space's extents, x and y of their corners: where its inserts
  // show their block.
  static std::vector<double> extents() {
    standin::Point3 low, high;
    if (!standin::modelSpaceExtents(standin::Drawing::current(), low, high)) return {};
    return {low.x, low.y, high.x, high.y};
  }
};

TEST_F(ActiveXBlocksTest, EveryKindGoesIntoTheDefinition) {
  ASSERT_EQ(result(L"(setq other (vla-Add (vla-get-Blocks doc) '(0 0 0) \"MARK\"))"
                   L"(vla-AddPoint other '(0 0 0))"
                   L"(setq made (list"
                   L"  (vla-AddLine b (vlax-3d-point 0 0 0) (vlax-3d-point 5 0 0))"
                   L"  (vla-AddArc b (vlax-3d-point 0 0 0) 2.0 0.0 pi)"
                   L"  (vla-AddEllipse b (vlax-3d-point 0 0 0) (vlax-3d-point 3 0 0) 0.5)"
                   L"  (vla-AddPoint b (vlax-3d-point 1 1 0))"
                   L"  (vla-AddText b \"Door\" (vlax-3d-point 0 -2 0) 0.5)"
                   L"  (vla-AddMText b (vlax-3d-point 0 -3 0) 4.0 \"Note\")"
                   L"  (vlax-invoke b 'AddLightWeightPolyline '(0 0 1 0 1 1))"
                   L"  (vlax-invoke b 'AddPolyline '(0 0 0 2 0 0 2 2 0))"
                   L"  (vlax-invoke b 'AddSpline '(0 0 0 1 2 0 3 1 0) '(1 0 0) '(1 0 0))"
                   L"  (vla-InsertBlock b (vlax-3d-point 4 4 0) \"MARK\" 1 1 1 0)"
                   L"  (vla-AddHatch b acHatchPatternTypePreDefined \"SOLID\" :vlax-false)))"
                   L"(length made)"),
            L"11");
  check({
      {L"(mapcar 'vla-get-ObjectName made)",
       L"(\"AcDbLine\" \"AcDbArc\" \"AcDbEllipse\" \"AcDbPoint\" \"AcDbText\" \"AcDbMText\" "
       L"\"AcDbPolyline\" \"AcDb2dPolyline\" \"AcDbSpline\" \"AcDbBlockReference\" \"AcDbHatch\")"},
      // The circle first, the old polyline one item with its vertices.
      {L"(list (vla-get-Count b) (vla-get-Count ms))", L"(12 1)"},
      {L"(setq seen nil) (vlax-for o b (setq seen (cons o seen)))"
       L"(equal (reverse seen) (cons c made))",
       L"T"},
      {L"(eq (vla-Item b 1) (car made))", L"T"},
      {L"(cdr (assoc 0 (entget (vlax-vla-object->ename (nth 7 made)))))", L"\"POLYLINE\""},
      {L"(vlax-get (nth 7 made) 'Coordinates)", L"(0.0 0.0 0.0 2.0 0.0 0.0 2.0 2.0 0.0)"},
      {L"(vla-get-Name (nth 9 made))", L"\"MARK\""},
      // The hatch takes its loop from objects of the block.
      {L"(vla-AppendOuterLoop (last made) c) (vla-get-NumberOfLoops (last made))", L"1"},
      // Edits of the block's entities stay in the block.
      {L"(vla-Move (car made) '(0 0 0) '(0 1 0)) (vlax-get (car made) 'StartPoint)",
       L"(0.0 1.0 0.0)"},
      {L"(vla-get-Count ms)", L"1"},
  });
}

// The inserts of a block show what is added to it.
TEST_F(ActiveXBlocksTest, InsertsFollowTheDefinition) {
  EXPECT_EQ(extents(), (std::vector<double>{9, 9, 11, 11}));
  ASSERT_EQ(result(L"(vla-AddLine b (vlax-3d-point 0 0 0) (vlax-3d-point 5 0 0)) T"), L"T");
  EXPECT_EQ(extents(), (std::vector<double>{9, 9, 15, 11}));
  EXPECT_EQ(result(L"(mapcar 'vla-get-ObjectName (vlax-invoke r 'Explode))"),
            L"(\"AcDbCircle\" \"AcDbLine\")");
}

TEST_F(ActiveXBlocksTest, ABlockCannotShowItself) {
  check({
      {L"(vla-InsertBlock b (vlax-3d-point 0 0 0) \"CircleBlock\" 1 1 1 0)",
       L"; error: Automation Error. Invalid input"},
      {L"(setq outer (vla-Add (vla-get-Blocks doc) '(0 0 0) \"OUTER\"))"
       L"(vla-get-ObjectName (vla-InsertBlock outer '(0 0 0) \"CircleBlock\" 1 1 1 0))",
       L"\"AcDbBlockReference\""},
      {L"(vla-InsertBlock b (vlax-3d-point 0 0 0) \"OUTER\" 1 1 1 0)",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-get-Count b)", L"1"},
      {L"(vla-AddCircle b (vlax-3d-point 0 0 0) -1.0)",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-AddHatch (vla-get-PaperSpace doc) 1 \"ANSI31\" :vlax-true)",
       L"; error: ActiveX Server returned the error: unknown name: AddHatch"},
  });
}

// An addition to a block is a step UNDO takes back and REDO brings again.
TEST_F(ActiveXBlocksTest, UndoTakesTheAdditionBack) {
  auto step = [&](const wchar_t* form) {
    standin::commands::undoLog().beginStep();
    return result(form);
  };
  ASSERT_EQ(step(L"(vla-AddLine b (vlax-3d-point 0 0 0) (vlax-3d-point 5 0 0)) (vla-get-Count b)"),
            L"2");
  EXPECT_EQ(step(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1) (vla-get-Count b)"), L"1");
  EXPECT_EQ(extents(), (std::vector<double>{9, 9, 11, 11}));
  EXPECT_EQ(step(L"(command \"_.REDO\") (vla-get-Count b)"), L"2");
}

TEST_F(ActiveXBlocksTest, SavedAndReopened) {
  ASSERT_EQ(result(L"(vla-AddLine b (vlax-3d-point 0 0 0) (vlax-3d-point 5 0 0))"
                   L"(vla-get-Count b)"),
            L"2");
  std::filesystem::path saved = tempDir() / "blocks_saved.dxf";
  std::string error;
  ASSERT_TRUE(standin::saveDrawing(standin::Drawing::current(), saved, error)) << error;
  ASSERT_TRUE(standin::openDrawing(saved, standin::Drawing::current(), error)) << error;
  check({
      {L"(setq b (vla-Item (vla-get-Blocks (vla-get-ActiveDocument (vlax-get-acad-object)))"
       L"  \"CircleBlock\"))"
       L"(setq names nil) (vlax-for o b (setq names (cons (vla-get-ObjectName o) names)))"
       L"(reverse names)",
       L"(\"AcDbCircle\" \"AcDbLine\")"},
  });
  EXPECT_EQ(extents(), (std::vector<double>{9, 9, 15, 11}));
}

}  // namespace
