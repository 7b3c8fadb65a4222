// Lengths and angles as text in every units mode, units of measurement,
// and points between coordinate systems.
#include <cmath>
#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ConversionFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(ConversionFunctionsTest, RtosInEveryMode) {
  check({
      // The reference's examples, DIMZIN 0.
      {L"(rtos 17.5 1 4)", L"\"1.7500E+01\""},
      {L"(rtos 17.5 2 2)", L"\"17.50\""},
      {L"(rtos 17.5 3 2)", L"\"1'-5.50\\\"\""},
      {L"(rtos 17.5 4 2)", L"\"1'-5 1/2\\\"\""},
      {L"(rtos 17.5 5 2)", L"\"17 1/2\""},
      // Zero feet and precisely zero inches are left out.
      {L"(rtos 5.5 3 2)", L"\"5.50\\\"\""},
      {L"(rtos 24 3 2)", L"\"2'\""},
      {L"(rtos 24 4 2)", L"\"2'\""},
      {L"(rtos 0 3 2)", L"\"0.00\\\"\""},
      {L"(rtos 12.5 4 2)", L"\"1'-0 1/2\\\"\""},
      {L"(rtos 0.5 4 2)", L"\"1/2\\\"\""},
      {L"(rtos -17.5 4 2)", L"\"-1'-5 1/2\\\"\""},
      {L"(rtos -17.5 3 2)", L"\"-1'-5.50\\\"\""},
      // Rounding carries into the feet.
      {L"(rtos 11.999 3 2)", L"\"1'\""},
      {L"(rtos 23.999 4 4)", L"\"2'\""},
      // Fractions in 2^PRECISION parts, reduced; at most 256ths.
      {L"(rtos 17.3 4 0)", L"\"1'-5\\\"\""},
      {L"(rtos 17.3 4 3)", L"\"1'-5 1/4\\\"\""},
      {L"(rtos 17.5 4 20)", L"\"1'-5 1/2\\\"\""},
      {L"(rtos 0.00390625 5 8)", L"\"1/256\""},
      {L"(rtos 17.5 5 0)", L"\"18\""},  // halves away from zero
      {L"(rtos 0.25 5 2)", L"\"1/4\""},
      {L"(rtos -0.25 5 2)", L"\"-1/4\""},
      {L"(rtos -0.001 5 2)", L"\"0\""},
  });
  // Too large for fractions of an inch: whole inches.
  EXPECT_EQ(result(L"(rtos 1e300 4 2)"), L"\"1" + std::wstring(300, L'0') + L".00\"");
}

TEST_F(ConversionFunctionsTest, RtosFollowsUnitmodeAndDimzin) {
  check({
      {L"(setvar \"UNITMODE\" 1)", L"1"},
      {L"(rtos 17.5 3 2)", L"\"1'5.50\\\"\""},
      {L"(rtos 17.5 4 2)", L"\"1'5-1/2\\\"\""},
      {L"(rtos 17.5 5 2)", L"\"17-1/2\""},
      {L"(rtos 17.5 2 2)", L"\"17.50\""},
      {L"(setvar \"UNITMODE\" 0)", L"0"},
      {L"(setvar \"DIMZIN\" 1)", L"1"},  // zero feet and inches both written
      {L"(rtos 5.5 3 2)", L"\"0'-5.50\\\"\""},
      {L"(rtos 24 3 2)", L"\"2'-0.00\\\"\""},
      {L"(rtos 24 4 2)", L"\"2'-0\\\"\""},
      {L"(setvar \"DIMZIN\" 2)", L"2"},  // zero feet written, zero inches not
      {L"(rtos 5.5 3 2)", L"\"0'-5.50\\\"\""},
      {L"(rtos 24 3 2)", L"\"2'\""},
      {L"(setvar \"DIMZIN\" 3)", L"3"},  // zero inches written, zero feet not
      {L"(rtos 5.5 3 2)", L"\"5.50\\\"\""},
      {L"(rtos 24 3 2)", L"\"2'-0.00\\\"\""},
      {L"(setvar \"DIMZIN\" 8)", L"8"},  // no trailing zeros
      {L"(rtos 12.5 2 4)", L"\"12.5\""},
      {L"(rtos 12.0 2 4)", L"\"12\""},
      {L"(rtos 17.5 3 4)", L"\"1'-5.5\\\"\""},
      {L"(rtos 17.5 1 4)", L"\"1.7500E+01\""},  // scientific keeps its digits
      {L"(setvar \"DIMZIN\" 4)", L"4"},         // no leading zero
      {L"(rtos 0.5 2 4)", L"\".5000\""},
      {L"(rtos -0.5 2 4)", L"\"-.5000\""},
      {L"(setvar \"DIMZIN\" 12)", L"12"},
      {L"(rtos 0.5 2 4)", L"\".5\""},
      {L"(rtos 0 2 4)", L"\"0\""},
      // Mode and precision from LUNITS and LUPREC.
      {L"(setvar \"DIMZIN\" 0)", L"0"},
      {L"(setvar \"LUNITS\" 4)", L"4"},
      {L"(setvar \"LUPREC\" 2)", L"2"},
      {L"(rtos 17.5)", L"\"1'-5 1/2\\\"\""},
      {L"(rtos 17.5 nil 3)", L"\"1'-5 1/2\\\"\""},
      {L"(rtos 17.5 2)", L"\"17.50\""},
  });
}

