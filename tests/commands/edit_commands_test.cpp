// The editing commands on a small drawing: ERASE, MOVE, ROTATE, SCALE,
// COPY, CHPROP, CHANGE, EXPLODE, OFFSET and INSERT (from the template's
// blocks), and UNDO taking back commands and entmake.
#include <string>
#include <type_traits>
#include <vector>

#include "command_test_helpers.h"
#include "drawing_files.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

class EditCommandsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(
        result(std::wstring(command_testing::kCountAndVerts) +
               L"(setvar \"CMDECHO\" 0)"
               L"(defun ends (e) (list (cdr (assoc 10 (entget e))) (cdr (assoc 11 (entget e)))))"
               L"(defun types (/ ss i out) (setq ss (ssget \"X\") i 0)"
               L"  (while (and ss (< i (sslength ss)))"
               L"    (setq out (cons (cdr (assoc 0 (entget (ssname ss i)))) out) i (1+ i)))"
               L"  (reverse out))"
               L"(command \"LINE\" \"0,0\" \"10,0\" \"\" \"CIRCLE\" \"20,0\" 2)"
               L"(setq line (entnext) circle (entlast)) T"),
        L"T");
  }
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(EditCommandsTest, EraseMoveCopy) {
  check({
      {L"(command \"ERASE\" line \"\") (list (count) (entget line))", L"(1 nil)"},
      // Brought back, then moved in place: each keeps its name.
      {L"(entdel line) (command \"MOVE\" (ssget \"X\") \"\" \"0,0\" \"5,5\")"
       L"(list (count) (ends line) (cdr (assoc 10 (entget circle))) (eq circle (entlast)))",
       L"(2 ((5.0 5.0 0.0) (15.0 5.0 0.0)) (25.0 5.0 0.0) T)"},
      {L"(setq line (entnext) moved (entlast)) (command \"MOVE\" \"L\" \"\" \"1,1\" \"\")"
       L"(cdr (assoc 10 (entget (entlast))))",
       L"(26.0 6.0 0.0)"},
      {L"(command \"COPY\" (entnext) \"\" \"0,0\" \"0,10\" \"0,20\" \"\") (list (count) (ends "
       L"(entlast)))",
       L"(4 ((5.0 25.0 0.0) (15.0 25.0 0.0)))"},
      // A window takes what lies wholly inside, a crossing what it touches.
      {L"(command \"ERASE\" \"W\" \"0,0\" \"16,16\" \"\") (types)", L"(\"CIRCLE\" \"LINE\")"},
      {L"(command \"ERASE\" \"C\" \"14,24\" \"16,30\" \"\") (types)", L"(\"CIRCLE\")"},
      // The previous selection after MOVE is what was moved.
      {L"(command \"COPY\" \"ALL\" \"\" \"0,0\" \"0,-20\" \"\" \"MOVE\" \"ALL\" \"\" \"0,0\" "
       L"\"1,0\")"
       L"(command \"ERASE\" \"P\" \"\") (count)",
       L"0"},
  });
}

// ROTATE turns about a base point and SCALE scales from one: the entities
// change in place, keeping their names, and are the previous selection. A text turns and grows with
// them; a scale factor of zero or below is asked again.
TEST_F(EditCommandsTest, RotateAndScale) {
  ASSERT_EQ(result(L"(defun rounded (points)"
                   L"  (mapcar '(lambda (p) (mapcar '(lambda (x)"
                   L"    (/ (fix (+ (* x 1000) (if (minusp x) -0.5 0.5))) 1000.0)) p)) points))"
                   // Walks the drawing: an ssget would become the previous selection.
                   L"(defun the (type / e) (setq e (entnext))"
                   L"  (while (/= type (cdr (assoc 0 (entget e)))) (setq e (entnext e))) e)"),
            L"THE");
  check({
      {L"(command \"ROTATE\" line \"\" \"0,0\" 90)"
       L"(list (count) (rounded (ends line)) (eq line (entnext)))",
       L"(2 ((0.0 0.0 0.0) (0.0 10.0 0.0)) T)"},
      {L"(command \"SCALE\" \"ALL\" \"\" \"0,0\" 0 -1 2)"
       L"(list (count) (rounded (ends (the \"LINE\")))"
       L"  (cdr (assoc 10 (entget (the \"CIRCLE\")))) (cdr (assoc 40 (entget (the \"CIRCLE\")))))",
       L"(2 ((0.0 0.0 0.0) (0.0 20.0 0.0)) (40.0 0.0 0.0) 4.0)"},
      {L"(command \"ERASE\" \"P\" \"\") (count)", L"0"},  // what was scaled
      {L"(command \"TEXT\" \"1,0\" 2 0 \"Hall\" \"SCALE\" \"L\" \"\" \"0,0\" 1.5"
       L"         \"RO\" \"L\" \"\" \"0,0\" 180)"
       L"(list (rounded (list (cdr (assoc 10 (entget (entlast))))))"
       L"  (cdr (assoc 40 (entget (entlast)))) (cdr (assoc 50 (entget (entlast)))))",
       L"(((-1.5 0.0 0.0)) 3.0 3.14159)"},
  });
}

