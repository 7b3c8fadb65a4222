// The options applications use: ROTATE and SCALE Copy and Reference, COPY's modes, CIRCLE
// Ttr, TEXT's justifications and styles, -STYLE, -INSERT with attributes and PLINE's arcs,
// each with its prompts, refusals and UNDO.
#include <string>
#include <vector>

#include "command_fixture.h"
#include "command_test_helpers.h"
#include "drawing_files.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

class DrawOptionsTest : public command_testing::CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ASSERT_EQ(
        result(L"(defun bulges (e / out)"
               L"  (foreach p (entget e) (if (= (car p) 42) (setq out (cons (r3 (cdr p)) out))))"
               L"  (reverse out))"
               L"T"),
        L"T");
  }
};

TEST_F(DrawOptionsTest, RotateAndScaleCopyAndReference) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq l (entlast)) T"), L"T");
  check({
      // Copy leaves the original where it was.
      {L"(command \"ROTATE\" l \"\" \"0,0\" \"C\" 90)"
       L"(list (count) (rd (g l '(11))) (rd (g (entlast) '(11))))",
       L"(2 ((10.0 0.0 0.0)) ((0.0 10.0 0.0)))"},
      // Reference: from 90 to 180 turns by 90; Points gives the new angle.
      {L"(command \"ROTATE\" (entlast) \"\" \"0,0\" \"R\" 90 180) (rd (g (entlast) '(11)))",
       L"((-10.0 0.0 0.0))"},
      {L"(command \"ROTATE\" (entlast) \"\" \"0,0\" \"R\" 180 \"P\" \"0,0\" \"0,-1\")"
       L"(rd (g (entlast) '(11)))",
       L"((0.0 -10.0 0.0))"},
      {L"(command \"SCALE\" l \"\" \"0,0\" \"C\" 0.5) (list (count) (rd (g (entlast) '(11))) (g l "
       L"'(11)))",
       L"(3 ((5.0 0.0 0.0)) ((10.0 0.0 0.0)))"},
      // Reference: a length of 10 made 25, or measured between two points.
      {L"(command \"SCALE\" l \"\" \"0,0\" \"R\" 10 25) (g l '(11))", L"((25.0 0.0 0.0))"},
      {L"(command \"SCALE\" l \"\" \"0,0\" \"R\" 25 \"P\" \"0,0\" \"0,5\") (g l '(11))",
       L"((5.0 0.0 0.0))"},
      {L"(command \"UNDO\" 1) (g l '(11))", L"((25.0 0.0 0.0))"},
  });
  EXPECT_EQ(echoed(L"(command \"ROTATE\" l \"\" \"0,0\" \"C\" \"R\" 0 \"\")"),
            L"Current positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=0\n"
            L"Select objects: <Entity name: 7ff600000000>\n1 found\nSelect objects: \n"
            L"Specify base point: 0,0\n"
            L"Specify rotation angle or [Copy/Reference] <0>: C\n"
            L"Rotating a copy of the selected objects.\n"
            L"Specify rotation angle or [Copy/Reference] <0>: R\n"
            L"Specify the reference angle <0>: 0\n"
            L"Specify the new angle or [Points] <0>: \n");
  std::wstring shown = echoed(L"(command \"SCALE\" l \"\" \"0,0\" 0 \"C\" 2)");
  EXPECT_NE(shown.find(L"Specify scale factor or [Copy/Reference]: 0\n"
                       L"Value must be positive and nonzero.\n"
                       L"Specify scale factor or [Copy/Reference]: C\n"
                       L"Scaling a copy of the selected objects.\n"),
            std::wstring::npos)
      << shown;
}