TEST_F(ConversionFunctionsTest, DistofReadsEveryMode) {
  check({
      // The reference's examples: all 17.5; modes 3 and 4 read each other.
      {L"(distof \"1.7500E+01\" 1)", L"17.5"},
      {L"(distof \"17.50\" 2)", L"17.5"},
      {L"(distof \"1'-5.50\\\"\" 3)", L"17.5"},
      {L"(distof \"1'-5 1/2\\\"\" 4)", L"17.5"},
      {L"(distof \"17 1/2\" 5)", L"17.5"},
      {L"(distof \"1'-5 1/2\\\"\" 3)", L"17.5"},
      {L"(distof \"1'-5.50\\\"\" 4)", L"17.5"},
      // As UNITMODE 1 writes them, and as users type them.
      {L"(distof \"1'5.50\\\"\" 3)", L"17.5"},
      {L"(distof \"1'5-1/2\\\"\" 4)", L"17.5"},
      {L"(distof \"17-1/2\" 5)", L"17.5"},
      {L"(distof \"2'\" 4)", L"24.0"},
      {L"(distof \"1.5'\" 3)", L"18.0"},
      {L"(distof \"5.5\\\"\" 4)", L"5.5"},
      {L"(distof \"17.5\" 4)", L"17.5"},
      {L"(distof \"1/2\\\"\" 4)", L"0.5"},
      {L"(distof \" -1'-6\\\" \" 4)", L"-18.0"},
      {L"(distof \"3/8\" 5)", L"0.375"},
      {L"(distof \"2.25\" 5)", L"2.25"},
      // Not lengths in their mode.
      {L"(distof \"1'-\" 4)", L"nil"},
      {L"(distof \"'\" 4)", L"nil"},
      {L"(distof \"\\\"\" 4)", L"nil"},
      {L"(distof \"1'6\\\"\" 2)", L"nil"},
      {L"(distof \"1 1/2\" 2)", L"nil"},
      {L"(distof \"1/0\" 5)", L"nil"},
      {L"(distof \"1/2/3\" 5)", L"nil"},
      {L"(distof \"1.5 1/2\" 5)", L"nil"},
      {L"(distof \"1 5\" 5)", L"nil"},
      {L"(distof \"17\u00bd\" 5)", L"nil"},
      {L"(distof \"1\" 0)", L"; error: bad argument value: 0"},
      {L"(distof \"1\" 1.0)", L"; error: bad argument type: fixnump: 1.0"},
  });
}

// What rtos writes, distof reads back to within the precision written.
TEST_F(ConversionFunctionsTest, DistofReadsWhatRtosWrites) {
  for (double value : {0.0, 0.5, 17.5, -17.5, 123.456, 0.001, 1000.125, -0.75})
    for (int mode = 1; mode <= 5; ++mode)
      for (int unitMode = 0; unitMode <= 1; ++unitMode) {
        result(L"(setvar \"UNITMODE\" " + std::to_wstring(unitMode) + L")");
        std::wstring v = std::to_wstring(value);
        std::wstring m = std::to_wstring(mode);
        double tolerance = mode >= 4 ? 1.0 / 32 : mode == 1 ? std::fabs(value) * 1e-4 : 5e-5;
        std::wstring form = L"(equal (distof (rtos " + v + L" " + m + L" 4) " + m + L") " + v +
                            L" " + std::to_wstring(tolerance + 1e-9) + L")";
        EXPECT_EQ(result(form), L"T") << std::string(form.begin(), form.end()) << " " << unitMode;
      }
}

