// The drawing from LISP on entities entmake makes: names, walks, lists,
// erasing, selection and the symbol tables.
#include <filesystem>
#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class DrawingFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }

  // A line, a circle on WALLS in red, a closed polyline of two vertices and
  // a text, in that order.
  void makeEntities() {
    ASSERT_EQ(result(L"(and"
                     L" (entmake '((0 . \"LINE\") (10 1 2) (11 3.5 4 5)))"
                     L" (entmake '((0 . \"CIRCLE\") (8 . \"WALLS\") (62 . 1) (10 0 0) (40 . 2.5)))"
                     L" (entmake '((0 . \"POLYLINE\") (8 . \"WALLS\") (66 . 1) (70 . 1)))"
                     L" (entmake '((0 . \"VERTEX\") (10 0 0) (42 . 0.5)))"
                     L" (entmake '((0 . \"VERTEX\") (10 4 0)))"
                     L" (entmake '((0 . \"SEQEND\")))"
                     L" (entmake '((0 . \"TEXT\") (8 . \"NOTES\") (10 1 1) (40 . 0.25)"
                     L"            (1 . \"Hall\"))))"),
              L"T");
  }
};

TEST_F(DrawingFunctionsTest, AnEmptyDrawing) {
  check({
      {L"(entnext)", L"nil"},
      {L"(entlast)", L"nil"},
      {L"(ssget \"X\")", L"nil"},
  });
}

TEST_F(DrawingFunctionsTest, EntityNamesPrintAndCompareAsTheHostsDo) {
  makeEntities();
  check({
      {L"(type (entlast))", L"ENAME"},
      {L"(eq (entlast) (entlast))", L"T"},
      {L"(equal (entnext) (entlast))", L"nil"},
      {L"(entnext)", L"<Entity name: 7ff600000000>"},
      {L"(entnext (entnext))", L"<Entity name: 7ff600001000>"},
      {L"(type (ssget \"X\"))", L"PICKSET"},
  });
  EXPECT_EQ(result(L"(ssget \"X\")"), L"<Selection set: 2>");  // numbered over the session
}

TEST_F(DrawingFunctionsTest, EntnextWalksMainEntitiesAndThePolylinesParts) {
  makeEntities();
  check({
      {L"(setq e (entnext) types nil)"
       L"(while e (setq types (cons (cdr (assoc 0 (entget e))) types) e (entnext e)))"
       L"(reverse types)",
       L"(\"LINE\" \"CIRCLE\" \"POLYLINE\" \"VERTEX\" \"VERTEX\" \"SEQEND\" \"TEXT\")"},
      {L"(cdr (assoc 0 (entget (entlast))))", L"\"TEXT\""},
      {L"(entnext (entlast))", L"nil"},
      {L"(entnext 5)", L"; error: bad argument type: lentityp: 5"},
  });
}

TEST_F(DrawingFunctionsTest, EntgetListsEveryKindAsTheHostReturnsIt) {
  makeEntities();
  check({
      {L"(entget (entnext))",
       L"((-1 . <Entity name: 7ff600000000>) (0 . \"LINE\") (5 . \"100\") (100 . \"AcDbEntity\")"
       L" (67 . 0)"
       L" (410 . \"Model\") (8 . \"0\") (100 . \"AcDbLine\") (10 1.0 2.0 0.0) (11 3.5 4.0 5.0))"},
      // Colour only when it is not BYLAYER.
      {L"(cdr (assoc 62 (entget (entnext (entnext)))))", L"1"},
      {L"(cdr (assoc 40 (entget (entnext (entnext)))))", L"2.5"},
      {L"(assoc 62 (entget (entnext)))", L"nil"},
      {L"(setq p (entnext (entnext (entnext))))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget p)))) '(0 8 66 70))",
       L"(\"POLYLINE\" \"WALLS\" 1 1)"},
      {L"(setq v (entget (entnext p))) (list (cdr (assoc 0 v)) (cdr (assoc 8 v))"
       L" (cdr (assoc 10 v)) (cdr (assoc 42 v)))",
       L"(\"VERTEX\" \"WALLS\" (0.0 0.0 0.0) 0.5)"},
      // The SEQEND names its polyline.
      {L"(eq (cdr (assoc -2 (entget (entnext (entnext (entnext p)))))) p)", L"T"},
      {L"(setq t1 (entget (entlast)))"
       L"(mapcar '(lambda (c) (cdr (assoc c t1))) '(0 8 1 10 40 7 72 73))",
       L"(\"TEXT\" \"NOTES\" \"Hall\" (1.0 1.0 0.0) 0.25 \"STANDARD\" 0 0)"},
      {L"(entget nil)", L"; error: bad argument type: lentityp: nil"},
  });
}