// COPY's Multiple mode goes on until Enter or Exit; with COPYMODE 1 (or
// mOde Single) it makes one copy.
TEST_F(DrawOptionsTest, CopyModes) {
  ASSERT_EQ(result(L"(command \"POINT\" \"0,0\") (setq p (entlast)) T"), L"T");
  check({
      {L"(command \"COPY\" p \"\" \"0,0\" \"1,0\" \"2,0\" \"3,0\" \"\") (count)", L"4"},
      {L"(command \"COPY\" p \"\" \"0,0\" \"1,1\" \"E\") (count)", L"5"},
      // Undo takes back the last copy only.
      {L"(command \"COPY\" p \"\" \"0,0\" \"5,5\" \"6,6\" \"U\" \"\") (list (count) (g (entlast) "
       L"'(10)))",
       L"(6 ((5.0 5.0 0.0)))"},
      // Array: three items in a row, the original one of them.
      {L"(command \"COPY\" p \"\" \"0,0\" \"A\" 3 \"0,2\" \"\") (list (count) (g (entlast) '(10)))",
       L"(8 ((0.0 4.0 0.0)))"},
      {L"(setvar \"COPYMODE\" 1) (command \"COPY\" p \"\" \"0,0\" \"9,9\") (list (count) "
       L"(getvar \"CMDACTIVE\"))",
       L"(9 0)"},
      {L"(command \"COPY\" p \"\" \"O\" \"M\" \"0,0\" \"1,9\" \"2,9\" \"\")"
       L"(list (count) (getvar \"COPYMODE\"))",
       L"(11 0)"},
      {L"(command \"UNDO\" 1) (count)", L"9"},
  });
  EXPECT_NE(echoed(L"(command \"COPY\" p \"\" \"O\" \"S\" \"0,0\" \"1,0\")")
                .find(L"Current settings:  Copy mode = Multiple\n"
                      L"Specify base point or [Displacement/mOde] <Displacement>: O\n"
                      L"Enter a copy mode option [Single/Multiple] <Multiple>: S\n"
                      L"Current settings:  Copy mode = Single\n"),
            std::wstring::npos)
      << output();
}

// Ttr: the circle of the radius touching both objects nearest the picks.
TEST_F(DrawOptionsTest, CircleTangentTangentRadius) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\" \"LINE\" \"0,0\" \"0,10\" \"\""
                   L"         \"CIRCLE\" \"20,0\" 3) T"),
            L"T");
  check({
      {L"(command \"CIRCLE\" \"T\" \"5,0\" \"0,5\" 2) (rd (g (entlast) '(10 40)))",
       L"((2.0 2.0 0.0) 2.0)"},
      // A line and a circle, outside it; Enter takes the last radius.
      {L"(command \"CIRCLE\" \"TTR\" \"9,0\" \"17,0\" \"\") (rd (g (entlast) '(10 40)))",
       L"((15.417 2.0 0.0) 2.0)"},
      {L"(list (count) (getvar \"CIRCLERAD\"))", L"(5 2.0)"},
      // A radius too small to reach the circle from the other line.
      {L"(command \"CIRCLE\" \"T\" \"0,5\" \"23,0\" 1) (count)", L"5"},
      {L"(command \"UNDO\" 2) (count)", L"3"},
  });
  EXPECT_EQ(echoed(L"(command \"CIRCLE\" \"T\" \"0,5\" \"23,0\" 1)"),
            L"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]: T\n"
            L"Specify point on object for first tangent of circle: 0,5\n"
            L"Specify point on object for second tangent of circle: 23,0\n"
            L"Specify radius of circle <2.0000>: 1\nCircle does not exist.\n");
}