// CHPROP and CHANGE's Properties change colour, layer and linetype in
// place, and UNDO takes the change back.
// A layer or linetype the drawing lacks is refused and the rest applies.
TEST_F(EditCommandsTest, ChpropAndChange) {
  ASSERT_EQ(
      result(L"(command \"-LAYER\" \"M\" \"WALLS\" \"S\" \"0\" \"\")"
             L"(defun props (/ ss i out) (setq ss (ssget \"X\") i 0)"
             L"  (while (< i (sslength ss))"
             L"    (setq out (cons (mapcar '(lambda (g) (cdr (assoc g (entget (ssname ss i)))))"
             L"                            '(0 8 62 6)) out) i (1+ i)))"
             L"  (reverse out))"),
      L"PROPS");
  check({
      {L"(command \"CHPROP\" \"ALL\" \"\" \"LA\" \"walls\" \"C\" \"red\" \"\")"
       L"(list (cdr (assoc 8 (entget line))) (props))",
       L"(\"WALLS\" ((\"LINE\" \"WALLS\" 1 nil) (\"CIRCLE\" \"WALLS\" 1 nil)))"},
      {L"(command \"CHANGE\" \"P\" \"\" \"P\" \"C\" \"BYLAYER\" \"LT\" \"NOSUCH\" \"LA\" \"NOSUCH\""
       L"         \"LT\" \"continuous\" \"\")"
       L"(props)",
       L"((\"LINE\" \"WALLS\" nil \"CONTINUOUS\") (\"CIRCLE\" \"WALLS\" nil \"CONTINUOUS\"))"},
      {L"(command \"UNDO\" 1) (props)",
       L"((\"LINE\" \"WALLS\" 1 nil) (\"CIRCLE\" \"WALLS\" 1 nil))"},
      {L"(command \"CHPROP\" \"L\" \"\" \"C\" 300 \"\") (props)",  // no such colour: nothing
                                                                   // changes
       L"((\"LINE\" \"WALLS\" 1 nil) (\"CIRCLE\" \"WALLS\" 1 nil))"},
  });
}

// A solid moves and copies with its four corners, the fourth too.
TEST_F(EditCommandsTest, SolidsMoveWithTheirCorners) {
  check({
      {L"(setq s (entmakex '((0 . \"SOLID\") (10 0 0) (11 2 0) (12 0 2))))"
       L"(command \"MOVE\" s \"\" \"0,0\" \"5,1\")"
       L"(setq s (entlast)) (list (cdr (assoc 0 (entget s))) (cdr (assoc 10 (entget s)))"
       L" (cdr (assoc 13 (entget s))))",
       L"(\"SOLID\" (5.0 1.0 0.0) (5.0 3.0 0.0))"},
      {L"(command \"COPY\" s \"\" \"0,0\" \"0,10\" \"\")"
       L"(list (count) (cdr (assoc 11 (entget (entlast)))))",
       L"(4 (7.0 11.0 0.0))"},
  });
}

