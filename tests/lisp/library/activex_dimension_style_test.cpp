// The dimensions' style properties: the DIM variables' values until a
// dimension has its own override, kept as ACAD's DSTYLE extended data.
#include <string>

#include "annotation_fixture.h"
#include "dimension_data.h"
#include "drawing_files.h"
#include "lisp_test.h"
#include "system_variables.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class DimensionStyleTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    lisp_testing::addAnnotations(standin::Drawing::current());
    // A three-point angle of 90 degrees at the origin, after the fixture's.
    standin::DimensionData angle;
    angle.flags =
        static_cast<int>(standin::DimensionKind::Angular3Point) | standin::kDimensionOwnBlock;
    angle.point(10) = {3, 3, 0};
    angle.point(11) = {3, 3, 0};
    angle.point(13) = {5, 0, 0};
    angle.point(14) = {0, 5, 0};
    angle.point(15) = {0, 0, 0};
    angle.measurement = 1.5707963267948966;
    standin::Drawing::current().modelSpace().add(standin::Dimension{},
                                                 standin::dimensionGroups(angle));
    ASSERT_EQ(result(L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument "
                     L"(vlax-get-acad-object))))"
                     L"(setq d (vla-Item ms 2) r (vla-Item ms 3) a (vla-Item ms 5)"
                     L"      e (vlax-vla-object->ename d))"
                     L"(defun xd (app) (cdr (assoc -3 (entget e (list app)))))"
                     L"(mapcar 'vla-get-ObjectName (list d r a))"),
              L"(\"AcDbAlignedDimension\" \"AcDbRadialDimension\" \"AcDb3PointAngularDimension\")");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

// Each row's variable is a system variable with that group code in a
// dimension style (the code the drawing's overrides are read by), and its
// range is of the variables' form.
TEST(DimensionStyleTable, RowsAgreeWithTheDimensionVariables) {
  struct Row {
    const wchar_t* name;
    const wchar_t* variable;
    int code;
    const wchar_t* range;
  };
  const Row rows[] = {
#define DIMSTYLE_PROPERTY(name, variable, code, shown, kinds, range, bit) \
  {name, variable, code, range},
#include "activex_dimension_styles.inc"
#undef DIMSTYLE_PROPERTY
  };
  for (const Row& row : rows) {
    const standin::DimensionVariable* v = standin::findDimensionVariable(row.variable);
    ASSERT_NE(v, nullptr) << row.name;
    EXPECT_EQ(v->code, row.code) << row.name;
    EXPECT_TRUE(standin::isSystemVariable(row.variable)) << row.name;
    EXPECT_TRUE(standin::rangeWellFormed(row.range)) << row.name;
  }
}