// Every justification: its groups 72 and 73, the point given as group 11,
// and the start (10) placed from the text's box.
TEST_F(DrawOptionsTest, TextJustifications) {
  struct Justified {
    const wchar_t* option;
    const wchar_t* groups;  // 72 73 11
  };
  const Justified cases[] = {
      {L"C", L"(1 0 (5.0 5.0 0.0))"},  {L"R", L"(2 0 (5.0 5.0 0.0))"},
      {L"M", L"(4 0 (5.0 5.0 0.0))"},  {L"TL", L"(0 3 (5.0 5.0 0.0))"},
      {L"TC", L"(1 3 (5.0 5.0 0.0))"}, {L"TR", L"(2 3 (5.0 5.0 0.0))"},
      {L"ML", L"(0 2 (5.0 5.0 0.0))"}, {L"MC", L"(1 2 (5.0 5.0 0.0))"},
      {L"MR", L"(2 2 (5.0 5.0 0.0))"}, {L"BL", L"(0 1 (5.0 5.0 0.0))"},
      {L"BC", L"(1 1 (5.0 5.0 0.0))"}, {L"BR", L"(2 1 (5.0 5.0 0.0))"},
  };
  for (const Justified& j : cases) {
    std::wstring option = j.option;
    EXPECT_EQ(result(L"(command \"TEXT\" \"J\" \"" + option +
                     L"\" \"5,5\" 2 0 \"Hall\")"
                     L"(g (entlast) '(72 73 11))"),
              j.groups)
        << option;
  }
  check({
      // The start moves left by the text's width for Right, half of it for
      // Center, and down by the height for the top ones.
      {L"(command \"TEXT\" \"J\" \"R\" \"20,0\" 2 0 \"Hall\")"
       L"(setq w (- 20 (car (cdr (assoc 10 (entget (entlast))))))) (> w 2)",
       L"T"},
      {L"(command \"TEXT\" \"J\" \"TC\" \"20,0\" 2 0 \"Hall\")"
       L"(setq p (cdr (assoc 10 (entget (entlast)))))"
       L"(list (equal (- 20 (car p)) (/ w 2) 1e-9) (rd (cadr p)))",
       L"(T -2.0)"},
      // Align: the baseline's two ends, no height asked, turned along them.
      {L"(command \"TEXT\" \"J\" \"A\" \"0,0\" \"0,10\" \"Hall\")"
       L"(rd (g (entlast) '(72 10 11 50)))",
       L"(3 (0.0 0.0 0.0) (0.0 10.0 0.0) 1.571)"},
      // Fit: the height given, the width factor fitted.
      {L"(command \"TEXT\" \"J\" \"F\" \"0,0\" \"40,0\" 2 \"Hall\")"
       L"(list (g (entlast) '(72 40)) (> (cdr (assoc 41 (entget (entlast)))) 1))",
       L"((5 2.0) T)"},
      {L"(command \"TEXT\" \"J\" \"X\" \"L\" \"1,1\" 2 0 \"Left\") (g (entlast) '(10 72 73))",
       L"((1.0 1.0 0.0) 0 0)"},
  });
}

// Enter at the start point places the next line below the last one, as it
// was placed; Style makes a style of the drawing current.
TEST_F(DrawOptionsTest, TextNextLineAndStyle) {
  check({
      {L"(command \"TEXT\" \"\" \"Alone\") (count)", L"0"},
      {L"(command \"TEXT\" \"J\" \"MC\" \"10,10\" 2 0 \"First\" \"TEXT\" \"\" \"Second\")"
       L"(g (entlast) '(1 11 40 72 73))",
       L"(\"Second\" (10.0 7.0 0.0) 2.0 1 2)"},
      {L"(command \"TEXT\" \"0,0\" 1 90 \"Up\" \"TEXT\" \"\" \"Next\") (rd (g (entlast) '(10 50)))",
       L"((1.5 0.0 0.0) 1.571)"},
      {L"(command \"-STYLE\" \"Notes\" \"romans\" 0 0.8 0 \"N\" \"N\" \"N\")"
       L"(list (getvar \"TEXTSTYLE\") (g (tblobjname \"STYLE\" \"NOTES\") '(2 3 41)))",
       L"(\"Notes\" (\"Notes\" \"romans\" 0.8))"},
      {L"(command \"TEXT\" \"S\" \"Standard\" \"0,0\" 1 0 \"Plain\") (g (entlast) '(7 41))",
       L"(\"STANDARD\" 1.0)"},
      {L"(command \"TEXT\" \"S\" \"NOSUCH\" \"S\" \"notes\" \"0,0\" 1 0 \"Noted\")"
       L"(g (entlast) '(7 41))",
       L"(\"Notes\" 0.8)"},
  });
  std::wstring shown =
      echoed(L"(command \"TEXT\" \"S\" \"NOSUCH\" \"J\" \"J\" \"TL\" \"0,0\" 1 0 \"T\")");
  EXPECT_NE(shown.find(L"Enter style name or [?] <Notes>: NOSUCH\n"
                       L"Cannot find text style \"NOSUCH\".\n"),
            std::wstring::npos)
      << shown;
  EXPECT_NE(shown.find(L"Enter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/"
                       L"BC/BR]: J\nInvalid option keyword.\n"),
            std::wstring::npos)
      << shown;
  EXPECT_NE(shown.find(L"Justify:  TL\nSpecify top-left point of text: 0,0\n"), std::wstring::npos)
      << shown;
}

