// Changing the drawing from LISP: entmod, entmakex, handles, table records
// as names, registered applications and their extended data, ssget's -4
// operators and the selection-set editing functions.
#include <type_traits>

#include "annotation_fixture.h"
#include "drawing.h"
#include "drawing_files.h"
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class DrawingEditTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }

  // Lines on WALLS (colour 1 and BYLAYER), a circle of radius 2.5 on DOORS
  // (colour 3), a text on NOTES and a polyline of two vertices, in order:
  // l1 l2 c t p.
  void makeEntities() {
    ASSERT_EQ(result(L"(setq l1 (entmakex '((0 . \"LINE\") (8 . \"WALLS\") (62 . 1)"
                     L"                      (10 0 0) (11 10 0)))"
                     L"      l2 (entmakex '((0 . \"LINE\") (8 . \"WALLS\") (10 0 0) (11 0 5)))"
                     L"      c (entmakex '((0 . \"CIRCLE\") (8 . \"DOORS\") (62 . 3)"
                     L"                     (10 4 4) (40 . 2.5)))"
                     L"      t1 (entmakex '((0 . \"TEXT\") (8 . \"NOTES\") (10 1 1) (40 . 0.5)"
                     L"                      (1 . \"Hall\"))))"
                     L"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0)))"
                     L"(entmake '((0 . \"VERTEX\") (10 0 0)))"
                     L"(entmake '((0 . \"VERTEX\") (10 6 0)))"
                     L"(setq p (entmakex '((0 . \"SEQEND\"))))"
                     L"(and l1 l2 c t1 p (not (equal l1 l2)))"),
              L"T");
  }
};

TEST_F(DrawingEditTest, SsgetRelationalAndLogicalOperators) {
  makeEntities();
  check({
      {L"(sslength (ssget \"X\" '((-4 . \">\") (40 . 1.0))))", L"1"},  // the circle
      {L"(sslength (ssget \"X\" '((-4 . \">=\") (40 . 2.5) (0 . \"CIRCLE\"))))", L"1"},
      // The polyline's default width (40) is 0.0, the text's height 0.5.
      {L"(sslength (ssget \"X\" '((-4 . \"<\") (40 . 0.5))))", L"1"},
      {L"(sslength (ssget \"X\" '((-4 . \"<=\") (40 . 0.5))))", L"2"},
      {L"(ssget \"X\" '((-4 . \"<\") (40 . 0.0)))", L"nil"},
      {L"(sslength (ssget \"X\" '((-4 . \"/=\") (62 . 1))))", L"4"},  // BYLAYER is 256
      {L"(sslength (ssget \"X\" '((-4 . \"!=\") (8 . \"WALLS\"))))", L"3"},
      {L"(sslength (ssget \"X\" '((-4 . \"&\") (62 . 1))))", L"2"},  // 1 and 3
      {L"(sslength (ssget \"X\" '((-4 . \"&=\") (62 . 3))))", L"1"},
      {L"(sslength (ssget \"X\" '((-4 . \"*\") (62 . 0))))", L"5"},
      {L"(sslength (ssget \"X\" '((-4 . \">,=,*\") (11 5.0 0.0 0.0))))", L"1"},
      {L"(sslength (ssget \"X\" '((-4 . \"=,>\") (11 0 1))))", L"1"},
      {L"(sslength (ssget \"X\" '((-4 . \"<OR\") (0 . \"CIRCLE\") (0 . \"TEXT\")"
       L" (-4 . \"OR>\"))))",
       L"2"},
      {L"(sslength (ssget \"X\" '((-4 . \"<AND\") (0 . \"LINE\") (62 . 1) (-4 . \"AND>\"))))",
       L"1"},
      {L"(sslength (ssget \"X\" '((-4 . \"<NOT\") (0 . \"LINE\") (-4 . \"NOT>\"))))", L"3"},
      {L"(sslength (ssget \"X\" '((-4 . \"<XOR\") (8 . \"WALLS\") (62 . 1) (-4 . \"XOR>\"))))",
       L"1"},
      {L"(sslength (ssget \"X\" '((-4 . \"<or\") (-4 . \"<AND\") (0 . \"LINE\") (62 . 1)"
       L" (-4 . \"AND>\") (-4 . \"<NOT\") (8 . \"WALLS\") (-4 . \"NOT>\") (-4 . \"or>\"))))",
       L"4"},
      // Malformed groupings and tests.
      {L"(ssget \"X\" '((-4 . \"<OR\") (0 . \"LINE\")))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((0 . \"LINE\") (-4 . \"OR>\")))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \"<NOT\") (0 . \"LINE\") (0 . \"ARC\") (-4 . \"NOT>\")))",
       L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \"<XOR\") (0 . \"LINE\") (-4 . \"XOR>\")))",
       L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \"<AND\") (-4 . \"AND>\")))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \"~\") (62 . 1)))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \">\")))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \">,>,>\") (10 0 0)))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-4 . \">,>\") (40 . 1.0)))", L"; error: bad SSGET list"},
  });
}