TEST_F(DrawingFunctionsTest, EntmakeTakesTheListsTheModuleSends) {
  check({
      {L"(entmake '((0 . \"ARC\") (10 1 1 0) (40 . 1.0) (50 . 0) (51 . 1.5)))",
       L"((0 . \"ARC\") (10 1 1 0) (40 . 1.0) (50 . 0) (51 . 1.5))"},
      {L"(mapcar '(lambda (c) (cdr (assoc c (entget (entlast))))) '(0 40 50 51))",
       L"(\"ARC\" 1.0 0.0 1.5)"},
      // The group 0 may come anywhere; what entget gives back goes in again.
      {L"(entmake '((10 0 0) (11 1 1) (0 . \"LINE\")))", L"((10 0 0) (11 1 1) (0 . \"LINE\"))"},
      {L"(entmake (entget (entlast))) (length (list (entnext) (entnext (entnext))"
       L" (entnext (entnext (entnext)))))",
       L"3"},
      {L"(cdr (assoc 0 (entget (entlast))))", L"\"LINE\""},
      // Refused by the drawing: nil, nothing made.
      {L"(entmake '((0 . \"CIRCLE\") (10 0 0) (40 . -1)))", L"nil"},
      {L"(entmake '((0 . \"SPLINE\")))", L"nil"},
      {L"(entmake '((8 . \"A\")))", L"nil"},
      {L"(entmake)", L"nil"},
      {L"(entmake '((0 . \"LINE\") 5))", L"; error: bad DXF group: 5"},
      {L"(entmake '((0 . \"LINE\") (10 . \"x\")))", L"; error: bad DXF group: (10 . \"x\")"},
      {L"(entmake '((0 . \"LINE\") (62 . 1.5)))", L"; error: bad DXF group: (62 . 1.5)"},
      {L"(entmake '((0 . \"LINE\") (62 . 40000)))", L"; error: bad DXF group: (62 . 40000)"},
      {L"(entmake '((0 . \"LINE\") (10 1)))", L"; error: bad DXF group: (10 1)"},
      {L"(entmake 5)", L"; error: bad argument type: listp: 5"},
  });
  EXPECT_EQ(standin::Drawing::current().entityCount(), 3u);
}

TEST_F(DrawingFunctionsTest, EntdelErasesAndBringsBack) {
  makeEntities();
  check({
      {L"(setq c (entnext (entnext))) (eq (entdel c) c)", L"T"},
      {L"(entget c)", L"nil"},
      {L"(cdr (assoc 0 (entget (entnext (entnext)))))", L"\"POLYLINE\""},  // skipped
      {L"(sslength (ssget \"X\"))", L"3"},
      {L"(entdel (entlast)) (cdr (assoc 0 (entget (entlast))))", L"\"POLYLINE\""},
      {L"(entdel c) (cdr (assoc 0 (entget c)))", L"\"CIRCLE\""},
      // A polyline's parts are not erased on their own.
      {L"(entdel (entnext (entnext (entnext (entnext)))))", L"nil"},
      {L"(entdel \"c\")", L"; error: bad argument type: lentityp: \"c\""},
  });
  // An erased entity is left out of what the drawing shows and saves.
  std::size_t shown = 0;
  standin::Drawing::current().modelSpace().visit([&](const auto&) { ++shown; });
  EXPECT_EQ(shown, 3u);
}

