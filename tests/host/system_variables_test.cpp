// System variables from LISP: each type's initial value, what setvar takes
// and refuses (read-only, wrong type, out of range, unknown to the drawing),
// and the values the drawing gives.
#include "system_variables.h"

#include <filesystem>
#include <functional>
#include <string>

#include "drawing.h"
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class SystemVariablesTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(SystemVariablesTest, InitialValuesOfEachType) {
  check({
      {L"(getvar \"CMDECHO\")", L"1"},
      {L"(getvar \"lunits\")", L"2"},
      {L"(getvar \"LUPREC\")", L"4"},
      {L"(getvar \"OSMODE\")", L"4133"},
      {L"(getvar \"PICKBOX\")", L"3"},
      {L"(getvar \"ANGBASE\")", L"0.0"},
      {L"(getvar \"DIMASZ\")", L"0.18"},
      {L"(getvar \"TEXTSIZE\")", L"0.2"},
      {L"(getvar \"CELTYPE\")", L"\"ByLayer\""},
      {L"(getvar \"LASTPOINT\")", L"(0.0 0.0 0.0)"},
      {L"(getvar \"LIMMAX\")", L"(12.0 9.0)"},
      {L"(getvar \"DWGNAME\")", L"\"Drawing1.dwg\""},
      {L"(getvar \"DWGTITLED\")", L"0"},
      {L"(getvar \"CLAYER\")", L"\"0\""},
      {L"(type (getvar \"MILLISECS\"))", L"INT"},
      {L"(getvar \"NOSUCHVAR\")", L"nil"},
  });
}

TEST_F(SystemVariablesTest, SetvarTakesValuesInRangeAndRefusesTheRest) {
  check({
      {L"(setvar \"CMDECHO\" 0) (getvar \"CMDECHO\")", L"0"},
      {L"(setvar \"LUPREC\" 8)", L"8"},
      {L"(setvar \"DIMZIN\" 12) (getvar \"DIMZIN\")", L"12"},
      {L"(setvar \"ANGBASE\" 1) (getvar \"ANGBASE\")", L"1.0"},  // an integer for a real
      {L"(setvar \"LASTPOINT\" '(1 2)) (getvar \"LASTPOINT\")", L"(1.0 2.0 0.0)"},
      {L"(setvar \"LASTPOINT\" '(1 2 3.5)) (getvar \"LASTPOINT\")", L"(1.0 2.0 3.5)"},
      {L"(setvar \"SNAPUNIT\" '(2 3 4)) (getvar \"SNAPUNIT\")", L"(2.0 3.0)"},
      {L"(setvar \"MODEMACRO\" \"x\") (getvar \"MODEMACRO\")", L"\"x\""},
      // Out of range: the host's text, the value unchanged.
      {L"(setvar \"CMDECHO\" 5)", L"; error: AutoCAD variable setting rejected: \"CMDECHO\" 5"},
      {L"(getvar \"CMDECHO\")", L"0"},
      {L"(setvar \"LUPREC\" 9)", L"; error: AutoCAD variable setting rejected: \"LUPREC\" 9"},
      {L"(setvar \"LUNITS\" 0)", L"; error: AutoCAD variable setting rejected: \"LUNITS\" 0"},
      {L"(setvar \"AUNITS\" 5)", L"; error: AutoCAD variable setting rejected: \"AUNITS\" 5"},
      {L"(setvar \"PICKBOX\" 51)", L"; error: AutoCAD variable setting rejected: \"PICKBOX\" 51"},
      {L"(setvar \"TEXTSIZE\" 0)", L"; error: AutoCAD variable setting rejected: \"TEXTSIZE\" 0"},
      {L"(setvar \"OSMODE\" 40000)",
       L"; error: AutoCAD variable setting rejected: \"OSMODE\" 40000"},
      // Wrong type.
      {L"(setvar \"CMDECHO\" 1.0)", L"; error: AutoCAD variable setting rejected: \"CMDECHO\" 1.0"},
      {L"(setvar \"CMDECHO\" \"1\")",
       L"; error: AutoCAD variable setting rejected: \"CMDECHO\" \"1\""},
      {L"(setvar \"LASTPOINT\" 1)", L"; error: AutoCAD variable setting rejected: \"LASTPOINT\" 1"},
      {L"(setvar \"LASTPOINT\" '(1))",
       L"; error: AutoCAD variable setting rejected: \"LASTPOINT\" (1)"},
      {L"(setvar \"USERS1\" nil)", L"; error: AutoCAD variable setting rejected: \"USERS1\" nil"},
      // Read-only.
      {L"(setvar \"DWGNAME\" \"a.dwg\")",
       L"; error: AutoCAD variable setting rejected: \"DWGNAME\" \"a.dwg\""},
      {L"(setvar \"CDATE\" 1.0)", L"; error: AutoCAD variable setting rejected: \"CDATE\" 1.0"},
      {L"(setvar \"EXTMIN\" '(0 0 0))",
       L"; error: AutoCAD variable setting rejected: \"EXTMIN\" (0 0 0)"},
      {L"(setvar \"NOSUCHVAR\" 1)", L"; error: AutoCAD variable setting rejected: \"NOSUCHVAR\" 1"},
      {L"(setvar \"CMDECHO\")", L"; error: too few arguments"},
  });
}