TEST_F(DrawingEditTest, SsgetAndEntmakeRefuseWhatTheHostRefuses) {
  makeEntities();
  check({
      {L"(ssget \"X\" '((99999999 . 1)))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((1072 . 1)))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((-7 . 1)))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((0 . \"LINE\") . 5))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((1040 . \"x\")))", L"; error: bad SSGET list value"},
      {L"(entmake '((0 . \"LINE\") (10 0 0) (11 1 1) . 5))", L"; error: bad DXF group: 5"},
      {L"(sslength (ssget \"X\"))", L"5"},  // nothing made by the refused list
  });
}

TEST_F(DrawingEditTest, SsaddSsdelSsmemb) {
  makeEntities();
  check({
      {L"(sslength (ssadd))", L"0"},
      {L"(setq s (ssadd l1)) (sslength s)", L"1"},
      {L"(eq (ssadd c s) s)", L"T"},      // changed in place
      {L"(sslength (ssadd c s))", L"2"},  // once only
      {L"(eq (ssmemb c s) c)", L"T"},
      {L"(ssmemb l2 s)", L"nil"},
      {L"(eq (ssdel l1 s) s)", L"T"},
      {L"(list (sslength s) (ssmemb l1 s))", L"(1 nil)"},
      {L"(ssdel l1 s)", L"nil"},
      {L"(ssadd 5)", L"; error: bad argument type: lentityp: 5"},
      {L"(ssadd l1 5)", L"; error: bad argument type: lselsetp: 5"},
      {L"(ssmemb l1 nil)", L"; error: bad argument type: lselsetp: nil"},
      {L"(ssdel)", L"; error: too few arguments"},
  });
}

TEST_F(DrawingEditTest, EntmodChangesThroughEntmakesChecks) {
  makeEntities();
  check({
      {L"(entmod (list (cons -1 l1) '(11 20.0 0.0 0.0))) (cdr (assoc 11 (entget l1)))",
       L"(20.0 0.0 0.0)"},
      {L"(entmod (list (cons -1 l1) '(8 . \"NEWLAYER\")))"
       L" (list (cdr (assoc 8 (entget l1))) (cdr (assoc 62 (entget l1))))",
       L"(\"NEWLAYER\" 1)"},  // groups not given stay
      {L"(entmod (list (cons -1 c) '(40 . 4.0))) (cdr (assoc 40 (entget c)))", L"4.0"},
      {L"(entmod (list (cons -1 t1) '(1 . \"Kitchen\"))) (cdr (assoc 1 (entget t1)))",
       L"\"Kitchen\""},
      // Refused: nothing changes.
      {L"(entmod (list (cons -1 c) '(40 . -1.0)))", L"nil"},
      {L"(cdr (assoc 40 (entget c)))", L"4.0"},
      {L"(entmod (list (cons -1 c) '(0 . \"LINE\")))", L"nil"},
      {L"(entmod (list (cons -1 c) '(6 . \"NOSUCHTYPE\")))", L"nil"},
      {L"(entmod (list (cons -1 c) '(62 . 300)))", L"nil"},
      {L"(cdr (assoc 62 (entget c)))", L"3"},
      {L"(entmod '((0 . \"LINE\")))", L"nil"},
      {L"(entmod 5)", L"; error: bad argument type: listp: 5"},
      {L"(entmod (cons (cons -1 c) (cons '(40 . 1.0) 7)))", L"; error: bad DXF group: 7"},
      // A polyline's vertex and its header.
      {L"(setq v (entnext p)) (entmod (list (cons -1 v) '(10 2.0 3.0 0.0)))"
       L" (cdr (assoc 10 (entget v)))",
       L"(2.0 3.0 0.0)"},
      {L"(cdr (assoc 10 (entget (entnext v))))", L"(6.0 0.0 0.0)"},
      {L"(entmod (list (cons -1 p) '(70 . 1))) (cdr (assoc 70 (entget p)))", L"1"},
      {L"(cdr (assoc 10 (entget (entnext p))))", L"(2.0 3.0 0.0)"},  // vertices kept
      {L"(list (entupd l1) (entupd p))",
       L"(<Entity name: 7ff600000000> <Entity name: 7ff600004000>)"},
      {L"(entupd 1)", L"; error: bad argument type: lentityp: 1"},
  });
}