TEST_F(DrawingFunctionsTest, SsgetFilters) {
  makeEntities();
  check({
      {L"(sslength (ssget \"X\"))", L"4"},
      {L"(sslength (ssget \"x\" nil))", L"4"},
      {L"(sslength (ssget \"X\" '((0 . \"circle\"))))", L"1"},
      {L"(sslength (ssget \"X\" '((0 . \"LINE,CIRCLE\"))))", L"2"},
      {L"(sslength (ssget \"X\" '((0 . \"~LINE\"))))", L"3"},
      {L"(sslength (ssget \"X\" '((8 . \"W*\"))))", L"2"},
      {L"(sslength (ssget \"X\" '((8 . \"walls\") (0 . \"POLY*\"))))", L"1"},
      {L"(sslength (ssget \"X\" '((62 . 1))))", L"1"},
      {L"(sslength (ssget \"X\" '((62 . 256))))", L"3"},  // BYLAYER by its number
      {L"(ssget \"X\" '((62 . 3)))", L"nil"},
      {L"(sslength (ssget \"X\" '((6 . \"BYLAYER\"))))", L"4"},
      {L"(sslength (ssget \"X\" '((1 . \"H*\"))))", L"1"},  // other groups of the list
      {L"(sslength (ssget \"X\" '((40 . 2.5))))", L"1"},
      {L"(sslength (ssget \"X\" '((10 1.0 2.0 0.0))))", L"1"},
      {L"(ssget \"X\" '((5 . \"1F\")))", L"nil"},    // no entity has that handle
      {L"(ssget \"X\" '((1000 . \"x\")))", L"nil"},  // nor extended data
      {L"(sslength (ssget \"X\" '((-4 . \"<OR\") (0 . \"LINE\") (-4 . \"OR>\"))))", L"1"},
      {L"(ssget \"X\" '((-1 . 5)))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '(5))", L"; error: bad SSGET list"},
      {L"(ssget \"X\" '((62 . \"red\")))", L"; error: bad SSGET list value"},
      {L"(ssget \"X\" '((0 . 1)))", L"; error: bad SSGET list value"},
      {L"(ssget \"X\" 5)", L"; error: bad argument type: listp: 5"},
      // Without arguments it asks "Select objects:": no input, cancelled.
      {L"(ssget)", L"; error: Function cancelled"},
  });
}

TEST_F(DrawingFunctionsTest, SslengthAndSsname) {
  makeEntities();
  check({
      {L"(setq ss (ssget \"X\" '((8 . \"WALLS\")))) (sslength ss)", L"2"},
      {L"(cdr (assoc 0 (entget (ssname ss 0))))", L"\"CIRCLE\""},
      {L"(cdr (assoc 0 (entget (ssname ss 1.0))))", L"\"POLYLINE\""},
      {L"(ssname ss 2)", L"nil"},
      {L"(ssname ss -1)", L"nil"},
      {L"(eq (ssname ss 0) (entnext (entnext)))", L"T"},
      {L"(ssname ss \"0\")", L"; error: bad argument type: fixnump: \"0\""},
      {L"(sslength nil)", L"; error: bad argument type: lselsetp: nil"},
      {L"(ssname (entlast) 0)",
       L"; error: bad argument type: lselsetp: <Entity name: 7ff600003000>"},
  });
}

TEST_F(DrawingFunctionsTest, SymbolTables) {
  makeEntities();
  check({
      {L"(tblnext \"layer\" T)",
       L"((0 . \"LAYER\") (2 . \"0\") (70 . 0) (62 . 7) (6 . \"CONTINUOUS\"))"},
      {L"(cdr (assoc 2 (tblnext \"LAYER\")))", L"\"WALLS\""},
      {L"(cdr (assoc 2 (tblnext \"LAYER\")))", L"\"NOTES\""},
      {L"(tblnext \"LAYER\")", L"nil"},
      {L"(cdr (assoc 2 (tblnext \"LAYER\" 1)))", L"\"0\""},
      {L"(tblsearch \"layer\" \"walls\")",
       L"((0 . \"LAYER\") (2 . \"WALLS\") (70 . 0) (62 . 7) (6 . \"CONTINUOUS\"))"},
      {L"(tblsearch \"LAYER\" \"NONE\")", L"nil"},
      // SETNEXT moves tblnext on past the record found; without it, no.
      {L"(tblsearch \"LAYER\" \"WALLS\") (cdr (assoc 2 (tblnext \"LAYER\" T)))", L"\"0\""},
      {L"(tblsearch \"LAYER\" \"WALLS\" T) (cdr (assoc 2 (tblnext \"LAYER\")))", L"\"NOTES\""},
      // BYLAYER and BYBLOCK are no records of the linetype table.
      {L"(tblnext \"LTYPE\" T)",
       L"((0 . \"LTYPE\") (2 . \"CONTINUOUS\") (70 . 0) (3 . \"Solid line\") (72 . 65) (73 . 0)"
       L" (40 . 0.0))"},
      {L"(tblsearch \"LTYPE\" \"BYLAYER\")", L"nil"},
      {L"(tblsearch \"STYLE\" \"standard\")",
       L"((0 . \"STYLE\") (2 . \"STANDARD\") (70 . 0) (40 . 0.0) (41 . 1.0) (50 . 0.0) (71 . 0)"
       L" (3 . \"txt\") (4 . \"\"))"},
      {L"(tblnext \"VIEW\" T)", L"nil"},
      {L"(tblsearch \"APPID\" \"ACAD\")", L"((0 . \"APPID\") (2 . \"ACAD\") (70 . 0))"},
      {L"(tblnext \"ROOMS\")", L"; error: bad argument value: AutoCAD table name: \"ROOMS\""},
      {L"(tblnext 1)", L"; error: bad argument type: stringp: 1"},
  });
}