// Each row's reads follow the puts of the rows above it.
TEST_F(DimensionStyleTest, VariablesUntilTheDimensionOverridesThem) {
  check({
      {L"(list (vla-get-TextHeight d) (vla-get-ArrowheadSize d) (vla-get-UnitsFormat d)"
       L" (vla-get-TextColor d) (vla-get-TextInside d) (vla-get-TextInsideAlign d))",
       L"(0.18 0.18 2 0 :VLAX-FALSE :VLAX-TRUE)"},
      {L"(setvar \"DIMTXT\" 0.25) (setvar \"DIMCLRT\" acBlue) (setvar \"DIMTIX\" 1)"
       L"(list (vla-get-TextHeight d) (vla-get-TextColor r) (vla-get-TextInside d))",
       L"(0.25 5 :VLAX-TRUE)"},
      {L"(xd \"ACAD\")", L"nil"},
      {L"(vla-put-TextHeight d 0.5) (list (vla-get-TextHeight d) (vla-get-TextHeight r)"
       L" (getvar \"DIMTXT\"))",
       L"(0.5 0.25 0.25)"},
      {L"(xd \"ACAD\")",
       L"((\"ACAD\" (1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 140) (1040 . 0.5) (1002 . \"}\")))"},
      // A second override joins the list; a new value replaces the old in place.
      {L"(vla-put-DimensionLineColor d acRed) (vla-put-TextInside d :vlax-false)"
       L"(vla-put-TextHeight d 0.75) (xd \"ACAD\")",
       L"((\"ACAD\" (1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 140) (1040 . 0.75) (1070 . 176)"
       L" (1070 . 1) (1070 . 174) (1070 . 0) (1002 . \"}\")))"},
      {L"(list (vla-get-DimensionLineColor d) (vla-get-TextInside d) (vla-get-TextInside r))",
       L"(1 :VLAX-FALSE :VLAX-TRUE)"},
      {L"(setvar \"DIMTXT\" 1.0) (vla-get-TextHeight d)", L"0.75"},
      // Zero suppression is bits of DIMZIN: a put keeps the others.
      {L"(setvar \"DIMZIN\" 8) (list (vla-get-SuppressLeadingZeros d)"
       L" (vla-get-SuppressTrailingZeros d))",
       L"(:VLAX-FALSE :VLAX-TRUE)"},
      {L"(vla-put-SuppressLeadingZeros d :vlax-true) (list (vla-get-SuppressLeadingZeros d)"
       L" (vla-get-SuppressTrailingZeros d) (vla-get-SuppressLeadingZeros r) (getvar \"DIMZIN\"))",
       L"(:VLAX-TRUE :VLAX-TRUE :VLAX-FALSE 8)"},
      {L"(cadr (member '(1070 . 78) (cdar (xd \"ACAD\"))))", L"(1070 . 12)"},
      // DIMPOST's two sides: without <> it is all suffix.
      {L"(setvar \"DIMPOST\" \"mm\") (list (vla-get-TextPrefix d) (vla-get-TextSuffix d))",
       L"(\"\" \"mm\")"},
      {L"(vla-put-TextPrefix d \"L=\") (list (vla-get-TextPrefix d) (vla-get-TextSuffix d)"
       L" (cadr (member '(1070 . 3) (cdar (xd \"ACAD\")))))",
       L"(\"L=\" \"mm\" (1000 . \"L=<>mm\"))"},
      {L"(vla-put-TextSuffix r \" R\") (list (vla-get-TextPrefix r) (vla-get-TextSuffix r))",
       L"(\"\" \" R\")"},
      {L"(vla-put-PrimaryUnitsPrecision r 2) (vla-put-VerticalTextPosition r acAbove)"
       L"(list (vla-get-PrimaryUnitsPrecision r) (vla-get-VerticalTextPosition r)"
       L" (vla-get-PrimaryUnitsPrecision d))",
       L"(2 1 4)"},
      {L"(vla-put-UnitsFormat d acDimLEngineering) (vla-get-UnitsFormat d)", L"3"},
      // The separator is kept as its character's code.
      {L"(vla-put-DecimalSeparator d \",\") (list (vla-get-DecimalSeparator d)"
       L" (vla-get-DecimalSeparator r) (cadr (member '(1070 . 278) (cdar (xd \"ACAD\")))))",
       L"(\",\" \".\" (1070 . 44))"},
      // An angle's zeros are DIMAZIN's bits, its precision DIMADEC.
      {L"(setvar \"DIMAZIN\" 2) (list (vla-get-SuppressLeadingZeros a)"
       L" (vla-get-SuppressTrailingZeros a) (vla-get-SuppressTrailingZeros d))",
       L"(:VLAX-FALSE :VLAX-TRUE :VLAX-TRUE)"},
      {L"(vla-put-SuppressLeadingZeros a :vlax-true) (vla-put-TextPrecision a 3)"
       L"(vla-put-AngleFormat a acRadians)"
       L"(cdar (cdr (assoc -3 (entget (vlax-vla-object->ename a) '(\"ACAD\")))))",
       L"((1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 79) (1070 . 3) (1070 . 179) (1070 . 3)"
       L" (1070 . 275) (1070 . 3) (1002 . \"}\"))"},
  });
}