// What a list cannot say (a file's plane, lineweight, linetype scale)
// survives a change, and an attribute's value can be changed.
TEST_F(DrawingEditTest, EntmodKeepsWhatTheListDoesNotCarry) {
  standin::Drawing& drawing = standin::Drawing::current();
  standin::Circle circle{};
  circle.radius = 1;
  circle.extrusion = drawing.internExtrusion({0, 0, -1});
  circle.properties.lineweight = 50;
  drawing.modelSpace().add(circle);
  std::uint32_t door = drawing.blocks().intern(L"DOOR");
  drawing.blocks()[door].defined = true;
  standin::Insert insert{};
  insert.block = door;
  drawing.modelSpace().add(insert);
  standin::Attribute tag{};
  tag.text.height = 0.5;
  drawing.modelSpace().add(tag, "ROOM", "Hall");
  check({
      {L"(entmod (list (cons -1 (entnext)) '(40 . 3.0)))"
       L"(cdr (assoc 40 (entget (entnext))))",
       L"3.0"},
      {L"(setq a (entnext (entnext (entnext))))"
       L"(entmod (list (cons -1 a) '(1 . \"Kitchen\")))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget a)))) '(0 2 1))",
       L"(\"ATTRIB\" \"ROOM\" \"Kitchen\")"},
  });
  std::uint16_t extrusion = 0;
  std::int16_t lineweight = 0;
  drawing.modelSpace().visitAt(0, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Circle>) {
      extrusion = e.extrusion;
      lineweight = e.properties.lineweight;
    }
  });
  EXPECT_EQ(drawing.extrusion(extrusion).z, -1);
  EXPECT_EQ(lineweight, 50);
}

TEST_F(DrawingEditTest, HandlesNameEntitiesAndTableRecords) {
  makeEntities();
  check({
      {L"(setq h (cdr (assoc 5 (entget c)))) (eq (handent h) c)", L"T"},
      {L"(equal (cdr (assoc 5 (entget c))) h)", L"T"},  // the same every time
      {L"(equal (cdr (assoc 5 (entget l1))) h)", L"nil"},
      // An unknown handle: nil, and ERRNO says the handle is invalid.
      {L"(setvar \"ERRNO\" 0) (list (handent \"FFFFFF\") (getvar \"ERRNO\"))", L"(nil 13)"},
      {L"(setvar \"ERRNO\" 0) (list (handent \"xyz\") (getvar \"ERRNO\"))", L"(nil 13)"},
      {L"(handent \"\")", L"nil"},
      {L"(setvar \"ERRNO\" 0) (handent h) (getvar \"ERRNO\")", L"0"},
      {L"(setq s (ssget \"X\" (list (cons 5 h)))) (list (sslength s) (eq (ssname s 0) c))",
       L"(1 T)"},
      {L"(handent 5)", L"; error: bad argument type: stringp: 5"},
      {L"(entdel c) (eq (handent h) c)", L"T"},  // erased ones too, to bring back
      {L"(setq r (tblobjname \"LAYER\" \"walls\")) (cdr (assoc 2 (entget r)))", L"\"WALLS\""},
      {L"(cdr (assoc 0 (entget r)))", L"\"LAYER\""},
      {L"(eq (handent (cdr (assoc 5 (entget r)))) r)", L"T"},
      {L"(tblobjname \"LAYER\" \"NOSUCH\")", L"nil"},
      {L"(cdr (assoc 2 (entget (tblobjname \"STYLE\" \"Standard\"))))", L"\"STANDARD\""},
      {L"(tblobjname \"FOO\" \"X\")", L"; error: bad argument value: AutoCAD table name: \"FOO\""},
  });
}