// -STYLE: a new style with the font, height, width and obliquing asked in
// turn, an existing one changed, a name or an angle refused.
TEST_F(DrawOptionsTest, StyleCommand) {
  check({
      {L"(command \"-STYLE\" \"TITLE\" \"\" 5 \"\" 15 \"Y\" \"\" \"\")"
       L"(rd (g (tblobjname \"STYLE\" \"TITLE\") '(3 40 41 50 71)))",
       L"(\"txt\" 5.0 1.0 0.262 2)"},
      {L"(command \"STYLE\" \"title\" \"\" 0 2 \"\" \"\" \"Y\" \"\")"
       L"(rd (g (tblobjname \"STYLE\" \"TITLE\") '(2 40 41 71)))",
       L"(\"TITLE\" 0.0 2.0 6)"},
      {L"(command \"-STYLE\" \"a<b\") (tblobjname \"STYLE\" \"a<b\")", L"nil"},
      {L"(command \"UNDO\" 1) (rd (g (tblobjname \"STYLE\" \"TITLE\") '(41)))", L"(1.0)"},
  });
  std::wstring shown = echoed(L"(command \"-STYLE\" \"TITLE\" \"\" \"\" \"\" 86 0 \"\" \"\" \"\")");
  EXPECT_NE(shown.find(L"Existing style.\nSpecify full font name or font filename (TTF or SHX) "
                       L"<txt>: \nSpecify height of text or [Annotative] <5.0000>: \n"),
            std::wstring::npos)
      << shown;
  EXPECT_NE(shown.find(L"Specify obliquing angle <15.0000>: 86\nValue must be between -85 and 85.\n"
                       L"Specify obliquing angle <15.0000>: 0\n"
                       L"Display text backwards? [Yes/No] <Yes>: \n"),
            std::wstring::npos)
      << shown;
  EXPECT_NE(shown.find(L"\"TITLE\" is now the current text style.\n"), std::wstring::npos) << shown;
}

// -INSERT asks the block's attributes in order with ATTREQ 1 and takes
// their defaults with 0; a constant one stays in the block.
TEST_F(DrawOptionsTest, InsertWithAttributes) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(NORVALE_SOURCE_DIR "/tests/commands/room_tag.dxf",
                                   standin::Drawing::current(), error))
      << error;
  ASSERT_EQ(result(L"(defun atts (e / out)"
                   L"  (while (= (cdr (assoc 0 (entget (setq e (entnext e))))) \"ATTRIB\")"
                   L"    (setq out (cons (g e '(2 1 10 40)) out)))"
                   L"  (reverse out))"),
            L"ATTS");
  check({
      {L"(command \"-INSERT\" \"ROOMTAG\" \"10,10\" 2 \"\" 0 \"Living room\" 12)"
       L"(list (g (entlast) '(66)) (atts (entlast)))",
       L"((1) ((\"NAME\" \"Living room\" (4.0 12.0 0.0) 3.0) (\"NUMBER\" \"12\" (4.0 6.0 0.0) "
       L"2.0)))"},
      // Enter keeps a default.
      {L"(command \"-INSERT\" \"ROOMTAG\" \"0,0\" 1 \"\" 90 \"\" 7) (rd (mapcar 'caddr (atts "
       L"(entlast))))",
       L"((-1.0 -3.0 0.0) (2.0 -3.0 0.0))"},
      {L"(mapcar 'cadr (atts (entlast)))", L"(\"none\" \"7\")"},
      {L"(setvar \"ATTREQ\" 0) (command \"-INSERT\" \"ROOMTAG\" \"0,0\" 1 \"\" 0)"
       L"(list (mapcar 'cadr (atts (entlast))) (getvar \"CMDACTIVE\"))",
       L"((\"none\" \"1\") 0)"},
      {L"(command \"UNDO\" 1) (sslength (ssget \"X\"))", L"2"},
  });
  result(L"(setvar \"ATTREQ\" 1)");
  EXPECT_NE(echoed(L"(command \"-INSERT\" \"ROOMTAG\" \"0,0\" 1 \"\" 0 \"Hall\" \"\")")
                .find(L"Specify rotation angle <0>: 0\nEnter attribute values\n"
                      L"Room name <none>: Hall\nRoom number <1>: \n"),
            std::wstring::npos)
      << output();
}

