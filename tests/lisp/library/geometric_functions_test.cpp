// Angles, distances, intersections and points, and the box around a text.
#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class GeometricFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(GeometricFunctionsTest, AngleDistancePolar) {
  check({
      // The reference's examples.
      {L"(angle '(1.0 1.0) '(1.0 4.0))", L"1.5708"},
      {L"(angle '(5.0 1.33) '(2.4 1.33))", L"3.14159"},
      {L"(distance '(1.0 2.5 3.0) '(7.7 2.5 3.0))", L"6.7"},
      {L"(distance '(1.0 2.0 0.5) '(3.0 4.0 0.5))", L"2.82843"},
      {L"(polar '(1 1 3.5) 0.785398 1.414214)", L"(2.0 2.0 3.5)"},
      // Angles in [0, 2 pi), measured in the XY plane.
      {L"(angle '(0 0) '(1 -1))", L"5.49779"},
      {L"(angle '(0 0 0) '(0 0 5))", L"0.0"},
      {L"(angle '(1 1 9) '(0 1 -9))", L"3.14159"},
      // A 2D point makes the distance a plane one.
      {L"(distance '(0 0) '(3 4 12))", L"5.0"},
      {L"(distance '(0 0 0) '(3 4 12))", L"13.0"},
      {L"(distance '(1 1) '(1 1))", L"0.0"},
      {L"(polar '(1 1) 0 2)", L"(3.0 1.0)"},
      {L"(polar '(1 2 3) 0 -1)", L"(0.0 2.0 3.0)"},
      {L"(angle '(1) '(2 3))", L"; error: bad argument type: 2D/3D point: (1)"},
      {L"(angle '(1 2 3 4) '(2 3))", L"; error: bad argument type: 2D/3D point: (1 2 3 4)"},
      {L"(distance \"a\" '(2 3))", L"; error: bad argument type: 2D/3D point: \"a\""},
      {L"(polar '(1 1) \"a\" 1)", L"; error: bad argument type: numberp: \"a\""},
      {L"(polar '(1 1) 1)", L"; error: too few arguments"},
      {L"(angle '(1 1) '(2 2) '(3 3))", L"; error: too many arguments"},
  });
}

TEST_F(GeometricFunctionsTest, Inters) {
  check({
      // The reference's examples.
      {L"(setq a '(1.0 1.0) b '(9.0 9.0) c '(4.0 1.0) d '(4.0 2.0))", L"(4.0 2.0)"},
      {L"(inters a b c d)", L"nil"},
      {L"(inters a b c d T)", L"nil"},
      {L"(inters a b c d nil)", L"(4.0 4.0)"},
      {L"(inters '(0 0) '(2 2) '(0 2) '(2 0))", L"(1.0 1.0)"},
      {L"(inters '(0 0) '(2 2) '(2 0) '(1 1))", L"(1.0 1.0)"},  // at a segment's end
      {L"(inters '(0 0) '(2 0) '(0 1) '(2 1) nil)", L"nil"},    // parallel
      {L"(inters '(0 0) '(2 0) '(1 0) '(3 0) nil)", L"nil"},    // on one line
      {L"(inters '(0 0) '(0 0) '(0 1) '(2 1) nil)", L"nil"},    // no length
      // In space: lines that cross, and lines that pass each other.
      {L"(inters '(0 0 0) '(2 2 2) '(0 2 0) '(2 0 2))", L"(1.0 1.0 1.0)"},
      {L"(inters '(0 0 0) '(2 0 0) '(1 -1 1) '(1 1 1))", L"nil"},
      // Any 2D point makes it a question of the plane.
      {L"(inters '(0 0 0) '(2 0 0) '(1 -1) '(1 1 1))", L"(1.0 0.0)"},
      {L"(inters '(0 0) '(1 1) '(0 1) 5)", L"; error: bad argument type: 2D/3D point: 5"},
      {L"(inters '(0 0) '(1 1) '(0 1))", L"; error: too few arguments"},
  });
}

// The box is the one the pictures draw: as wide as the text's advance in
// the pictures' font, from the baseline's start up to the capital height.
TEST_F(GeometricFunctionsTest, Textbox) {
#if defined(_WIN32)
  // No font to measure with: 0.95 heights a character, 0.16 below the line.
  EXPECT_EQ(result(L"(textbox '((1 . \"Hello world\") (40 . 1.0)))"),
            L"((0.0 -0.16 0.0) (10.45 1.0 0.0))");
#endif
  std::wstring plain = result(L"(setq b (textbox '((1 . \"Hello world\") (40 . 1.0))))");
  // Turned and moved, a text keeps its box.
  EXPECT_EQ(result(L"(textbox '((1 . \"Hello world\") (40 . 1.0) (50 . 1.2) (10 5.0 5.0 0.0)))"),
            plain);
  check({
      {L"(list (caar b) (caddr (car b)) (cadr (cadr b)) (caddr (cadr b)))", L"(0.0 0.0 1.0 0.0)"},
      {L"(< (cadar b) 0)", L"T"},  // below the baseline
      {L"(< 3 (caadr b) 12)", L"T"},
      // Twice as high: twice as large; twice as wide: twice the length.
      {L"(equal (caadr (textbox '((1 . \"Hello world\") (40 . 2.0)))) (* 2 (caadr b)) 1e-9)", L"T"},
      {L"(equal (caadr (textbox '((1 . \"Hello world\") (40 . 1.0) (41 . 2.0)))) (* 2 (caadr b)) "
       L"1e-9)",
       L"T"},
      {L"(< (caadr (textbox '((1 . \"Hello\") (40 . 1.0)))) (caadr b))", L"T"},
      // Without a height: TEXTSIZE's 0.2.
      {L"(equal (cadr (cadr (textbox '((1 . \"Hello world\"))))) 0.2 1e-9)", L"T"},
      {L"(textbox '((0 . \"LINE\") (1 . \"x\")))", L"nil"},
      {L"(equal (textbox '((0 . \"ATTDEF\") (2 . \"TAG\") (1 . \"\") (40 . 1.0))) "
       L"(textbox '((1 . \"TAG\") (40 . 1.0))) 1e-9)",
       L"T"},
      {L"(textbox '((40 . 1.0)))", L"nil"},
      {L"(textbox 5)", L"; error: bad argument type: listp: 5"},
  });
  // An entity's own text and height, overridden by what the list gives.
  std::string error;
  ASSERT_TRUE(standin::openDrawing(
      writeFile("text.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n5\n20\n5\n30\n0\n40\n2.0\n"
                "1\nHello world\n50\n30\n0\nENDSEC\n0\nEOF\n"),
      standin::Drawing::current(), error))
      << error;
  check({
      {L"(equal (textbox (entget (entlast))) (textbox '((1 . \"Hello world\") (40 . 2.0))) 1e-9)",
       L"T"},
      {L"(equal (textbox (list (cons -1 (entlast)) '(40 . 1.0))) b 1e-9)", L"T"},
  });
}

}  // namespace