// One rule per group, each case taken from the host's reference page of
// that variable.
TEST_F(SystemVariablesTest, ReferenceRulesHoldForEachKindOfVariable) {
  struct Rule {
    std::wstring source, expected;
  };
  const std::wstring no = L"; error: AutoCAD variable setting rejected: ";
  const Rule rules[] = {
      // Initial values as the pages give them.
      {L"(getvar \"ATTDIA\")", L"1"},
      {L"(getvar \"LATITUDE\")", L"37.795"},
      {L"(getvar \"AUTOCOMPLETEDELAY\")", L"0.3"},
      {L"(getvar \"HPMAXLINES\")", L"100000"},
      // Read-only: refused with the host's text.
      {L"(setvar \"CLISTATE\" 0)", no + L"\"CLISTATE\" 0"},
      {L"(setvar \"CANNOSCALEVALUE\" 2.0)", no + L"\"CANNOSCALEVALUE\" 2.0"},
      {L"(setvar \"CMDNAMES\" \"LINE\")", no + L"\"CMDNAMES\" \"LINE\""},
      {L"(setvar \"UCSXDIR\" '(0 1 0))", no + L"\"UCSXDIR\" (0 1 0)"},
      {L"(setvar \"LENSLENGTH\" 35.0) (getvar \"LENSLENGTH\")", L"35.0"},  // no longer read-only
      // The wrong type.
      {L"(setvar \"CROSSINGAREACOLOR\" 5.0)", no + L"\"CROSSINGAREACOLOR\" 5.0"},
      {L"(setvar \"CANNOSCALE\" 1)", no + L"\"CANNOSCALE\" 1"},
      {L"(setvar \"LATITUDE\" \"north\")", no + L"\"LATITUDE\" \"north\""},
      {L"(setvar \"INSBASE\" 3)", no + L"\"INSBASE\" 3"},
      // Out of range, and the ends of the range taken.
      {L"(setvar \"GRIPSIZE\" 0)", no + L"\"GRIPSIZE\" 0"},
      {L"(setvar \"GRIPSIZE\" 256)", no + L"\"GRIPSIZE\" 256"},
      {L"(setvar \"GRIPSIZE\" 255)", L"255"},
      {L"(setvar \"LAYLOCKFADECTL\" -91)", no + L"\"LAYLOCKFADECTL\" -91"},
      {L"(setvar \"LAYLOCKFADECTL\" -90)", L"-90"},
      {L"(setvar \"CLIPROMPTLINES\" 51)", no + L"\"CLIPROMPTLINES\" 51"},
      {L"(setvar \"LATITUDE\" 90.5)", no + L"\"LATITUDE\" 90.5"},
      {L"(setvar \"FACETRES\" 0.005)", no + L"\"FACETRES\" 0.005"},
      {L"(setvar \"DYNMODE\" -3)", L"-3"},  // negative keeps the setting, turned off
      {L"(setvar \"DYNMODE\" -4)", no + L"\"DYNMODE\" -4"},
      // Bitcodes and lists of values.
      {L"(setvar \"GRIDDISPLAY\" 15)", L"15"},
      {L"(setvar \"GRIDDISPLAY\" 16)", no + L"\"GRIDDISPLAY\" 16"},
      {L"(setvar \"UCSAXISANG\" 45)", L"45"},
      {L"(setvar \"UCSAXISANG\" 40)", no + L"\"UCSAXISANG\" 40"},
      {L"(setvar \"CELWEIGHT\" 211)", L"211"},
      {L"(setvar \"CELWEIGHT\" 14)", no + L"\"CELWEIGHT\" 14"},
      {L"(setvar \"CURSORBADGE\" 0)", no + L"\"CURSORBADGE\" 0"},
      {L"(setvar \"VSEDGELEX\" 0)", no + L"\"VSEDGELEX\" 0"},  // a list of spans
      {L"(setvar \"VSEDGELEX\" -100)", L"-100"},
      {L"(setvar \"DONUTOD\" -1.5)", L"-1.5"},  // any value but zero
      {L"(setvar \"DONUTOD\" 0)", no + L"\"DONUTOD\" 0"},
      // A long integer beyond 16 bits; a short one refuses it.
      {L"(setvar \"HPMAXLINES\" 5000000) (getvar \"HPMAXLINES\")", L"5000000"},
      {L"(setvar \"HPMAXLINES\" 99)", no + L"\"HPMAXLINES\" 99"},
      {L"(setvar \"HPMAXAREAS\" 10000001)", no + L"\"HPMAXAREAS\" 10000001"},
      {L"(setvar \"GRIPOBJLIMIT\" 40000)", no + L"\"GRIPOBJLIMIT\" 40000"},
      // A text and a point.
      {L"(getvar \"MTJIGSTRING\")", L"\"abc\""},
      {L"(setvar \"MTJIGSTRING\" \"xyz\") (getvar \"MTJIGSTRING\")", L"\"xyz\""},
      {L"(getvar \"UCSXDIR\")", L"(1.0 0.0 0.0)"},
      {L"(setvar \"INSBASE\" '(1 2 3)) (getvar \"INSBASE\")", L"(1.0 2.0 3.0)"},
      // 3D, rendering, navigation, palettes and geography, each from its page.
      {L"(getvar \"3DOSMODE\")", L"139"},
      {L"(getvar \"LONGITUDE\")", L"-122.394"},
      {L"(getvar \"VSMONOCOLOR\")", L"\"RGB:255,255,255\""},
      {L"(getvar \"TARGET\")", L"(0.0 0.0 0.0)"},
      {L"(setvar \"TARGET\" '(1 1 1))", no + L"\"TARGET\" (1 1 1)"},
      {L"(setvar \"RIBBONSTATE\" 0)", no + L"\"RIBBONSTATE\" 0"},
      {L"(setvar \"DIMANNO\" 1)", no + L"\"DIMANNO\" 1"},
      {L"(setvar \"CENTERCROSSSIZE\" 0.1)", no + L"\"CENTERCROSSSIZE\" 0.1"},
      {L"(setvar \"CENTERCROSSSIZE\" \"0.2x\") (getvar \"CENTERCROSSSIZE\")", L"\"0.2x\""},
      {L"(setvar \"RIBBONDOCKEDHEIGHT\" 501)", no + L"\"RIBBONDOCKEDHEIGHT\" 501"},
      {L"(setvar \"RIBBONDOCKEDHEIGHT\" 0)", L"0"},
      {L"(setvar \"SSMPOLLTIME\" 19)", no + L"\"SSMPOLLTIME\" 19"},
      {L"(setvar \"NAVSWHEELOPACITYBIG\" 24)", no + L"\"NAVSWHEELOPACITYBIG\" 24"},
      {L"(setvar \"PERSPECTIVECLIP\" 0.005)", no + L"\"PERSPECTIVECLIP\" 0.005"},
      {L"(setvar \"LONGITUDE\" -180.5)", no + L"\"LONGITUDE\" -180.5"},
      {L"(setvar \"LIGHTINGUNITS\" 0)", no + L"\"LIGHTINGUNITS\" 0"},  // no longer valid
      {L"(setvar \"LIGHTINGUNITS\" 1)", L"1"},
      {L"(setvar \"VSEDGEOVERHANG\" 0)", no + L"\"VSEDGEOVERHANG\" 0"},
      {L"(setvar \"VSFACEOPACITY\" -100)", L"-100"},
      {L"(setvar \"PSOLHEIGHT\" 0)", no + L"\"PSOLHEIGHT\" 0"},
      {L"(setvar \"3DOSMODE\" 32767)", L"32767"},
      {L"(setvar \"SMOOTHMESHMAXFACE\" 16000000) (getvar \"SMOOTHMESHMAXFACE\")", L"16000000"},
      {L"(setvar \"SMOOTHMESHMAXFACE\" 107)", no + L"\"SMOOTHMESHMAXFACE\" 107"},
      // Lofts, rendering, point clouds, visual styles and dimensions, each from its page.
      {L"(getvar \"LOFTPARAM\")", L"7"},
      {L"(setvar \"LOFTPARAM\" 15)", L"15"},  // every bit set
      {L"(setvar \"LOFTPARAM\" 16)", no + L"\"LOFTPARAM\" 16"},
      {L"(setvar \"PCMSTATE\" 1)", no + L"\"PCMSTATE\" 1"},
      {L"(setvar \"PARAMETERSSTATUS\" 1)", no + L"\"PARAMETERSSTATUS\" 1"},
      {L"(setvar \"RENDERQUALITY\" -3)", L"-3"},
      {L"(setvar \"RENDERQUALITY\" -4)", no + L"\"RENDERQUALITY\" -4"},
      {L"(setvar \"POINTCLOUDPOINTMAX\" 20000000) (getvar \"POINTCLOUDPOINTMAX\")", L"20000000"},
      {L"(setvar \"POINTCLOUDPOINTMAXLEGACY\" 25000001)",
       no + L"\"POINTCLOUDPOINTMAXLEGACY\" 25000001"},  // only the top end is given
      {L"(setvar \"POINTCLOUDPOINTMAXLEGACY\" -5)", L"-5"},
      {L"(setvar \"DIMJOGANG\" 4.5)", no + L"\"DIMJOGANG\" 4.5"},
      {L"(getvar \"DIMLWE\")", L"-2"},
      {L"(setvar \"DIMLWE\" 14)", no + L"\"DIMLWE\" 14"},
      {L"(setvar \"DIMTSZ\" -0.1)", no + L"\"DIMTSZ\" -0.1"},
      {L"(setvar \"LOGEXPMIDTONES\" 0.005)", no + L"\"LOGEXPMIDTONES\" 0.005"},
      {L"(setvar \"VSEDGESMOOTH\" 181)", no + L"\"VSEDGESMOOTH\" 181"},
      {L"(getvar \"VSEDGECOLOR\")", L"\"BYENTITY\""},
      {L"(getvar \"HPCOLOR\")", L"\".\""},
      {L"(setvar \"TREEDEPTH\" -99999)", L"-99999"},  // five digits, negative for 2D
      {L"(setvar \"TREEDEPTH\" 100000)", no + L"\"TREEDEPTH\" 100000"},
      {L"(setvar \"TSPACETYPE\" 0)", no + L"\"TSPACETYPE\" 0"},  // 1 or 2 only
      {L"(setvar \"TSPACEFAC\" 0.25)", L"0.25"},
      {L"(setvar \"UPDATETHUMBNAIL\" 32)", no + L"\"UPDATETHUMBNAIL\" 32"},
      {L"(getvar \"GFCLR2\")", L"\"Yellow\""},
      {L"(setvar \"GFCLRLUM\" 1.5)", no + L"\"GFCLRLUM\" 1.5"},
      // Polylines, text stacks, selection and the drawing's state, each from its page.
      {L"(setvar \"SPLINESEGS\" 0)", no + L"\"SPLINESEGS\" 0"},  // any value but zero
      {L"(setvar \"SPLINESEGS\" -32768)", L"-32768"},
      {L"(setvar \"SPLINETYPE\" 4)", no + L"\"SPLINETYPE\" 4"},  // 5 or 6 only
      {L"(setvar \"SPLINETYPE\" 5)", L"5"},
      {L"(setvar \"POLYSIDES\" 2)", no + L"\"POLYSIDES\" 2"},
      {L"(setvar \"POLYSIDES\" 1024)", L"1024"},
      {L"(getvar \"ANNOAUTOSCALE\")", L"-4"},  // negative: off, the setting kept
      {L"(setvar \"ANNOAUTOSCALE\" 5)", no + L"\"ANNOAUTOSCALE\" 5"},
      {L"(setvar \"TSTACKSIZE\" 126)", no + L"\"TSTACKSIZE\" 126"},
      {L"(setvar \"PREVIEWFILTER\" 63)", L"63"},  // every bit set
      {L"(setvar \"PREVIEWFILTER\" 64)", no + L"\"PREVIEWFILTER\" 64"},
      {L"(setvar \"WRITESTAT\" 0)", no + L"\"WRITESTAT\" 0"},
      {L"(setvar \"VSMAX\" '(1 1 0))", no + L"\"VSMAX\" (1 1 0)"},
      {L"(getvar \"CMATERIAL\")", L"\"BYLAYER\""},
      {L"(setvar \"FILLETRAD3D\" -1.0)", no + L"\"FILLETRAD3D\" -1.0"},
      // Transparency, quick properties, hatch loops and walk steps, each from its page.
      {L"(getvar \"CETRANSPARENCY\")", L"-1"},     // ByLayer
      {L"(setvar \"CETRANSPARENCY\" -2)", L"-2"},  // ByBlock
      {L"(setvar \"CETRANSPARENCY\" 91)", no + L"\"CETRANSPARENCY\" 91"},
      {L"(setvar \"QPMODE\" -2)", L"-2"},  // negative: off, the setting kept
      {L"(setvar \"QPMODE\" 3)", no + L"\"QPMODE\" 3"},
      {L"(setvar \"HPMAXLOOPS\" 10000000) (getvar \"HPMAXLOOPS\")", L"10000000"},
      {L"(setvar \"INPUTSEARCHDELAY\" 99)", no + L"\"INPUTSEARCHDELAY\" 99"},
      {L"(setvar \"STEPSPERSEC\" 30.5)", no + L"\"STEPSPERSEC\" 30.5"},
      {L"(setvar \"STEPSIZE\" 0.0)", no + L"\"STEPSIZE\" 0.0"},
      {L"(setvar \"AREA\" 1.0)", no + L"\"AREA\" 1.0"},
      {L"(getvar \"DIMLAYER\")", L"\".\""},  // use the current layer
      {L"(getvar \"HPORIGIN\")", L"(0.0 0.0)"},
      // Cache limits past a short integer, a read-only sketch mode, jig zoom percentages.
      {L"(setvar \"CACHEMAXFILES\" 40000) (getvar \"CACHEMAXFILES\")", L"40000"},
      {L"(setvar \"CACHEMAXTOTALSIZE\" 65536)", no + L"\"CACHEMAXTOTALSIZE\" 65536"},
      {L"(setvar \"VIEWSKETCHMODE\" 1)", no + L"\"VIEWSKETCHMODE\" 1"},
      {L"(setvar \"JIGZOOMMAX\" 91)", no + L"\"JIGZOOMMAX\" 91"},
      {L"(setvar \"PLINEGCENMAX\" 10000001)", no + L"\"PLINEGCENMAX\" 10000001"},
      {L"(setvar \"BLOCKTESTWINDOW\" 1)", no + L"\"BLOCKTESTWINDOW\" 1"},
      {L"(getvar \"BPARAMETERFONT\")", L"\"Simplex.shx\""},
      {L"(setvar \"FACETERSMOOTHLEV\" -3)", L"-3"},  // negative: no smoothing
      {L"(setvar \"FACETERSMOOTHLEV\" 5)", no + L"\"FACETERSMOOTHLEV\" 5"},
      {L"(setvar \"CSHADOW\" 4)", no + L"\"CSHADOW\" 4"},
      // Drawing compare, counting, centerlines and palettes, each from its page.
      {L"(setvar \"COMPAREFRONT\" 2)", L"2"},  // 1 or 2 only
      {L"(setvar \"COMPAREFRONT\" 0)", no + L"\"COMPAREFRONT\" 0"},
      {L"(setvar \"COMPAREPROPS\" 127)", L"127"},  // every bit set
      {L"(setvar \"COMPAREPROPS\" 128)", no + L"\"COMPAREPROPS\" 128"},
      {L"(getvar \"CENTEREXE\")", L"0.12"},
      {L"(setvar \"CENTEREXE\" 0.0)", no + L"\"CENTEREXE\" 0.0"},
      {L"(getvar \"CPROFILE\")", L"\"<<Unnamed Profile>>\""},
      {L"(getvar \"COUNTPALETTESTATE\")", L"0"},        // closed in a headless run
      {L"(setvar \"ACTIVITYINSIGHTSSTATE\" 1)", L"1"},  // its page does not say read-only
  };
  for (const Rule& r : rules) EXPECT_EQ(result(r.source), r.expected) << r.source;
}