// An opened hatch: entget names its main groups; MOVE and COPY take its
// boundary and pattern along.
TEST_F(EditCommandsTest, HatchesMoveWithTheirBoundary) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(
      writeFile("hatch.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nHATCH\n5\n2A\n8\nFLOOR\n10\n0\n20\n0\n30\n0\n"
                "2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n3\n"
                "10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n4\n75\n0\n76\n1\n52\n0\n41\n1\n"
                "77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-1\n46\n1\n79\n0\n98\n0\n"
                "0\nENDSEC\n0\nEOF\n"),
      standin::Drawing::current(), error))
      << error;
  auto boundary = [] {
    std::vector<standin::Point3> out;
    const standin::EntityList& list = standin::Drawing::current().modelSpace();
    list.visit([&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Hatch>) {
        out.push_back(list.geometry(e).paths.at(0).vertices.at(1).location);
        out.push_back(list.geometry(e).patternLines.at(0).base);
      }
    });
    return out;
  };
  check({
      {L"(setq h (entlast)) (mapcar '(lambda (c) (cdr (assoc c (entget h)))) '(0 5 8 2 70 91))",
       L"(\"HATCH\" \"2A\" \"FLOOR\" \"ANSI31\" 0 1)"},
      {L"(command \"MOVE\" h \"\" \"0,0\" \"5,1\") (list (count) (cdr (assoc 5 (entget h))))",
       L"(1 \"2A\")"},
  });
  std::vector<standin::Point3> moved = boundary();
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].x, 9.0);
  EXPECT_EQ(moved[0].y, 1.0);
  EXPECT_EQ(moved[1].x, 5.0);  // the pattern's base point goes along
  check({{L"(command \"COPY\" (entlast) \"\" \"0,0\" \"0,10\" \"\") (count)", L"2"}});
  std::vector<standin::Point3> both = boundary();
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(both[2].y, 11.0);
}

// Ellipses and splines of an opened file: entget lists their groups, MOVE
// and COPY take their centre, control and fit points along, and EXPLODE
// turns and scales an ellipse of a block with its reference.
TEST_F(EditCommandsTest, EllipsesAndSplinesMoveWithTheirPoints) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(
      std::filesystem::path(NORVALE_SOURCE_DIR) / "tests/drawing/reading/curves.dxf",
      standin::Drawing::current(), error))
      << error;
  ASSERT_EQ(
      result(L"(defun all (e code / out)"
             L"  (foreach g (entget e) (if (= (car g) code) (setq out (cons (cdr g) out))))"
             L"  (reverse out))"
             L"(defun groups (e codes) (mapcar '(lambda (c) (cdr (assoc c (entget e)))) codes))"
             L"(setq es (ssget \"X\" '((0 . \"ELLIPSE\"))) ss (ssget \"X\" '((0 . \"SPLINE\")))"
             L"      ellipse (ssname es 0) bezier (ssname ss 0) fitted (ssname ss 2)) T"),
      L"T");
  check({
      {L"(list (sslength es) (sslength ss))", L"(3 4)"},
      {L"(groups ellipse '(0 10 11 40 41 210))",
       L"(\"ELLIPSE\" (25.0 80.0 0.0) (20.0 0.0 0.0) 0.5 0.0 (0.0 0.0 1.0))"},
      {L"(equal (cdr (assoc 42 (entget ellipse))) (* 2 pi) 1e-12)", L"T"},
      {L"(groups bezier '(0 70 71 72 73 74))", L"(\"SPLINE\" 8 3 8 4 0)"},
      {L"(list (all bezier 40) (all bezier 10))",
       L"((0.0 0.0 0.0 0.0 1.0 1.0 1.0 1.0) ((60.0 32.0 0.0) (60.0 52.0 0.0) (95.0 52.0 0.0)"
       L" (95.0 32.0 0.0)))"},
      {L"(all (ssname ss 1) 41)", L"(1.0 0.707107 1.0)"},
      {L"(list (all fitted 11) (groups fitted '(12 13)))",
       L"(((32.0 5.0 0.0) (40.0 16.0 0.0) (48.0 5.0 0.0)) ((0.0 1.0 0.0) (0.0 -1.0 0.0)))"},
      {L"(command \"MOVE\" ellipse \"\" \"0,0\" \"5,1\") (groups ellipse '(0 10 11 40))",
       L"(\"ELLIPSE\" (30.0 81.0 0.0) (20.0 0.0 0.0) 0.5)"},
      {L"(command \"MOVE\" bezier \"\" \"0,0\" \"-10,2\") (all bezier 10)",
       L"((50.0 34.0 0.0) (50.0 54.0 0.0) (85.0 54.0 0.0) (85.0 34.0 0.0))"},
      {L"(command \"COPY\" fitted \"\" \"0,0\" \"0,50\" \"\")"
       L"(list (all (entlast) 11) (all fitted 11) (sslength (ssget \"X\" '((0 . \"SPLINE\")))))",
       L"(((32.0 55.0 0.0) (40.0 66.0 0.0) (48.0 55.0 0.0))"
       L" ((32.0 5.0 0.0) (40.0 16.0 0.0) (48.0 5.0 0.0)) 5)"},
      // The block's ellipse, major axis (4, 0) and ratio 0.5, turned 90
      // degrees and doubled.
      {L"(command \"EXPLODE\" (ssname (ssget \"X\" '((0 . \"INSERT\"))) 0) \"\")"
       L"(setq x (entget (entlast)))"
       L"(list (cdr (assoc 0 x)) (cdr (assoc 10 x)) (equal (cdr (assoc 11 x)) '(0.0 8.0 0.0) 1e-9)"
       L"      (cdr (assoc 40 x)) (cdr (assoc 62 x)))",
       L"(\"ELLIPSE\" (50.0 60.0 0.0) T 0.5 0)"},
      // Stretched three times along y, its minor axis becomes the major.
      {L"(entmake '((0 . \"INSERT\") (2 . \"OVAL\") (10 0 0) (41 . 1.0) (42 . 3.0)))"
       L"(command \"EXPLODE\" (entlast) \"\") (setq x (entget (entlast)))"
       L"(list (equal (cdr (assoc 11 x)) '(0.0 6.0 0.0) 1e-9)"
       L"      (equal (cdr (assoc 40 x)) (/ 4.0 6) 1e-12)"
       L"      (equal (- (cdr (assoc 42 x)) (cdr (assoc 41 x))) (* 2 pi) 1e-12))",
       L"(T T T)"},
  });
}