TEST_F(DrawingFunctionsTest, BlocksAndLinetypesFromAnOpenedDrawing) {
  standin::Drawing& drawing = standin::Drawing::current();
  standin::Linetype& dashed = drawing.linetypes()[drawing.linetypes().intern(L"DASHED")];
  dashed.description = L"__ __";
  dashed.pattern = {0.5, -0.25};
  drawing.blocks().intern(L"ONLY-NAMED");  // an INSERT named it; no definition came
  standin::Block& door = drawing.blocks()[drawing.blocks().intern(L"DOOR")];
  door.defined = true;
  door.base = {1, 2, 0};
  door.entities.add(standin::Line{{}, {0, 0, 0}, {0, 1, 0}});
  door.entities.add(standin::Arc{{}, {0, 0, 0}, 1, 0, 1.5});
  drawing.blocks()[drawing.blocks().intern(L"EMPTY")].defined = true;
  check({
      {L"(tblnext \"BLOCK\" T)",
       L"((0 . \"BLOCK\") (2 . \"DOOR\") (70 . 0) (10 1.0 2.0 0.0)"
       L" (-2 . <Entity name: 7ff800000000>))"},
      {L"(tblnext \"BLOCK\")", L"((0 . \"BLOCK\") (2 . \"EMPTY\") (70 . 0) (10 0.0 0.0 0.0))"},
      {L"(tblnext \"BLOCK\")", L"nil"},
      {L"(tblsearch \"BLOCK\" \"ONLY-NAMED\")", L"nil"},
      // The block's entities walk on their own, apart from model space.
      {L"(setq e (cdr (assoc -2 (tblsearch \"BLOCK\" \"door\"))))"
       L"(list (cdr (assoc 0 (entget e))) (cdr (assoc 0 (entget (entnext e))))"
       L" (entnext (entnext e)) (assoc 410 (entget e)))",
       L"(\"LINE\" \"ARC\" nil nil)"},
      {L"(entdel e)", L"nil"},  // block definitions are not edited here
      {L"(ssget \"X\")", L"nil"},
      {L"(entmake '((0 . \"INSERT\") (2 . \"DOOR\") (10 5 5) (50 . 1.5)))"
       L"(setq i (entget (entlast))) (list (cdr (assoc 2 i)) (cdr (assoc 10 i)) (cdr (assoc 50 "
       L"i)))",
       L"(\"DOOR\" (5.0 5.0 0.0) 1.5)"},
      {L"(sslength (ssget \"X\" '((2 . \"d*\"))))", L"1"},
      {L"(ssget \"X\" '((2 . \"EMPTY\")))", L"nil"},
      {L"(tblsearch \"LTYPE\" \"dashed\")",
       L"((0 . \"LTYPE\") (2 . \"DASHED\") (70 . 0) (3 . \"__ __\") (72 . 65) (73 . 2)"
       L" (40 . 0.75) (49 . 0.5) (74 . 0) (49 . -0.25) (74 . 0))"},
  });
}