// Table records and block definitions made from their lists, as the
// reference's entmake examples make them.
TEST_F(DrawingEditTest, EntmakeOfTableRecordsAndBlocks) {
  check({
      {L"(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\")"
       L"  (100 . \"AcDbLayerTableRecord\") (2 . \"WALLS\") (70 . 4) (62 . 5)"
       L"  (6 . \"CONTINUOUS\")))"
       L"(mapcar '(lambda (g) (cdr (assoc g (tblsearch \"LAYER\" \"walls\")))) '(2 70 62 6))",
       L"(\"WALLS\" 4 5 \"CONTINUOUS\")"},
      {L"(entmake '((0 . \"LAYER\") (2 . \"WALLS\")))", L"nil"},  // taken
      {L"(entmake '((0 . \"LAYER\") (2 . \"A<B\")))", L"nil"},    // no valid name
      {L"(entmake '((0 . \"LAYER\") (2 . \"X\") (6 . \"NOSUCH\")))", L"nil"},
      {L"(entmake '((0 . \"LAYER\") (70 . 0)))", L"nil"},
      {L"(entmake '((0 . \"LTYPE\") (2 . \"DASHED2\") (3 . \"__ __\") (72 . 65) (73 . 2)"
       L"  (40 . 0.75) (49 . 0.5) (49 . -0.25)))"
       L"(cdr (assoc 3 (tblsearch \"LTYPE\" \"dashed2\")))",
       L"\"__ __\""},
      {L"(entmake '((0 . \"STYLE\") (2 . \"NOTES\") (70 . 0) (40 . 0.0) (41 . 0.8)"
       L"  (3 . \"romans.shx\")))"
       L"(mapcar '(lambda (g) (cdr (assoc g (tblsearch \"STYLE\" \"NOTES\")))) '(41 3))",
       L"(0.8 \"romans.shx\")"},
      {L"(entmake '((0 . \"STYLE\") (2 . \"BAD\") (41 . 0)))", L"nil"},
      {L"(entmake '((0 . \"APPID\") (2 . \"MYAPP\") (70 . 0))) (regapp \"MYAPP\")", L"nil"},
      {L"(tblsearch \"APPID\" \"myapp\") (not (null (tblsearch \"APPID\" \"MYAPP\")))", L"T"},
      // BLOCK ... ENDBLK: the entities between go into the block, not the drawing.
      {L"(setq before (entlast))"
       L"(list (entmake '((0 . \"BLOCK\") (2 . \"MARK\") (70 . 0) (10 1.0 1.0 0.0)))"
       L"      (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 2.0 2.0 0.0)))"
       L"      (entmake '((0 . \"CIRCLE\") (10 1.0 1.0 0.0) (40 . 1.0)))"
       L"      (entmake '((0 . \"ENDBLK\")))"
       L"      (eq before (entlast)))",
       L"(((0 . \"BLOCK\") (2 . \"MARK\") (70 . 0) (10 1.0 1.0 0.0))"
       L" ((0 . \"LINE\") (10 0.0 0.0 0.0) (11 2.0 2.0 0.0))"
       L" ((0 . \"CIRCLE\") (10 1.0 1.0 0.0) (40 . 1.0)) \"MARK\" T)"},
      {L"(setq b (tblsearch \"BLOCK\" \"MARK\"))"
       L"(list (cdr (assoc 10 b)) (cdr (assoc 0 (entget (cdr (assoc -2 b)))))"
       L"      (cdr (assoc 0 (entget (entnext (cdr (assoc -2 b)))))))",
       L"((1.0 1.0 0.0) \"LINE\" \"CIRCLE\")"},
      {L"(entmake '((0 . \"INSERT\") (2 . \"MARK\") (10 10.0 0.0 0.0)))"
       L"(cdr (assoc 2 (entget (entlast))))",
       L"\"MARK\""},
      // An anonymous block gets a name of its own.
      {L"(entmake '((0 . \"BLOCK\") (2 . \"*U\") (70 . 1) (10 0 0 0)))"
       L"(entmake '((0 . \"POINT\") (10 0 0 0)))"
       L"(wcmatch (entmake '((0 . \"ENDBLK\"))) \"`*U#*\")",
       L"T"},
      {L"(entmake '((0 . \"ENDBLK\")))", L"nil"},  // none open
      {L"(entmake '((0 . \"BLOCK\") (70 . 0)))", L"nil"},
  });
}

TEST_F(DrawingEditTest, SnvalidAndRegapp) {
  check({
      {L"(snvalid \"hocus-pocus\")", L"T"},
      {L"(snvalid \"hocus pocus\")", L"T"},
      {L"(snvalid \"hocus%pocus\")", L"T"},
      {L"(snvalid \"hocus|pocus\")", L"nil"},
      {L"(snvalid \"hocus|pocus\" 1)", L"T"},
      {L"(snvalid \"|hocus\" 1)", L"nil"},
      {L"(snvalid \"hocus|\" 1)", L"nil"},
      {L"(snvalid \"\")", L"nil"},
      {L"(snvalid \"a<b\")", L"nil"},
      {L"(snvalid \"a;b\")", L"nil"},
      {L"(snvalid \"a\\tb\")", L"nil"},
      {L"(setvar \"EXTNAMES\" 0) (list (snvalid \"hocus-pocus\") (snvalid \"hocus pocus\")"
       L" (snvalid \"hocus%pocus\"))",
       L"(T nil nil)"},
      {L"(setvar \"EXTNAMES\" 1) (snvalid 1)", L"; error: bad argument type: stringp: 1"},
      {L"(regapp \"NORVALE_APP\")", L"\"NORVALE_APP\""},
      {L"(regapp \"norvale_app\")", L"nil"},  // already
      {L"(regapp \"BAD*NAME\")", L"nil"},
      {L"(cdr (assoc 2 (tblsearch \"APPID\" \"norvale_app\")))", L"\"NORVALE_APP\""},
  });
}