TEST_F(SystemVariablesTest, TheDrawingGivesItsOwnValues) {
  check({
      {L"(getvar \"EXTMIN\")", L"(1.0e+20 1.0e+20 1.0e+20)"},  // nothing drawn yet
      {L"(entmake '((0 . \"LINE\") (8 . \"WALLS\") (10 -1 2 0) (11 4 -3 1)))"
       L"(entmake '((0 . \"CIRCLE\") (10 10 10) (40 . 2)))"
       L"(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))",
       L"((-1.0 -3.0 0.0) (12.0 12.0 1.0))"},
      {L"(setvar \"CLAYER\" \"walls\") (getvar \"CLAYER\")", L"\"walls\""},
      // Entities made without a layer go on the current one.
      {L"(cdr (assoc 8 (entget (entmakex '((0 . \"POINT\") (10 0 0))))))", L"\"WALLS\""},
      {L"(setvar \"CLAYER\" \"NOSUCH\")",
       L"; error: AutoCAD variable setting rejected: \"CLAYER\" \"NOSUCH\""},
      {L"(setvar \"TEXTSTYLE\" \"NOSUCH\")",
       L"; error: AutoCAD variable setting rejected: \"TEXTSTYLE\" \"NOSUCH\""},
      {L"(setvar \"LTSCALE\" 2.5) (getvar \"LTSCALE\")", L"2.5"},
      // Whether pictures fill solids and traces.
      {L"(getvar \"FILLMODE\")", L"1"},
      {L"(setvar \"FILLMODE\" 0) (getvar \"FILLMODE\")", L"0"},
      // Julian dates and the calendar date agree on the day.
      {L"(< 2460000 (getvar \"DATE\") 2600000)", L"T"},
      {L"(<= (getvar \"TDCREATE\") (getvar \"DATE\"))", L"T"},
      {L"(< 20200101 (getvar \"CDATE\") 22000101)", L"T"},
  });
  EXPECT_EQ(standin::Drawing::current().linetypeScale, 2.5);
  EXPECT_FALSE(standin::Drawing::current().fillMode);
  standin::Drawing::current().fillMode = true;  // as an opened file sets it
  check({{L"(getvar \"FILLMODE\")", L"1"}});
  standin::setDrawingFile(std::filesystem::path("plans") / "floor.dxf");
  check({
      {L"(getvar \"DWGNAME\")", L"\"floor.dxf\""},
      {L"(getvar \"DWGTITLED\")", L"1"},
      {L"(wcmatch (getvar \"DWGPREFIX\") \"*plans[/\\\\]\")", L"T"},
  });
}