// PLINE's Arc mode and each of its ways to give an arc, as bulges.
TEST_F(DrawOptionsTest, PolylineArcs) {
  struct Arcs {
    const wchar_t* answers;
    const wchar_t* expected;  // vertices, then bulges
  };
  const Arcs cases[] = {
      // Tangent to the line before: a half circle up and back.
      {L"\"0,0\" \"10,0\" \"A\" \"10,10\" \"\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 10.0 0.0)) (0.0 1.0 0.0))"},
      {L"\"0,0\" \"A\" \"A\" 90 \"10,0\" \"\"", L"(((0.0 0.0 0.0) (10.0 0.0 0.0)) (0.414 0.0))"},
      {L"\"0,0\" \"A\" \"A\" -180 \"CE\" \"5,0\" \"\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0)) (-1.0 0.0))"},
      {L"\"0,0\" \"A\" \"A\" 180 \"R\" 5 90 \"\"", L"(((0.0 0.0 0.0) (0.0 10.0 0.0)) (1.0 0.0))"},
      {L"\"0,0\" \"A\" \"CE\" \"0,5\" \"5,5\" \"\"",
       L"(((0.0 0.0 0.0) (5.0 5.0 0.0)) (0.414 0.0))"},
      // Counter-clockwise from the start: three quarters round.
      {L"\"0,0\" \"A\" \"CE\" \"0,5\" \"-5,5\" \"\"",
       L"(((0.0 0.0 0.0) (-5.0 5.0 0.0)) (2.414 0.0))"},
      {L"\"0,0\" \"A\" \"CE\" \"0,5\" \"A\" 180 \"\"",
       L"(((0.0 0.0 0.0) (0.0 10.0 0.0)) (1.0 0.0))"},
      {L"\"0,0\" \"A\" \"CE\" \"5,0\" \"L\" 10 \"\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0)) (1.0 0.0))"},
      {L"\"0,0\" \"A\" \"D\" 90 \"10,0\" \"\"", L"(((0.0 0.0 0.0) (10.0 0.0 0.0)) (-1.0 0.0))"},
      {L"\"0,0\" \"A\" \"R\" 5 \"0,10\" \"\"", L"(((0.0 0.0 0.0) (0.0 10.0 0.0)) (1.0 0.0))"},
      {L"\"0,0\" \"A\" \"R\" 5 \"A\" 90 45 \"\"", L"(((0.0 0.0 0.0) (5.0 5.0 0.0)) (0.414 0.0))"},
      {L"\"0,0\" \"A\" \"S\" \"5,5\" \"10,0\" \"\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0)) (-1.0 0.0))"},
      // Line goes back to straight segments; CLose closes with an arc.
      {L"\"0,0\" \"A\" \"S\" \"5,-5\" \"10,0\" \"L\" \"10,5\" \"\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 5.0 0.0)) (1.0 0.0 0.0))"},
      {L"\"0,0\" \"10,0\" \"A\" \"10,10\" \"CL\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 10.0 0.0)) (0.0 1.0 0.414))"},
      // Undo in Arc mode takes back the arc.
      {L"\"0,0\" \"10,0\" \"A\" \"10,10\" \"U\" \"\"",
       L"(((0.0 0.0 0.0) (10.0 0.0 0.0)) (0.0 0.0))"},
  };
  for (const Arcs& a : cases) {
    std::wstring answers = a.answers;
    EXPECT_EQ(result(L"(command \"PLINE\" " + answers +
                     L") (list (mapcar 'rd (verts (entlast))) (bulges (entlast)))"),
              a.expected)
        << answers;
  }
  // Width holds in Arc mode too, and a radius too small for the chord
  // draws nothing and asks again.
  std::wstring shown =
      echoed(L"(command \"PLINE\" \"0,0\" \"A\" \"W\" 1 2 \"R\" 1 \"0,10\" \"5,5\" \"\")");
  EXPECT_NE(shown.find(L"Specify endpoint of arc (hold Ctrl to switch direction) or\n"
                       L"[Angle/CEnter/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: W\n"
                       L"Specify starting width <0.0000>: 1\nSpecify ending width <1.0000>: 2\n"),
            std::wstring::npos)
      << shown;
  EXPECT_NE(shown.find(L"Specify radius of arc: 1\n"
                       L"Specify endpoint of arc (hold Ctrl to switch direction) or [Angle]: 0,10\n"
                       L"Invalid arc.\n"),
            std::wstring::npos)
      << shown;
  check({{L"(list (count) (g (entlast) '(40 41)))", L"(16 (1.0 2.0))"},
         {L"(command \"UNDO\" 1) (count)", L"15"}});
}

}  // namespace