TEST_F(DrawingEditTest, ExtendedDataOfARegisteredApplication) {
  makeEntities();
  check({
      {L"(entmake '((0 . \"LINE\") (10 0 0) (11 1 1) (-3 (\"UNREGISTERED\" (1000 . \"x\")))))",
       L"nil"},
      {L"(regapp \"ROOMS\") (regapp \"TAGS\")"
       L"(setq x (entmakex '((0 . \"LINE\") (10 0 0) (11 1 1)"
       L"  (-3 (\"ROOMS\" (1000 . \"Hall\") (1040 . 2.5) (1070 . 3) (1010 1.0 2.0 3.0))))))"
       L"(assoc -3 (entget x '(\"ROOMS\")))",
       L"(-3 (\"ROOMS\" (1000 . \"Hall\") (1040 . 2.5) (1070 . 3) (1010 1.0 2.0 3.0)))"},
      {L"(assoc -3 (entget x))", L"nil"},  // only when asked for
      {L"(assoc -3 (entget x '(\"TAGS\")))", L"nil"},
      {L"(assoc -3 (entget x '(\"R*\")))",
       L"(-3 (\"ROOMS\" (1000 . \"Hall\") (1040 . 2.5) (1070 . 3) (1010 1.0 2.0 3.0)))"},
      {L"(entmod (list (cons -1 x) '(-3 (\"TAGS\" (1000 . \"A\")) (\"ROOMS\" (1071 . 70000)))))"
       L" (assoc -3 (entget x '(\"*\")))",
       L"(-3 (\"ROOMS\" (1071 . 70000)) (\"TAGS\" (1000 . \"A\")))"},
      {L"(entmod (list (cons -1 x) '(-3 (\"ROOMS\" (1002 . \"{\")))))", L"nil"},  // unclosed
      {L"(entmod (list (cons -1 x) '(-3 (\"ROOMS\" (1070 . \"a\")))))", L"nil"},
      {L"(sslength (ssget \"X\" '((-3 (\"ROOMS\")))))", L"1"},
      {L"(sslength (ssget \"X\" '((-3 (\"TAGS\") (\"ROOMS\")))))", L"1"},
      {L"(ssget \"X\" '((-3 (\"NONE\"))))", L"nil"},
      {L"(sslength (ssget \"X\" '((1000 . \"A\"))))", L"1"},
      {L"(entget x 5)", L"; error: bad argument type: listp: 5"},
  });
}

// A file's handles, APPID records, extended data and $CLAYER reach LISP,
// and what LISP adds to them survives saving and opening again.
TEST_F(DrawingEditTest, ApplicationDataOfAnOpenedFileAndItsSave) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no drawings";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(
      writeFile("rooms.dxf",
                "0\nSECTION\n2\nHEADER\n9\n$CLAYER\n8\nDOORS\n0\nENDSEC\n"
                "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
                "0\nLAYER\n2\nDOORS\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n"
                "0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nROOMS\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
                "0\nSECTION\n2\nENTITIES\n"
                "0\nLINE\n5\n2A\n8\nDOORS\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                "1001\nROOMS\n1000\nHall\n1010\n1\n1020\n2\n1030\n3\n1070\n3\n"
                "0\nENDSEC\n0\nEOF\n"),
      standin::Drawing::current(), error))
      << error;
  const wchar_t* read = L"(-3 (\"ROOMS\" (1000 . \"Hall\") (1010 1.0 2.0 3.0) (1070 . 3)))";
  check({
      {L"(getvar \"CLAYER\")", L"\"DOORS\""},
      {L"(cdr (assoc 5 (entget (entlast))))", L"\"2A\""},
      {L"(equal (handent \"2A\") (entlast))", L"T"},
      {L"(cdr (assoc 2 (tblsearch \"APPID\" \"ROOMS\")))", L"\"ROOMS\""},
      {L"(assoc -3 (entget (entlast) '(\"ROOMS\")))", read},
      {L"(regapp \"TAGS\")"
       L"(entmod (list (cons -1 (entlast)) '(-3 (\"TAGS\" (1000 . \"A\") (1040 . 0.5)))))"
       L"(assoc -3 (entget (entlast) '(\"TAGS\")))",
       L"(-3 (\"TAGS\" (1000 . \"A\") (1040 . 0.5)))"},
  });
  std::filesystem::path saved = tempDir() / "rooms_saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(standin::Drawing::current(), saved, error)) << error;
  ASSERT_TRUE(standin::openDrawing(saved, standin::Drawing::current(), error)) << error;
  check({
      {L"(getvar \"CLAYER\")", L"\"DOORS\""},
      {L"(assoc -3 (entget (entlast) '(\"ROOMS\")))", read},
      {L"(assoc -3 (entget (entlast) '(\"TAGS\")))",
       L"(-3 (\"TAGS\" (1000 . \"A\") (1040 . 0.5)))"},
      {L"(cdr (assoc 2 (tblsearch \"APPID\" \"TAGS\")))", L"\"TAGS\""},
  });
}

}  // namespace