TEST_F(DimensionStyleTest, RefusedValuesAndPropertiesOfOtherKinds) {
  check({
      {L"(vla-put-TextHeight d -1.0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-TextHeight d 0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-UnitsFormat d 9)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-PrimaryUnitsPrecision d 2.5)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-TextColor d 300)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-TextPrefix d 5)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-DecimalSeparator d \",,\")", L"; error: Automation Error. Invalid input"},
      {L"(xd \"ACAD\")", L"nil"},
      // A radius has no extension lines; angles alone have AngleFormat.
      {L"(vla-get-ExtensionLineColor r)",
       L"; error: ActiveX Server returned the error: unknown name: ExtensionLineColor"},
      {L"(vla-put-ExtensionLineExtend r 1.0)",
       L"; error: ActiveX Server returned the error: unknown name: ExtensionLineExtend"},
      {L"(list (vlax-property-available-p r 'ExtensionLineOffset)"
       L" (vlax-property-available-p d 'ExtensionLineOffset T)"
       L" (vlax-property-available-p d 'AngleFormat) (vlax-property-available-p d 'TextPrecision)"
       L" (vlax-property-available-p a 'AngleFormat) (vlax-property-available-p a 'UnitsFormat))",
       L"(nil T nil nil T nil)"},
      {L"(vla-put-AngleFormat a 5)", L"; error: Automation Error. Invalid input"},
      {L"(vla-get-TextHeight (vla-Item ms 4))",
       L"; error: ActiveX Server returned the error: unknown name: TextHeight"},
  });
}

TEST_F(DimensionStyleTest, PutKeepsOtherApplicationsData) {
  check({
      {L"(regapp \"NORV\") (entmod (append (entget e) '((-3 (\"NORV\" (1000 . \"kept\"))))))"
       L"(vla-put-ExtensionLineOffset d 0.125) (xd \"*\")",
       L"((\"NORV\" (1000 . \"kept\")) (\"ACAD\" (1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 42)"
       L" (1040 . 0.125) (1002 . \"}\")))"},
      // ACAD's groups outside the DSTYLE list stay too.
      {L"(entmod (append (entget e) '((-3 (\"ACAD\" (1000 . \"OTHER\") (1000 . \"DSTYLE\")"
       L" (1002 . \"{\") (1070 . 41) (1040 . 0.3) (1002 . \"}\"))))))"
       L"(vla-put-TextGap d 0.05) (list (vla-get-ArrowheadSize d) (xd \"ACAD\"))",
       L"(0.3 ((\"ACAD\" (1000 . \"OTHER\") (1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 41)"
       L" (1040 . 0.3) (1070 . 147) (1040 . 0.05) (1002 . \"}\"))))"},
  });
}

TEST_F(DimensionStyleTest, DumpListsThemByKind) {
  ASSERT_EQ(result(L"(vla-put-TextHeight d 0.5) (vlax-dump-object d)"), L"T");
  for (const wchar_t* line : {L";   TextHeight = 0.5\n", L";   ExtensionLineColor = 0\n",
                              L";   SuppressLeadingZeros = 0\n"})
    EXPECT_NE(output().find(line), std::wstring::npos) << line << output();
  EXPECT_EQ(output().find(L"AngleFormat"), std::wstring::npos) << output();
  ASSERT_EQ(result(L"(vlax-dump-object r)"), L"T");
  EXPECT_EQ(output().find(L"ExtensionLineColor", output().find(L"IAcadDimRadial")),
            std::wstring::npos)
      << output();
}

// A put is one step UNDO takes back, as entmod is.
TEST_F(DimensionStyleTest, PutGoesThroughUndo) {
  standin::commands::undoLog().beginStep();
  ASSERT_EQ(result(L"(vla-put-TextHeight d 0.5) (vla-get-TextHeight d)"), L"0.5");
  standin::commands::undoLog().beginStep();
  EXPECT_EQ(result(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1)"
                   L"(list (vla-get-TextHeight d) (xd \"ACAD\"))"),
            L"(0.18 nil)");
}

// The override is extended data, which the saved file keeps.
TEST_F(DimensionStyleTest, SavedFileKeepsTheOverride) {
  std::wstring file = (tempDir() / "dimension.dxf").generic_wstring();
  ASSERT_EQ(result(L"(vla-put-TextHeight d 0.5) (vla-put-TextSuffix d \" mm\")"
                   L"(vla-SaveAs (vla-get-ActiveDocument (vlax-get-acad-object)) \"" +
                   file + L"\")"),
            L"nil");
  std::string error;
  ASSERT_TRUE(standin::openDrawing(tempDir() / "dimension.dxf", standin::Drawing::current(), error))
      << error;
  EXPECT_EQ(result(L"(setq d (vlax-ename->vla-object (ssname (ssget \"X\" '((0 . \"DIMENSION\")"
                   L" (70 . 33))) 0)))"
                   L"(list (vla-get-TextHeight d) (vla-get-TextSuffix d))"),
            L"(0.5 \" mm\")");
}

}  // namespace