TEST_F(DrawingFunctionsTest, AnnotationsFromAnOpenedDrawing) {
  standin::Drawing& drawing = standin::Drawing::current();
  standin::EntityList& space = drawing.modelSpace();
  std::uint32_t door = drawing.blocks().intern(L"DOOR");
  drawing.blocks()[door].defined = true;
  standin::Insert grid{};
  grid.block = door;
  grid.columns = 3;
  grid.rows = 2;
  grid.columnSpacing = 4;
  grid.rowSpacing = 5;
  space.add(grid);
  standin::Attribute tag{};
  tag.text.insertion = {1, 2, 0};
  tag.text.height = 0.5;
  tag.flags = 1;
  space.add(tag, "ROOM", "Hall");
  standin::MText note{};
  note.insertion = {3, 4, 0};
  note.height = 2;
  note.referenceWidth = 10;
  note.attachment = 5;
  space.add(note, "Two\\Plines");
  standin::Dimension dim{};
  dim.block = drawing.blocks().intern(L"*D1");
  space.add(dim, "");
  check({
      // Selection takes main entities only; entnext walks the attributes
      // and the SEQEND after their INSERT, a grid of references included.
      {L"(setq ss (ssget \"X\") i 0 types nil)"
       L"(repeat (sslength ss)"
       L" (setq types (cons (cdr (assoc 0 (entget (ssname ss i)))) types) i (1+ i)))"
       L"(reverse types)",
       L"(\"INSERT\" \"MTEXT\" \"DIMENSION\")"},
      {L"(setq e (entnext) types nil)"
       L"(while e (setq types (cons (cdr (assoc 0 (entget e))) types) e (entnext e)))"
       L"(reverse types)",
       L"(\"INSERT\" \"ATTRIB\" \"SEQEND\" \"MTEXT\" \"DIMENSION\")"},
      {L"(setq g (entget (entnext)))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(2 66 70 71 44 45))",
       L"(\"DOOR\" 1 3 2 4.0 5.0)"},
      {L"(cdr (assoc 100 (reverse (entget (entnext)))))", L"\"AcDbMInsertBlock\""},
      {L"(equal (cdr (assoc -2 (entget (entnext (entnext (entnext)))))) (entnext))", L"T"},
      {L"(entlast)", L"<Entity name: 7ff600003000>"},  // the DIMENSION
      {L"(setq g (entget (entnext (entnext))))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(2 1 70 10))",
       L"(\"ROOM\" \"Hall\" 1 (1.0 2.0 0.0))"},
      {L"(setq g (entget (ssname (ssget \"X\" '((0 . \"MTEXT\"))) 0)))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(1 10 40 41 71))",
       L"(\"Two\\\\Plines\" (3.0 4.0 0.0) 2.0 10.0 5)"},
      {L"(cdr (assoc 2 (entget (ssname (ssget \"X\" '((0 . \"DIM*\"))) 0))))", L"\"*D1\""},
  });
}

// A polyface lists its counts and its vertices as positions then face
// records; a polygon mesh its M and N.
TEST_F(DrawingFunctionsTest, MeshPolylinesFromAnOpenedDrawing) {
  std::string error;
  ASSERT_TRUE(standin::openDrawing(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" /
                                       "pictures" / "polyline_meshes.dxf",
                                   standin::Drawing::current(), error))
      << error;
  check({
      {L"(setq face (ssname (ssget \"X\" '((0 . \"POLYLINE\") (70 . 64))) 0) g (entget face))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(70 71 72))",
       L"(64 5 2)"},
      {L"(cdr (assoc 100 (reverse g)))", L"\"AcDbPolyFaceMesh\""},
      {L"(setq g (entget (entnext face))) (mapcar '(lambda (c) (cdr (assoc c g))) '(0 10 70))",
       L"(\"VERTEX\" (10.0 60.0 0.0) 192)"},
      {L"(setq v face) (repeat 7 (setq v (entnext v))) (setq g (entget v))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(70 71 72 73 74))",
       L"(128 2 5 3 0)"},
      {L"(cdr (assoc 100 (reverse g)))", L"\"AcDbFaceRecord\""},
      {L"(cdr (assoc 0 (entget (entnext v))))", L"\"SEQEND\""},
      {L"(setq g (entget (ssname (ssget \"X\" '((0 . \"POLYLINE\") (70 . 16))) 0)))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(70 71 72))",
       L"(16 3 3)"},
  });
}