// SOLID and TRACE through entmake, entget, entmod and ssget: corners 10 to
// 13 (a fourth left out is the third), thickness and plane.
TEST_F(DrawingEditTest, SolidsAndTracesAsLists) {
  ASSERT_EQ(result(L"(setq s (entmakex '((0 . \"SOLID\") (8 . \"MARKS\") (10 0 0) (11 4 0)"
                   L"                     (12 0 3) (13 4 3) (39 . 2.0)))"
                   L"      tr (entmakex '((0 . \"TRACE\") (10 1 1) (11 5 1) (12 3 4)"
                   L"                      (210 0.0 0.0 -1.0))))"
                   L"(entmake '((0 . \"LINE\") (10 0 0) (11 1 1)))"
                   L"(and s tr)"),
            L"T");
  check({
      {L"(mapcar '(lambda (g) (cdr (assoc g (entget s)))) '(0 8 10 11 12 13 39 210))",
       L"(\"SOLID\" \"MARKS\" (0.0 0.0 0.0) (4.0 0.0 0.0) (0.0 3.0 0.0) (4.0 3.0 0.0) 2.0"
       L" (0.0 0.0 1.0))"},
      {L"(mapcar '(lambda (g) (cdr (assoc g (entget tr)))) '(0 12 13 39 210))",
       L"(\"TRACE\" (3.0 4.0 0.0) (3.0 4.0 0.0) 0.0 (0.0 0.0 -1.0))"},
      {L"(sslength (ssget \"X\" '((0 . \"SOLID\"))))", L"1"},
      {L"(sslength (ssget \"X\" '((0 . \"SOLID,TRACE\"))))", L"2"},
      {L"(sslength (ssget \"X\" '((13 3.0 4.0 0.0))))", L"1"},
      // A changed corner; the plane the list carries stays.
      {L"(entmod (subst '(13 3.0 5.0 0.0) (assoc 13 (entget tr)) (entget tr)))"
       L" (mapcar '(lambda (g) (cdr (assoc g (entget tr)))) '(13 210))",
       L"((3.0 5.0 0.0) (0.0 0.0 -1.0))"},
      // Refused: a SOLID cannot become a TRACE, nor lose its third corner.
      {L"(entmod (subst '(0 . \"TRACE\") '(0 . \"SOLID\") (entget s)))", L"nil"},
      {L"(cdr (assoc 0 (entget s)))", L"\"SOLID\""},
      {L"(entmake '((0 . \"SOLID\") (10 0 0) (11 1 0)))", L"nil"},
  });
}

// MTEXT through entmake, entget and entmod, as applications write notes: a
// long value in 3 chunks before its 1 group, a changed value, width or
// attachment, a plane that stays, and a list the host would refuse.
TEST_F(DrawingEditTest, MultiLineTextsAsLists) {
  ASSERT_EQ(result(L"(setq m (entmakex '((0 . \"MTEXT\") (100 . \"AcDbEntity\") (8 . \"NOTES\")"
                   L"  (100 . \"AcDbMText\") (10 2 3 0) (40 . 0.5) (41 . 8.0) (71 . 7)"
                   L"  (3 . \"First \") (1 . \"line\\\\Psecond\") (210 0.0 0.0 -1.0))))"
                   L"(and m t)"),
            L"T");
  check({
      {L"(mapcar '(lambda (g) (cdr (assoc g (entget m)))) '(0 8 10 40 41 71 1 7 210))",
       L"(\"MTEXT\" \"NOTES\" (2.0 3.0 0.0) 0.5 8.0 7 \"First line\\\\Psecond\" \"STANDARD\""
       L" (0.0 0.0 -1.0))"},
      {L"(sslength (ssget \"X\" '((0 . \"MTEXT\") (1 . \"First*\"))))", L"1"},
      {L"(setq g (entget m))"
       L"(entmod (subst '(1 . \"Changed\") (assoc 1 g) (subst '(71 . 5) (assoc 71 g) g)))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget m)))) '(1 71 41 210))",
       L"(\"Changed\" 5 8.0 (0.0 0.0 -1.0))"},
      {L"(entmod (subst '(40 . 0.0) (assoc 40 (entget m)) (entget m)))", L"nil"},
      {L"(cdr (assoc 40 (entget m)))", L"0.5"},
      {L"(entmake '((0 . \"MTEXT\") (10 0 0 0) (40 . 1.0)))", L"nil"},  // no value
      {L"(entmake '((0 . \"MTEXT\") (7 . \"NOSUCH\") (10 0 0 0) (40 . 1.0) (1 . \"x\")))", L"nil"},
  });
}