TEST_F(ConversionFunctionsTest, AngtosInEveryMode) {
  check({
      // The reference's examples (AUPREC 0).
      {L"(angtos 0.785398 0 4)", L"\"45.0000\""},
      {L"(angtos -0.785398 0 4)", L"\"315.0000\""},
      {L"(angtos -0.785398 4)", L"\"S 45d E\""},
      {L"(angtos 1.5708 1 6)", L"\"90d0'0.76\\\"\""},
      {L"(angtos 1.5707963267948966 0 2)", L"\"90.00\""},
      {L"(angtos 1)", L"\"57\""},
      // Degrees, minutes and seconds by precision.
      {L"(angtos 0.79 1 0)", L"\"45d\""},
      {L"(angtos 0.79 1 2)", L"\"45d16'\""},
      {L"(angtos 0.79 1 4)", L"\"45d15'49\\\"\""},
      {L"(angtos 0.79 1 5)", L"\"45d15'49.2\\\"\""},
      {L"(angtos 6.2831853 1 4)", L"\"0d0'0\\\"\""},
      {L"(angtos 0.785398 2 2)", L"\"50.00g\""},
      {L"(angtos 0.785398 3 4)", L"\"0.7854r\""},
      {L"(angtos 6.28318 0 2)", L"\"0.00\""},  // a whole turn is none
      {L"(angtos 7.0685835 0 2)", L"\"45.00\""},
      // Bearings.
      {L"(angtos 0.785398 4 0)", L"\"N 45d E\""},
      {L"(angtos 2.3561945 4 2)", L"\"N 45d0' W\""},
      {L"(angtos 3.9269908 4)", L"\"S 45d W\""},
      {L"(angtos 0.5235988 4 4)", L"\"N 60d0'0\\\" E\""},
      {L"(angtos 0 4)", L"\"E\""},
      {L"(angtos 1.5707963267948966 4)", L"\"N\""},
      {L"(angtos 3.141592653589793 4)", L"\"W\""},
      {L"(angtos 4.71238898038469 4)", L"\"S\""},
      {L"(setvar \"UNITMODE\" 1)", L"1"},
      {L"(angtos 0.785398 4)", L"\"N45dE\""},
      {L"(setvar \"DIMZIN\" 8)", L"8"},
      {L"(angtos 0.785398 0 4)", L"\"45\""},
      {L"(angtos 0.78541 0 4)", L"\"45.0007\""},
      {L"(setvar \"AUNITS\" 3)", L"3"},
      {L"(setvar \"AUPREC\" 2)", L"2"},
      {L"(setvar \"DIMZIN\" 0)", L"0"},
      {L"(angtos 1.0)", L"\"1.00r\""},
      {L"(angtos 1 0)", L"\"57.30\""},
      {L"(angtos 1 7)", L"nil"},
      {L"(angtos \"a\")", L"; error: bad argument type: numberp: \"a\""},
      {L"(angtos 1 0 -1)", L"; error: bad argument value: non-negative: -1"},
      {L"(angtos)", L"; error: too few arguments"},
      {L"(angtos 1 0 2 3)", L"; error: too many arguments"},
  });
}

TEST_F(ConversionFunctionsTest, AngtofReadsEveryMode) {
  check({
      {L"(angtof \"45.0000\")", L"0.785398"},
      {L"(angtof \"45.0000\" 3)", L"1.0177"},  // 45 radians, less whole turns
      {L"(angtof \"-90\")", L"4.71239"},
      {L"(angtof \"45d30'\" 1)", L"0.794125"},
      {L"(angtof \"45d\" 1)", L"0.785398"},
      {L"(angtof \"45.5\" 1)", L"0.794125"},
      {L"(angtof \"50g\" 2)", L"0.785398"},
      {L"(angtof \"50\" 2)", L"0.785398"},
      {L"(angtof \"1r\" 0)", L"1.0"},
      {L"(angtof \"0.7854r\" 3)", L"0.7854"},
      {L"(angtof \"N 45d E\" 4)", L"0.785398"},
      {L"(angtof \"N45dW\" 4)", L"2.35619"},
      {L"(angtof \"S 45d E\" 4)", L"5.49779"},
      {L"(angtof \"s 30d w\" 4)", L"4.18879"},
      {L"(angtof \"N\" 4)", L"1.5708"},
      {L"(angtof \"W\" 4)", L"3.14159"},
      {L"(angtof \"45\" 4)", L"0.785398"},
      {L"(angtof \"N 95d E\" 4)", L"nil"},
      {L"(angtof \"N 45d\" 4)", L"nil"},
      {L"(angtof \"N 45d E\" 0)", L"nil"},
      {L"(angtof \"abc\")", L"nil"},
      {L"(angtof \"\")", L"nil"},
      {L"(angtof \"45x\")", L"nil"},
      {L"(angtof \"45\" 9)", L"nil"},
      {L"(angtof 45)", L"; error: bad argument type: stringp: 45"},
  });
}