// Kinds read from files move and copy with all their points, and entget
// lists their main groups.
TEST_F(EditCommandsTest, KindsReadFromFilesMoveWithTheirPoints) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  struct File {
    const char* name;
    std::vector<lisp_testing::Case> cases;
  };
  const File files[] = {
      {"face.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"3DFACE\"))) 1))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 10 12 70))",
         L"(\"3DFACE\" (60.0 60.0 0.0) (90.0 90.0 0.0) 10)"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"1,2\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(10 13 70))",
         L"((61.0 62.0 0.0) (61.0 92.0 0.0) 10)"}}},
      {"leader.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"LEADER\"))) 0))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 3 71 76 10))",
         L"(\"LEADER\" \"BIG\" 1 3 (20.0 80.0 0.0))"},
        {L"(command \"COPY\" e \"\" \"0,0\" \"0,-5\" \"\")"
         L"(vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget (entlast)))",
         L"((10 20.0 75.0 0.0) (10 60.0 75.0 0.0) (10 70.0 85.0 0.0))"}}},
      {"attdef.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"ATTDEF\"))) 0))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 1 2 3 10))",
         L"(\"ATTDEF\" \"VALUE\" \"TAG1\" \"Say\" (20.0 70.0 0.0))"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"5,0\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(2 10))",
         L"(\"TAG1\" (25.0 70.0 0.0))"}}},
      {"frames.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"IMAGE\"))) 1))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 10 13 71 91))",
         L"(\"IMAGE\" (60.0 60.0 0.0) (30.0 30.0) 1 2)"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"-10,0\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 10 11 14))",
         L"(\"IMAGE\" (50.0 60.0 0.0) (1.0 0.0 0.0) (-0.5 -0.5))"},
        {L"(cdr (assoc 0 (entget (ssname (ssget \"X\" '((0 . \"WIPEOUT\"))) 0))))",
         L"\"WIPEOUT\""}}},
      {"table.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"ACAD_TABLE\"))) 0))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 2 10))",
         L"(\"ACAD_TABLE\" \"*T1\" (20.0 80.0 0.0))"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"0,-10\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(2 10))",
         L"(\"*T1\" (20.0 70.0 0.0))"}}},
  };
  for (const File& f : files) {
    std::string error;
    ASSERT_TRUE(
        standin::openDrawing(std::string(NORVALE_SOURCE_DIR "/tests/drawing/kinds/") + f.name,
                             standin::Drawing::current(), error))
        << error;
    check(f.cases);
  }
}