// LWPOLYLINE as the host has it: its vertices in its own list, no VERTEX
// entities after it, made, read back, selected and changed as a whole; it
// cannot become a POLYLINE.
TEST_F(DrawingEditTest, LightweightPolylinesAsLists) {
  ASSERT_EQ(result(L"(setq p (entmakex '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\")"
                   L"  (100 . \"AcDbPolyline\") (90 . 3) (70 . 1) (38 . 2.0)"
                   L"  (10 0.0 0.0) (10 10.0 0.0) (42 . 1.0) (10 10.0 5.0))))"
                   L"(and p t)"),
            L"T");
  check({
      {L"(mapcar '(lambda (g) (cdr (assoc g (entget p)))) '(0 100 90 70 43 38 39 10 42 210))",
       L"(\"LWPOLYLINE\" \"AcDbEntity\" 3 1 0.0 2.0 0.0 (0.0 0.0) 0.0 (0.0 0.0 1.0))"},
      {L"(vl-remove-if-not '(lambda (g) (member (car g) '(10 42))) (entget p))",
       L"((10 0.0 0.0) (42 . 0.0) (10 10.0 0.0) (42 . 1.0) (10 10.0 5.0) (42 . 0.0))"},
      {L"(entnext p)", L"nil"},  // no VERTEX or SEQEND after it
      {L"(sslength (ssget \"X\" '((0 . \"LWPOLYLINE\") (90 . 3))))", L"1"},
      {L"(ssget \"X\" '((0 . \"POLYLINE\")))", L"nil"},
      // A fourth vertex, counted.
      {L"(setq g (entget p))"
       L"(entmod (append (subst '(90 . 4) '(90 . 3) g) '((10 0.0 5.0))))"
       L"(list (cdr (assoc 90 (entget p)))"
       L"      (length (vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget p))))",
       L"(4 4)"},
      {L"(entmod (append (entget p) '((10 9.0 9.0))))", L"nil"},  // now five, counted four
      {L"(entmod (subst '(0 . \"POLYLINE\") '(0 . \"LWPOLYLINE\") (entget p)))", L"nil"},
      {L"(cdr (assoc 0 (entget p)))", L"\"LWPOLYLINE\""},
  });
}

// An LWPOLYLINE of an opened file is one too, not a POLYLINE with vertices.
TEST_F(DrawingEditTest, LightweightPolylinesOfAnOpenedFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no drawings";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(writeFile("outline.dxf",
                                             "0\nSECTION\n2\nENTITIES\n"
                                             "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n43\n0.25\n"
                                             "10\n1\n20\n2\n10\n3\n20\n4\n0\nENDSEC\n0\nEOF\n"),
                                   standin::Drawing::current(), error))
      << error;
  check({
      {L"(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(0 90 43 10))",
       L"(\"LWPOLYLINE\" 2 0.25 (1.0 2.0))"},
      {L"(entnext (entlast))", L"nil"},
  });
}

// True colour (420) and transparency (440) through entmake and entget: kept
// as given, absent where the list has none, and refused when out of range.
TEST_F(DrawingEditTest, TrueColourAndTransparencyAsLists) {
  ASSERT_EQ(result(L"(setq a (entmakex '((0 . \"LINE\") (10 0 0) (11 1 1) (62 . 1)"
                   L"                     (420 . 682260) (440 . 33554559)))"
                   L"      b (entmakex '((0 . \"LINE\") (10 0 0) (11 2 2))))"
                   L"(and a b)"),
            L"T");
  check({
      {L"(mapcar '(lambda (g) (cdr (assoc g (entget a)))) '(62 420 440))", L"(1 682260 33554559)"},
      {L"(list (assoc 420 (entget b)) (assoc 440 (entget b)))", L"(nil nil)"},
      {L"(entmake '((0 . \"LINE\") (10 0 0) (11 1 1) (420 . 16777216)))", L"nil"},
      {L"(entmake '((0 . \"LINE\") (10 0 0) (11 1 1) (440 . 5)))", L"nil"},
      {L"(entmod (subst '(440 . 16777216) (assoc 440 (entget a)) (entget a)))"
       L" (cdr (assoc 440 (entget a)))",
       L"16777216"},
  });
}