// EXTMIN and EXTMAX: a block reference counts its block's entities where
// it places them, a dimension its block, a text its box.
TEST_F(SystemVariablesTest, ExtentsCountWhatBlocksAndTextsCover) {
  using standin::Drawing;
  // A block whose line runs from (0 0) to (2 1) past its base point (1 1).
  auto square = [](Drawing& d) {
    standin::Block& b = d.blocks()[d.blocks().intern(L"SQ")];
    b.defined = true;
    b.base = {1, 1, 0};
    b.entities.add(standin::Line{{}, {1, 1, 0}, {3, 2, 0}});
    return d.blocks().intern(L"SQ");
  };
  struct ExtentsCase {
    const char* what;
    std::function<void(Drawing&)> draw;
    const wchar_t* expected;  // (EXTMIN EXTMAX)
  };
  const ExtentsCase cases[] = {
      {"scaled reference",
       [&](Drawing& d) {
         standin::Insert i{};
         i.block = square(d);
         i.insertion = {10, 0, 0};
         i.xScale = 2;
         i.yScale = 3;
         d.modelSpace().add(i);
       },
       L"((10.0 0.0 0.0) (14.0 3.0 0.0))"},
      {"turned reference",
       [&](Drawing& d) {
         standin::Insert i{};
         i.block = square(d);
         i.insertion = {10, 0, 0};
         i.xScale = 2;
         i.yScale = 3;
         i.rotation = 3.14159265358979323846 / 2;
         d.modelSpace().add(i);
       },
       L"((7.0 0.0 0.0) (10.0 4.0 0.0))"},
      {"grid of references",
       [&](Drawing& d) {
         standin::Insert i{};
         i.block = square(d);
         i.columns = 3;
         i.rows = 2;
         i.columnSpacing = 10;
         i.rowSpacing = 5;
         d.modelSpace().add(i);
       },
       L"((0.0 0.0 0.0) (22.0 6.0 0.0))"},
      {"nested references",
       [&](Drawing& d) {
         standin::Insert inner{};
         inner.block = square(d);
         inner.insertion = {1, 0, 0};
         standin::Block& outer = d.blocks()[d.blocks().intern(L"OUTER")];
         outer.defined = true;
         outer.entities.add(inner);
         standin::Insert i{};
         i.block = d.blocks().intern(L"OUTER");
         i.insertion = {0, 0, 1};
         i.xScale = 2;
         i.yScale = 2;
         d.modelSpace().add(i);
       },
       L"((2.0 0.0 1.0) (6.0 2.0 1.0))"},
      {"dimension",
       [](Drawing& d) {
         standin::Block& b = d.blocks()[d.blocks().intern(L"*D1")];
         b.defined = true;
         b.entities.add(standin::Line{{}, {2, 3, 0}, {5, 7, 0}});
         standin::Dimension dim{};
         dim.block = d.blocks().intern(L"*D1");
         d.modelSpace().add(dim, "");
         d.modelSpace().add(standin::PointEntity{{}, {3, 4, 0}, 0});
       },
       L"((2.0 3.0 0.0) (5.0 7.0 0.0))"},
  };
  for (const ExtentsCase& c : cases) {
    Drawing::current().clear();
    c.draw(Drawing::current());
    EXPECT_EQ(result(L"(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"), c.expected) << c.what;
  }
}