// What angtos writes, angtof reads back to within the precision written,
// wherever ANGBASE and ANGDIR start and turn the angles.
TEST_F(ConversionFunctionsTest, AngtofReadsWhatAngtosWrites) {
  for (const wchar_t* frame : {L"0 0", L"1.5707963267948966 0", L"0.5 1", L"4 1"}) {
    result(std::wstring(L"(mapcar 'setvar '(\"ANGBASE\" \"ANGDIR\") '(") + frame + L"))");
    for (double angle : {0.1, 0.785398, 1.0, 2.5, 3.3, 4.0, 5.9, 6.2})
      for (int mode = 0; mode <= 4; ++mode) {
        std::wstring a = std::to_wstring(angle);
        std::wstring m = std::to_wstring(mode);
        std::wstring form =
            L"(equal (angtof (angtos " + a + L" " + m + L" 8) " + m + L") " + a + L" 1e-8)";
        EXPECT_EQ(result(form), L"T")
            << std::string(form.begin(), form.end()) << " frame " << frame;
      }
  }
}

// Angles are written and read as measured from ANGBASE in ANGDIR's
// direction; bearings name the direction itself.
TEST_F(ConversionFunctionsTest, AnglesTurnWithAngbaseAndAngdir) {
  check({
      {L"(setvar \"ANGBASE\" (/ pi 2))", L"1.5708"},
      {L"(angtos (/ pi 2) 0 2)", L"\"0.00\""},
      {L"(angtos 0 0 2)", L"\"270.00\""},
      {L"(angtos pi 1 0)", L"\"90d\""},
      {L"(angtos 0 2 0)", L"\"300g\""},
      {L"(angtos (* pi 0.75) 3 4)", L"\"0.7854r\""},
      {L"(angtos 0.785398 4)", L"\"N 45d E\""},
      {L"(angtos 0 4)", L"\"E\""},
      {L"(angtof \"90\" 0)", L"3.14159"},
      {L"(angtof \"0\" 0)", L"1.5708"},
      {L"(angtof \"-90\" 0)", L"0.0"},
      {L"(angtof \"N\" 4)", L"1.5708"},
      {L"(angtof \"S 45d E\" 4)", L"5.49779"},
      {L"(angtof \"45\" 4)", L"2.35619"},  // a bare number is an angle, not a bearing
      // Clockwise from north, as a compass.
      {L"(setvar \"ANGDIR\" 1)", L"1"},
      {L"(angtos 0 0 2)", L"\"90.00\""},
      {L"(angtos pi 0 2)", L"\"270.00\""},
      {L"(angtos (/ pi 4) 1 2)", L"\"45d0'\""},
      {L"(angtof \"90\" 0)", L"0.0"},
      {L"(angtof \"45d\" 1)", L"0.785398"},
      {L"(angtof \"100g\" 2)", L"0.0"},
      {L"(angtos (/ pi 4) 4)", L"\"N 45d E\""},
      // Clockwise from east.
      {L"(setvar \"ANGBASE\" 0)", L"0"},
      {L"(angtos 0.785398 0 4)", L"\"315.0000\""},
      {L"(angtof \"90\" 0)", L"4.71239"},
  });
}

TEST_F(ConversionFunctionsTest, NumbersAsTextIgnoreTheLocale) {
  testing_support::LocaleScope scope("de_DE.UTF-8");
  if (!scope.active) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  const char* numeric = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  check({
      {L"(rtos 17.5 3 2)", L"\"1'-5.50\\\"\""},
      {L"(angtos 0.785398 0 4)", L"\"45.0000\""},
      {L"(distof \"1'-5.50\\\"\" 3)", L"17.5"},
      {L"(angtof \"45.5\" 0)", L"0.794125"},
  });
  if (numeric != nullptr) std::setlocale(LC_NUMERIC, "C");
}