// Splines, hatches, dimensions and leaders change as their lists say, keep
// their names, and refuse what a file's record of the kind could not hold.
TEST_F(DrawingEditTest, EntmodOfTheKindsFilesBring) {
  lisp_testing::addAnnotations(standin::Drawing::current());
  ASSERT_EQ(result(L"(setq s (entnext) h (entnext s) d (entnext h) r (entnext d) l (entnext r))"
                   L"(mapcar '(lambda (e) (cdr (assoc 0 (entget e)))) (list s h d r l))"),
            L"(\"SPLINE\" \"HATCH\" \"DIMENSION\" \"DIMENSION\" \"LEADER\")");
  // (entmod LIST) of each, then what its list says; or nil and nothing changed.
  check({
      {L"(entmod (subst '(10 5.0 8.0 0.0) '(10 5.0 5.0 0.0) (entget s)))"
       L"(mapcar 'cdr (vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget s)))",
       L"((0.0 0.0 0.0) (5.0 8.0 0.0) (10.0 0.0 0.0))"},
      {L"(entmod (list (cons -1 s) '(8 . \"CURVES\"))) (cdr (assoc 8 (entget s)))", L"\"CURVES\""},
      {L"(entmod (list (cons -1 s) '(71 . 3)))", L"nil"},    // knots for degree 2 only
      {L"(entmod (list (cons -1 s) '(40 . 2.0)))", L"nil"},  // knots out of order
      {L"(entmod (list (cons -1 s) '(73 . 4)))", L"nil"},    // more than it lists
      {L"(cdr (assoc 71 (entget s)))", L"2"},
      {L"(entmod (list (cons -1 h) '(2 . \"NET\") '(41 . 2.0)))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget h)))) '(2 41 78))",
       L"(\"NET\" 2.0 2)"},
      {L"(entmod (list (cons -1 h) '(52 . 0.5) '(75 . 1)))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget h)))) '(52 75 91))",
       L"(0.5 1 1)"},  // its boundary stays
      {L"(entmod (list (cons -1 h) '(2 . \"NOSUCH\")))", L"nil"},
      {L"(entmod (list (cons -1 h) '(41 . 0.0)))", L"nil"},
      {L"(entmod (list (cons -1 h) '(2 . \"SOLID\") '(70 . 1)))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget h)))) '(2 70 78))",
       L"(\"SOLID\" 1 nil)"},
      {L"(entmod (list (cons -1 d) '(1 . \"<> wide\") '(53 . 0.25) '(13 1.0 0.0 0.0)))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget d)))) '(1 53 13 14))",
       L"(\"<> wide\" 0.25 (1.0 0.0 0.0) (10.0 0.0 0.0))"},
      {L"(entmod (list (cons -1 d) '(70 . 36)))", L"nil"},  // a radius's kind
      {L"(entmod (list (cons -1 r) '(40 . 2.0) '(15 20.0 5.0 0.0)))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget r)))) '(40 15))",
       L"(2.0 (20.0 5.0 0.0))"},
      {L"(entmod (list (cons -1 r) '(40 . -1.0)))", L"nil"},
      {L"(entmod (append (entget l) '((76 . 2) (3 . \"BIG\") (71 . 0))))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget l)))) '(76 3 71))",
       L"(2 \"BIG\" 0)"},
      {L"(entmod (list (cons -1 l) '(76 . 1)))", L"nil"},
      {L"(entmod (list (cons -1 l) '(0 . \"LINE\")))", L"nil"},
      {L"(eq (entnext r) l)", L"T"},
  });
}

// Group 60 through entmake, entget, entmod and Visible: listed only when 1
// (invisible), refused when neither 0 nor 1.
TEST_F(DrawingEditTest, VisibilityAsAListsGroup) {
  ASSERT_EQ(result(L"(setq a (entmakex '((0 . \"LINE\") (10 0 0) (11 1 1) (60 . 1)))"
                   L"      b (entmakex '((0 . \"CIRCLE\") (10 0 0) (40 . 1.0)))"
                   L"      o (vlax-ename->vla-object b))"
                   L"(list (cdr (assoc 60 (entget a))) (assoc 60 (entget b)))"),
            L"(1 nil)");
  check({
      {L"(vla-get-Visible (vlax-ename->vla-object a))", L":VLAX-FALSE"},
      {L"(entmod (subst '(60 . 0) '(60 . 1) (entget a))) (assoc 60 (entget a))", L"nil"},
      {L"(vla-get-Visible o)", L":VLAX-TRUE"},
      {L"(vla-put-Visible o :vlax-false) (cdr (assoc 60 (entget b)))", L"1"},
      {L"(entmod (list (cons -1 b) '(40 . 2.0))) (cdr (assoc 60 (entget b)))", L"1"},  // kept
      {L"(entmake '((0 . \"LINE\") (10 0 0) (11 1 1) (60 . 2)))", L"nil"},
      {L"(sslength (ssget \"X\" '((60 . 1))))", L"1"},
  });
}