// An edit whose result would not be finite is refused whole: every entity
// keeps what it had, so that the drawing can still be saved and opened.
TEST_F(EditCommandsTest, ResultsOutOfRangeAreRefused) {
  ASSERT_EQ(result(L"(entmake '((0 . \"LINE\") (10 1.7e308 1.7e308 0.0) (11 1.0e308 0.0 0.0)))"
                   L"(setq far (entlast))"
                   L"(entmake '((0 . \"LINE\") (10 1.7e308 0.0 0.0) (11 1.7e308 10.0 0.0)))"
                   L"(setq tall (entlast))"
                   L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0e308)))"
                   L"(setq big (entlast) all (list line circle far tall big)"
                   L"      before (mapcar 'entget all) n (count)) n"),
            L"5");
  const wchar_t* edits[] = {
      L"(command \"MOVE\" far \"\" \"0,0\" \"1e308,0\")",
      L"(command \"COPY\" far \"\" \"0,0\" \"1e308,0\" \"\")",
      L"(command \"ROTATE\" far \"\" \"0,0\" \"45\")",
      L"(command \"SCALE\" big \"\" \"0,0\" \"1e300\")",
      // one of several out of range: none moves
      L"(command \"SCALE\" \"ALL\" \"\" \"0,0\" \"10\")",
      L"(command \"OFFSET\" \"1e308\" tall \"1.75e308,5\" \"\")",
      // a row of copies whose last is out of range: none is made
      L"(command \"COPY\" far \"\" \"0,0\" \"A\" 3 \"1e308,0\" \"\")",
      L"(command \"-ARRAY\" tall \"\" \"R\" 1 3 \"1e308\")",
      L"(command \"MIRROR\" far \"\" \"-1.7e308,0\" \"-1.7e308,1\" \"\")",
      L"(command \"STRETCH\" \"C\" \"1.6e308,-1\" \"1.75e308,11\" \"\" \"0,0\" \"1e308,0\")",
  };
  for (const wchar_t* edit : edits)
    EXPECT_EQ(result(std::wstring(edit) + L"(list (count) (equal before (mapcar 'entget all)))"),
              L"(5 T)")
        << edit;
  // OFFSET's default is the distance kept, shown as rtos writes one so large.
  clearOutput();
  result(L"(setvar \"CMDECHO\" 1) (command \"OFFSET\" \"\" \"\") (setvar \"CMDECHO\" 0)");
  EXPECT_NE(output().find(L"<1.0000E+308>: "), std::wstring::npos) << output();
  EXPECT_LT(output().size(), 400u) << output();
  std::string error;
  std::filesystem::path saved = tempDir() / "in_range.dxf";
  ASSERT_TRUE(standin::saveDrawing(standin::Drawing::current(), saved, error)) << error;
  standin::Drawing back;
  EXPECT_TRUE(standin::openDrawing(saved, back, error)) << error;
}

TEST_F(EditCommandsTest, ExplodeAndOffset) {
  check({
      {L"(command \"PLINE\" \"0,0\" \"4,0\" \"4,4\" \"C\") (command \"EXPLODE\" \"L\" \"\")"
       L"(list (types) (ends (entlast)))",
       L"((\"LINE\" \"CIRCLE\" \"LINE\" \"LINE\" \"LINE\") ((4.0 4.0 0.0) (0.0 0.0 0.0)))"},
      {L"(command \"EXPLODE\" circle \"\") (count)", L"5"},
      {L"(command \"OFFSET\" 2 line \"5,-1\" \"\") (ends (entlast))",
       L"((0.0 -2.0 0.0) (10.0 -2.0 0.0))"},
      {L"(command \"OFFSET\" 0.5 \"21,0\" \"20,0\" \"\") (cdr (assoc 40 (entget (entlast))))",
       L"1.5"},
      {L"(command \"OFFSET\" \"T\" \"5,0\" \"5,3\" \"\") (ends (entlast))",
       L"((0.0 3.0 0.0) (10.0 3.0 0.0))"},
      {L"(command \"PLINE\" \"30,0\" \"34,0\" \"34,4\" \"30,4\" \"C\")"
       L"(command \"OFFSET\" 1 \"32,0\" \"32,-3\" \"\") (verts (entlast))",
       L"((29.0 -1.0 0.0) (35.0 -1.0 0.0) (35.0 5.0 0.0) (29.0 5.0 0.0))"},
      // Inward past the centre there is no circle: nothing is made.
      {L"(command \"OFFSET\" 5 circle \"20,0\" \"\") (count)", L"10"},
      // A round polyline of two half circles grows by its bulged segments.
      {L"(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\")"
       L"  (90 . 2) (70 . 1) (10 50.0 0.0) (42 . 1.0) (10 54.0 0.0) (42 . 1.0)))"
       L"(command \"OFFSET\" 1 \"52,2\" \"52,5\" \"\")"
       L"(equal (verts (entlast)) '((49.0 0.0 0.0) (55.0 0.0 0.0)) 1e-9)",
       L"T"},
      // An ellipse's offset is a spline, outside it for a point outside.
      {L"(setq e (vla-AddEllipse (vla-get-ModelSpace (vla-get-ActiveDocument "
       L"(vlax-get-acad-object))) (vlax-3d-point 70 0 0) (vlax-3d-point 4 0 0) 0.5))"
       L"(command \"OFFSET\" 1 \"74,0\" \"80,0\" \"\")"
       L"(list (cdr (assoc 0 (entget (entlast)))) (vlax-curve-getStartPoint (entlast)))",
       L"(\"SPLINE\" (75.0 0.0 0.0))"},
  });
}