// A block that holds a reference to itself ends at the deepest nesting.
TEST_F(SystemVariablesTest, ExtentsOfABlockInsideItselfEnd) {
  standin::Drawing& d = standin::Drawing::current();
  std::uint32_t loop = d.blocks().intern(L"LOOP");
  d.blocks()[loop].defined = true;
  d.blocks()[loop].entities.add(standin::Line{{}, {0, 0, 0}, {1, 1, 0}});
  standin::Insert again{};
  again.block = loop;
  again.insertion = {1, 0, 0};
  d.blocks()[loop].entities.add(again);
  standin::Insert i{};
  i.block = loop;
  d.modelSpace().add(i);
  check(
      {{L"(list (getvar \"EXTMIN\") (< 1 (car (getvar \"EXTMAX\")) 100))", L"((0.0 0.0 0.0) T)"}});
}

// A text counts the box textbox gives it, placed as the text stands: from
// its start point, from its right end, or turned.
TEST_F(SystemVariablesTest, ExtentsCountTextBoxes) {
  check({
      {L"(entmake '((0 . \"TEXT\") (10 5 5 0) (40 . 1.0) (1 . \"HH\")))"
       L"(setq box (textbox (entget (entlast))))"
       L"(equal (list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"
       L" (mapcar '(lambda (c) (mapcar '+ '(5 5 0) c)) box) 1e-9)",
       L"T"},
      {L"(entdel (entlast))"
       L"(entmake '((0 . \"TEXT\") (10 0 0 0) (11 20 5 0) (72 . 2) (40 . 1.0) (1 . \"HH\")))"
       L"(equal (list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"
       L" (mapcar '(lambda (c) (mapcar '+ (list (- 20 (caadr box)) 5 0) c)) box) 1e-9)",
       L"T"},
      {L"(entdel (entlast))"
       L"(entmake (list '(0 . \"TEXT\") '(10 0 0 0) '(40 . 1.0) '(1 . \"HH\") (cons 50 (/ pi 2))))"
       L"(equal (list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"
       L" (list (list (- (cadadr box)) (caar box) 0.0) (list (- (cadar box)) (caadr box) 0.0))"
       L" 1e-9)",
       L"T"},
  });
}

}  // namespace