// A MESH lists its level-0 positions and face list.
TEST_F(DrawingFunctionsTest, SubdivisionMeshFromAnOpenedDrawing) {
  std::string error;
  ASSERT_TRUE(standin::openDrawing(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" /
                                       "pictures" / "subdivision_mesh.dxf",
                                   standin::Drawing::current(), error))
      << error;
  check({
      {L"(setq m (ssname (ssget \"X\" '((0 . \"MESH\"))) 0) g (entget m))"
       L" (list (cdr (assoc 92 g)) (cdr (assoc 93 g)) (length (vl-remove-if-not"
       L" '(lambda (p) (= (car p) 10)) g)))",
       L"(5 9 5)"},
      {L"(cdr (assoc 10 (cdr (member (assoc 10 g) g))))", L"(60.0 20.0 0.0)"},
      {L"(mapcar 'cdr (vl-remove-if-not '(lambda (p) (= (car p) 90))"
       L" (cdr (member (assoc 93 g) g))))",
       L"(4 0 1 2 3 3 1 4 2 0)"},
      {L"(entnext m)", L"nil"},
  });
}

// An MLINE lists its vertices with their directions and miters, and each
// element's parameters.
TEST_F(DrawingFunctionsTest, MultiLineFromAnOpenedDrawing) {
  std::string error;
  ASSERT_TRUE(standin::openDrawing(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" /
                                       "pictures" / "multiline.dxf",
                                   standin::Drawing::current(), error))
      << error;
  check({
      {L"(setq g (entget (ssname (ssget \"X\" '((0 . \"MLINE\"))) 0)))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(2 40 70 72 73))",
       L"(\"Standard\" 20.0 1 3 2)"},
      {L"(setq second (cdr (member (assoc 11 g) g)))"
       L" (cdr (assoc 11 second))",
       L"(80.0 50.0 0.0)"},
      {L"(mapcar 'cdr (vl-remove-if-not '(lambda (p) (= (car p) 41))"
       L" (cdr (member (assoc 11 second) second))))",
       L"(14.1421 0.0 -14.1421 0.0 10.0 0.0 -10.0 0.0)"},
  });
}

// A MULTILEADER lists its own groups as the file has them: its context
// data's text and text location, each leader node's end point, and the
// markers that open and close them.
TEST_F(DrawingFunctionsTest, MultiLeaderFromAnOpenedDrawing) {
  std::string error;
  ASSERT_TRUE(standin::openDrawing(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" /
                                       "pictures" / "multileader.dxf",
                                   standin::Drawing::current(), error))
      << error;
  check({
      {L"(setq g (entget (ssname (ssget \"X\" '((0 . \"MULTILEADER\"))) 0)))"
       L" (mapcar '(lambda (c) (cdr (assoc c g))) '(0 62 300 304 12 302))",
       L"(\"MULTILEADER\" 1 \"CONTEXT_DATA{\" \"AB\" (50.0 60.0 0.0) \"LEADER{\")"},
      {L"(cdr (assoc 100 (cdr (member '(100 . \"AcDbEntity\") g))))", L"\"AcDbMLeader\""},
      {L"(cdr (assoc 10 (cdr (member (assoc 302 g) g))))", L"(40.0 57.5 0.0)"},
      {L"(length (vl-remove-if-not '(lambda (p) (member (car p) '(301 303 305))) g))", L"3"},
  });
}

// An arc length dimension is listed by the entity the file named, its type
// (70) the first of its 70 groups.
TEST_F(DrawingFunctionsTest, ArcLengthDimensionFromAnOpenedDrawing) {
  std::string error;
  ASSERT_TRUE(standin::openDrawing(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" /
                                       "pictures" / "arc_dimension.dxf",
                                   standin::Drawing::current(), error))
      << error;
  check({
      {L"(setq g (entget (ssname (ssget \"X\" '((0 . \"ARC_DIMENSION\"))) 0)))"
       L" (list (cdr (assoc 0 g)) (substr (cdr (assoc 2 g)) 1 2) (logand (cdr (assoc 70 g)) 7))",
       L"(\"ARC_DIMENSION\" \"*D\" 5)"},
  });
}

}  // namespace