TEST_F(ConversionFunctionsTest, Cvunit) {
  check({
      // The reference's examples.
      {L"(cvunit 1 \"minute\" \"second\")", L"60.0"},
      {L"(cvunit 1 \"gallon\" \"furlong\")", L"nil"},
      {L"(cvunit 1.0 \"inch\" \"cm\")", L"2.54"},
      {L"(cvunit 1.0 \"acre\" \"sq yard\")", L"4840.0"},
      {L"(cvunit '(1.0 2.5) \"ft\" \"in\")", L"(12.0 30.0)"},
      {L"(cvunit '(1 2 3) \"ft\" \"in\")", L"(12.0 24.0 36.0)"},
      {L"(equal (cvunit 32 \"fahrenheit\" \"celsius\") 0.0 1e-9)", L"T"},
      // Names in any case and with plurals; square and cubic forms.
      {L"(cvunit 100 \"Celsius\" \"FAHRENHEIT\")", L"212.0"},
      {L"(cvunit 0 \"celsius\" \"kelvin\")", L"273.15"},
      {L"(cvunit 2 \"Meters\" \"mm\")", L"2000.0"},
      {L"(cvunit 1 \"mile\" \"feet\")", L"5280.0"},
      {L"(cvunit 1 \"km\" \"m\")", L"1000.0"},
      {L"(cvunit 1 \"yard\" \"inches\")", L"36.0"},
      {L"(cvunit 1 \"square feet\" \"sq inch\")", L"144.0"},
      {L"(cvunit 1 \"cubic foot\" \"cu in\")", L"1728.0"},
      {L"(cvunit 1 \"hectare\" \"sq m\")", L"10000.0"},
      {L"(cvunit 180 \"degree\" \"radian\")", L"3.14159"},
      {L"(cvunit 100 \"grad\" \"degrees\")", L"90.0"},
      {L"(cvunit 1 \"hour\" \"minutes\")", L"60.0"},
      {L"(cvunit 1 \"kg\" \"gram\")", L"1000.0"},
      {L"(cvunit 1 \"inch\" \"nosuch\")", L"nil"},
      {L"(cvunit 1 \"sq second\" \"sq m\")", L"nil"},
      {L"(cvunit 1 \"inch\" \"sq inch\")", L"nil"},
      {L"(cvunit \"a\" \"inch\" \"cm\")", L"; error: bad argument type: 2D/3D point: \"a\""},
      {L"(cvunit 1 2 \"cm\")", L"; error: bad argument type: stringp: 2"},
      {L"(cvunit 1 \"inch\")", L"; error: too few arguments"},
  });
}

TEST_F(ConversionFunctionsTest, TransBetweenWorldAndObjectSystems) {
  check({
      {L"(trans '(1 2 3) 0 1)", L"(1.0 2.0 3.0)"},
      {L"(trans '(1 2) 1 0)", L"(1.0 2.0 0.0)"},
      {L"(trans '(1 2 3) 2 0 T)", L"(1.0 2.0 3.0)"},
      // The arbitrary axis rule: near the world's z, x from the world's y.
      {L"(trans '(1 2 3) 0 '(0 0 -1))", L"(-1.0 2.0 -3.0)"},
      {L"(trans '(-1 2 -3) '(0 0 -1) 0)", L"(1.0 2.0 3.0)"},
      {L"(trans '(1 2 3) 0 '(1 0 0))", L"(2.0 3.0 1.0)"},
      {L"(trans '(2 3 1) '(1 0 0) 0)", L"(1.0 2.0 3.0)"},
      {L"(trans '(2 3 1) '(2 0 0) '(0 0 -1) T)", L"(-1.0 2.0 -3.0)"},
      {L"(trans '(1 2 3) 0 '(0 0 1))", L"(1.0 2.0 3.0)"},
      {L"(trans '(1 2 3) 5 0)", L"nil"},
      {L"(trans '(1 2 3) 0 \"a\")", L"nil"},
      {L"(trans '(1 2 3) 0 '(1 0))", L"nil"},
      {L"(trans 1 0 1)", L"; error: bad argument type: 2D/3D point: 1"},
      {L"(trans '(1 \"a\") 0 1)", L"; error: bad argument type: 2D/3D point: (1 \"a\")"},
      {L"(trans '(1 2 3) 0)", L"; error: too few arguments"},
  });
}

TEST_F(ConversionFunctionsTest, TransWithAnEntitysSystem) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#else
  std::string error;
  ASSERT_TRUE(standin::openDrawing(
      writeFile("circle.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n1\n20\n2\n30\n3\n40\n1\n"
                "210\n0\n220\n0\n230\n-1\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                "0\nENDSEC\n0\nEOF\n"),
      standin::Drawing::current(), error))
      << error;
  check({
      {L"(trans '(1 2 3) (entnext) 0)", L"(-1.0 2.0 -3.0)"},
      {L"(trans '(1 2 3) 0 (entnext))", L"(-1.0 2.0 -3.0)"},
      {L"(trans '(1 2 3) (entlast) 0)", L"(1.0 2.0 3.0)"},
      {L"(progn (setq e (entnext)) (entdel e) (trans '(1 2 3) e 0))", L"nil"},
  });
#endif
}

}  // namespace