// A vertex given twice makes no segment of its own when exploded.
TEST_F(EditCommandsTest, ExplodeRepeatedVertex) {
  check(
      {{L"(command \"PLINE\" \"0,0\" \"0,0\" \"4,0\" \"\" \"EXPLODE\" \"L\" \"\")"
        L"(list (count) (ends (entlast)))",
        L"(3 ((0.0 0.0 0.0) (4.0 0.0 0.0)))"}});
}

TEST_F(EditCommandsTest, Undo) {
  check({
      {L"(command \"LINE\" \"0,5\" \"1,5\" \"\") (count)", L"3"},
      {L"(command \"UNDO\" 1) (list (count) (null (entget circle)) (null (entget line)))",
       L"(2 nil nil)"},
      {L"(command \"UNDO\" \"BE\") (entmake '((0 . \"POINT\") (10 0 0 0)))"
       L"(command \"ERASE\" circle \"\" \"UNDO\" \"E\") (count)",
       L"2"},
      {L"(command \"UNDO\" \"1\") (list (count) (null (entget circle)))", L"(2 nil)"},
      {L"(command \"UNDO\" \"M\" \"-LAYER\" \"M\" \"X\" \"\" \"ERASE\" \"ALL\" \"\") (list (count) "
       L"(getvar \"CLAYER\"))",
       L"(0 \"X\")"},
      {L"(command \"UNDO\" \"B\") (list (count) (getvar \"CLAYER\"))", L"(2 \"0\")"},
      {L"(command \"UNDO\" 50) (count)", L"0"},
  });
}

TEST_F(EditCommandsTest, BlocksFromTheTemplate) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(NORVALE_SOURCE_DIR "/examples/template.dxf",
                                   standin::Drawing::current(), error))
      << error;
  ASSERT_EQ(result(L"(setq before (count))"), L"0");
  check({
      {L"(command \"-INSERT\" \"window\" \"10,10\" 2 \"\" 90) (setq w (entlast))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget w)))) '(0 2 10 41 42 50))",
       L"(\"INSERT\" \"WINDOW\" (10.0 10.0 0.0) 2.0 2.0 1.5708)"},
      {L"(command \"INSERT\" \"NOSUCH\" \"0,0\") (count)", L"1"},
  });
  {
    // The block's own line under the pick, the reference's axes and where
    // the block's origin lands, and the reference that holds it.
    ScriptedAnswers pick({L"9.9,11"});
    EXPECT_EQ(result(L"(setq n (nentsel)) (list (cdr (assoc 11 (entget (car n)))) (caddr n)"
                     L"  (eq (car (nth 3 n)) w))"),
              L"((1.0 0.0 0.0) ((1.22465e-16 2.0 0.0) (-2.0 1.22465e-16 0.0) (0.0 0.0 1.0)"
              L" (10.0 10.0 0.0)) T)");
  }
  check({{L"(command \"EXPLODE\" w \"\") (list (count) (entget w))", L"(6 nil)"}});
}

}  // namespace
