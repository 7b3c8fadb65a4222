// Opening and saving DXF files: what a file's tables, blocks and entities
// become, bad files, and saved files read back exactly.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "opened_drawing.h"
#include "test_host.h"

namespace {

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using standin::Drawing;
using standin::EntityKind;

// DXF text from its lines.
std::string dxf(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

const std::vector<std::string> kTables = {
    "0",      "SECTION", "2",      "TABLES", "0",          "TABLE",   "2",
    "LTYPE",  "70",      "1",      "0",      "LTYPE",      "2",       "DASHED",
    "70",     "0",       "3",      "Dashed", "72",         "65",      "73",
    "2",      "40",      "0.75",   "49",     "0.5",        "49",      "-0.25",
    "0",      "ENDTAB",  "0",      "TABLE",  "2",          "LAYER",   "70",
    "2",      "0",       "LAYER",  "2",      "Walls",      "70",      "0",
    "62",     "5",       "6",      "DASHED", "0",          "LAYER",   "2",
    "Hidden", "70",      "0",      "62",     "-3",         "6",       "CONTINUOUS",
    "0",      "ENDTAB",  "0",      "TABLE",  "2",          "STYLE",   "70",
    "1",      "0",       "STYLE",  "2",      "ROMANS",     "70",      "0",
    "40",     "0.0",     "41",     "0.9",    "50",         "0.0",     "71",
    "0",      "42",      "2.5",    "3",      "romans.shx", "4",       "",
    "0",      "ENDTAB",  "0",      "ENDSEC", "0",          "SECTION", "2",
    "BLOCKS", "0",       "BLOCK",  "8",      "0",          "2",       "*Model_Space",
    "70",     "0",       "10",     "0",      "20",         "0",       "30",
    "0",      "0",       "LINE",   "8",      "0",          "10",      "0",
    "20",     "0",       "30",     "0",      "11",         "1",       "21",
    "1",      "31",      "0",      "0",      "ENDBLK",     "8",       "0",
    "0",      "BLOCK",   "8",      "0",      "2",          "Door",    "70",
    "0",      "10",      "1",      "20",     "2",          "30",      "0",
    "0",      "LINE",    "8",      "0",      "62",         "0",       "10",
    "0",      "20",      "0",      "30",     "0",          "11",      "0",
    "21",     "1",       "31",     "0",      "0",          "ARC",     "8",
    "0",      "10",      "0",      "20",     "0",          "30",      "0",
    "40",     "1",       "50",     "0",      "51",         "90",      "0",
    "INSERT", "8",       "0",      "2",      "Knob",       "10",      "0.1",
    "20",     "0.5",     "30",     "0",      "0",          "ENDBLK",  "8",
    "0",      "0",       "BLOCK",  "8",      "0",          "2",       "Knob",
    "70",     "0",       "10",     "0",      "20",         "0",       "30",
    "0",      "0",       "CIRCLE", "8",      "0",          "10",      "0",
    "20",     "0",       "30",     "0",      "40",         "0.05",    "0",
    "ENDBLK", "8",       "0",      "0",      "ENDSEC",
};

const std::vector<std::string> kEntities = {
    "0",  "SECTION",    "2",   "ENTITIES",   "0",  "LINE",     "8",   "walls",
    "6",  "dashed",     "62",  "1",          "10", "1.5",      "20",  "2.5",
    "30", "0",          "11",  "3",          "21", "4",        "31",  "0",
    "0",  "CIRCLE",     "8",   "Walls",      "10", "5",        "20",  "5",
    "30", "0",          "40",  "2",          "0",  "ARC",      "8",   "0",
    "10", "0",          "20",  "0",          "30", "0",        "40",  "1",
    "50", "90",         "51",  "180",        "0",  "POINT",    "8",   "0",
    "10", "7",          "20",  "8",          "30", "9",        "39",  "0.5",
    "0",  "TEXT",       "8",   "0",          "7",  "romans",   "10",  "1",
    "20", "1",          "30",  "0",          "40", "0.25",     "1",   "Hall",
    "50", "90",         "41",  "0.8",        "72", "1",        "11",  "2",
    "21", "3",          "31",  "0",          "73", "2",        "0",   "INSERT",
    "8",  "0",          "2",   "DOOR",       "10", "10",       "20",  "0",
    "30", "0",          "41",  "2",          "42", "-1",       "50",  "45",
    "0",  "LWPOLYLINE", "100", "AcDbEntity", "8",  "0",        "100", "AcDbPolyline",
    "90", "3",          "70",  "1",          "43", "0.2",      "10",  "0",
    "20", "0",          "10",  "1",          "20", "0",        "40",  "0.1",
    "41", "0.3",        "42",  "0.5",        "10", "1",        "20",  "1",
    "0",  "POLYLINE",   "8",   "0",          "66", "1",        "10",  "0",
    "20", "0",          "30",  "1.5",        "70", "0",        "40",  "0.4",
    "41", "0.4",        "0",   "VERTEX",     "8",  "0",        "10",  "0",
    "20", "0",          "30",  "0",          "42", "-1",       "0",   "VERTEX",
    "8",  "0",          "10",  "2",          "20", "0",        "30",  "0",
    "40", "0.1",        "41",  "0.2",        "0",  "SEQEND",   "8",   "0",
    "0",  "LINE",       "67",  "1",          "8",  "0",        "10",  "0",
    "20", "0",          "30",  "0",          "11", "1",        "21",  "1",
    "31", "0",          "0",   "3DSOLID",    "8",  "0",        "70",  "8",
    "71", "3",          "72",  "0",          "73", "0",        "74",  "0",
    "0",  "MTEXT",      "8",   "0",          "10", "0",        "20",  "0",
    "30", "0",          "1",   "skipped",    "0",  "POLYLINE", "8",   "0",
    "66", "1",          "70",  "16",         "71", "2",        "72",  "2",
    "0",  "VERTEX",     "8",   "0",          "10", "0",        "20",  "0",
    "30", "0",          "70",  "64",         "0",  "SEQEND",   "8",   "0",
    "0",  "INSERT",     "8",   "0",          "2",  "Ghost",    "10",  "0",
    "20", "0",          "30",  "0",          "0",  "ENDSEC",   "0",   "EOF",
};

std::vector<std::string> fixture() {
  std::vector<std::string> all = kTables;
  all.insert(all.end(), kEntities.begin(), kEntities.end());
  return all;
}

class DxfFileTest : public OpenedDrawingTest {
 protected:
  static std::size_t count(const standin::EntityList& list, EntityKind kind) {
    return list.count(kind);
  }
};

// Visits the one entity of a kind in a list.
template <class T, class F>
void only(const standin::EntityList& list, F check) {
  int seen = 0;
  list.visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, T>) {
      ++seen;
      check(e);
    }
  });
  EXPECT_EQ(seen, 1);
}

TEST_F(DxfFileTest, TablesBlocksAndEntities) {
  Drawing d = open(dxf(fixture()));
  const standin::EntityList& m = d.modelSpace();
  EXPECT_EQ(count(m, EntityKind::Line), 1u);  // the paper-space one is not kept
  EXPECT_EQ(count(m, EntityKind::Circle), 1u);
  EXPECT_EQ(count(m, EntityKind::Arc), 1u);
  EXPECT_EQ(count(m, EntityKind::Point), 1u);
  EXPECT_EQ(count(m, EntityKind::Text), 1u);
  EXPECT_EQ(count(m, EntityKind::Insert), 2u);
  EXPECT_EQ(count(m, EntityKind::Polyline), 3u);  // the mesh with them
  EXPECT_EQ(count(m, EntityKind::MText), 1u);
  EXPECT_EQ(m.size(), 11u);

  std::optional<std::uint32_t> walls = d.layers().find(L"WALLS");
  ASSERT_TRUE(walls);
  EXPECT_EQ(d.layers()[*walls].name, L"Walls");
  EXPECT_EQ(d.layers()[*walls].colour, 5);
  EXPECT_EQ(d.linetypes()[d.layers()[*walls].linetype].name, L"DASHED");
  EXPECT_EQ(d.layers()[*d.layers().find(L"hidden")].colour, -3);  // off
  std::optional<std::uint32_t> dashed = d.linetypes().find(L"Dashed");
  ASSERT_TRUE(dashed);
  EXPECT_EQ(d.linetypes()[*dashed].pattern, (std::vector<double>{0.5, -0.25}));
  std::optional<std::uint32_t> romans = d.styles().find(L"ROMANS");
  ASSERT_TRUE(romans);
  EXPECT_EQ(d.styles()[*romans].font, L"romans.shx");
  EXPECT_EQ(d.styles()[*romans].widthFactor, 0.9);

  ASSERT_EQ(d.blocks().size(), 3u);  // Door, Knob and the Ghost that is only named
  const standin::Block& door = d.blocks()[*d.blocks().find(L"door")];
  EXPECT_TRUE(door.defined);
  EXPECT_EQ(door.base.y, 2.0);
  EXPECT_EQ(door.entities.size(), 3u);
  EXPECT_TRUE(d.blocks()[*d.blocks().find(L"KNOB")].defined);
  EXPECT_FALSE(d.blocks()[*d.blocks().find(L"Ghost")].defined);

  only<standin::Line>(m, [&](const standin::Line& e) {
    EXPECT_EQ(e.properties.layer, *walls);
    EXPECT_EQ(e.properties.linetype, *dashed);
    EXPECT_EQ(e.properties.colour, 1);
    EXPECT_EQ(e.start.x, 1.5);
    EXPECT_EQ(e.end.y, 4.0);
  });
  only<standin::Arc>(m, [](const standin::Arc& e) {
    EXPECT_DOUBLE_EQ(e.startAngle, M_PI / 2);
    EXPECT_DOUBLE_EQ(e.endAngle, M_PI);
  });
  only<standin::PointEntity>(m, [](const standin::PointEntity& e) {
    EXPECT_EQ(e.location.z, 9.0);
    EXPECT_EQ(e.thickness, 0.5);
  });
  only<standin::Text>(m, [&](const standin::Text& e) {
    EXPECT_EQ(e.style, *romans);
    EXPECT_EQ(m.text(e), "Hall");
    EXPECT_DOUBLE_EQ(e.rotation, M_PI / 2);
    EXPECT_EQ(e.horizontal, 1);
    EXPECT_EQ(e.vertical, 2);
    EXPECT_EQ(e.alignment.y, 3.0);
    EXPECT_EQ(e.widthFactor, 0.8);
  });
  int polylines = 0;
  m.visit([&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, standin::Insert>) {
      if (d.blocks()[e.block].name == L"Door") {
        EXPECT_EQ(e.xScale, 2.0);
        EXPECT_EQ(e.yScale, -1.0);
        EXPECT_DOUBLE_EQ(e.rotation, M_PI / 4);
      }
    } else if constexpr (std::is_same_v<T, standin::Polyline>) {
      ++polylines;
      if (polylines == 3) {  // the 2 by 2 mesh, of one vertex
        EXPECT_EQ(e.flags, 16);
        EXPECT_EQ(e.meshM, 2);
        EXPECT_EQ(e.meshN, 2);
        EXPECT_EQ(e.vertexCount, 1u);
        return;
      }
      const standin::Vertex& a = m.vertex(e.firstVertex);
      const standin::Vertex& b = m.vertex(e.firstVertex + 1);
      if (polylines == 1) {  // the LWPOLYLINE: constant width, one vertex of its own
        EXPECT_EQ(e.flags, 1);
        ASSERT_EQ(e.vertexCount, 3u);
        EXPECT_EQ(a.startWidth, 0.2);
        EXPECT_EQ(b.startWidth, 0.1);
        EXPECT_EQ(b.endWidth, 0.3);
        EXPECT_EQ(b.bulge, 0.5);
      } else {  // the POLYLINE
        ASSERT_EQ(e.vertexCount, 2u);
        EXPECT_EQ(e.elevation, 1.5);
        EXPECT_EQ(a.bulge, -1.0);
        EXPECT_EQ(a.startWidth, 0.4);
        EXPECT_EQ(b.startWidth, 0.1);
        EXPECT_EQ(b.endWidth, 0.2);
      }
    }
  });
  EXPECT_EQ(polylines, 3);
}

TEST_F(DxfFileTest, LineEndsAndSpacesDoNotMatter) {
  const std::vector<std::string> plain = fixture();
  std::vector<std::string> padded = plain;
  for (std::size_t i = 0; i < padded.size(); i += 2) {
    padded[i] = "  " + padded[i];
    if (plain[i] == "0") padded[i + 1] += "  ";  // type names too
  }
  for (const std::string& bytes : {dxf(plain, "\r\n"), dxf(padded)}) {
    Drawing d = open(bytes);
    EXPECT_EQ(d.modelSpace().size(), 11u);
    EXPECT_EQ(d.blocks().size(), 3u);
  }
}

TEST_F(DxfFileTest, TextsInOtherEncodings) {
  struct Case {
    std::string codePage;  // $DWGCODEPAGE, none when empty
    std::string release;   // $ACADVER, none when empty
    std::string bytes;
    std::wstring name;
  };
  const Case cases[] = {
      {"", "",
       "K\xfc"
       "che",
       L"K\u00fcche"},
      {"", "",
       "K\xc3\xbc"
       "che",
       L"K\u00fcche"},
      {"", "", "\\U+03A9 \x80", L"\u03a9 \u20ac"},
      {"ANSI_1252", "AC1009",
       "K\xfc"
       "che",
       L"K\u00fcche"},
      // Bytes that are not UTF-8 read in the file's own code page.
      {"ANSI_1251", "AC1009", "\xcf\xeb\xe0\xed", L"\u041f\u043b\u0430\u043d"},
      {"ANSI_932", "AC1015", "\x90\x7d\x96\xca", L"\u56f3\u9762"},
      {"DOS850", "AC1009",
       "K\x81"
       "che",
       L"K\u00fcche"},
      // Page names in any case, as real files write them.
      {"dos932", "AC1015", "\x90\x7d\x96\xca", L"\u56f3\u9762"},
      {"dos850", "AC1009",
       "K\x81"
       "che",
       L"K\u00fcche"},
      {"Ansi_1251", "AC1009", "\xcf\xeb\xe0\xed", L"\u041f\u043b\u0430\u043d"},
      // An unknown page, and a release whose texts are UTF-8 whatever the
      // page says, fall back to the rules above.
      {"ANSI_99999", "AC1009",
       "K\xfc"
       "che",
       L"K\u00fcche"},
      {"ANSI_1251", "AC1021",
       "K\xc3\xbc"
       "che",
       L"K\u00fcche"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"0", "SECTION", "2", "HEADER"};
    if (!c.release.empty()) lines.insert(lines.end(), {"9", "$ACADVER", "1", c.release});
    if (!c.codePage.empty()) lines.insert(lines.end(), {"9", "$DWGCODEPAGE", "3", c.codePage});
    lines.insert(lines.end(),
                 {"0",  "ENDSEC", "0",  "SECTION", "2",  "ENTITIES", "0", "POINT",  "8", c.bytes,
                  "10", "0",      "20", "0",       "30", "0",        "0", "ENDSEC", "0", "EOF"});
    Drawing d = open(dxf(lines));
    EXPECT_TRUE(d.layers().find(c.name)) << c.codePage << " " << c.bytes;
  }
}

// A long value is kept whole (up to the line bound) and the pairs stay in
// step after it.
TEST_F(DxfFileTest, LongValuesAreKeptWholeAndPairsStayInStep) {
  Drawing d =
      open(dxf({"0",  "SECTION", "2",  "ENTITIES", "0",  "TEXT",   "8",  "0",
                "10", "0",       "20", "0",        "40", "1",      "1",  std::string(5000, 'x'),
                "0",  "LINE",    "8",  "0",        "10", "0",      "20", "0",
                "11", "1",       "21", "1",        "0",  "ENDSEC", "0",  "EOF"}));
  EXPECT_EQ(d.modelSpace().count(EntityKind::Line), 1u);
  only<standin::Text>(d.modelSpace(), [&](const standin::Text& e) {
    EXPECT_EQ(d.modelSpace().text(e), std::string(5000, 'x'));
  });
}

// Saving writes what Windows-1252 lacks as \U+XXXX, seven bytes for one
// character: 200 CJK characters come back whole, in a text, a layer's name,
// a linetype's and a block's, through two saves.
TEST_F(DxfFileTest, TextsBeyondTheCodePageSurviveSaving) {
  std::string cjk;
  for (int i = 0; i < 200; ++i) cjk += "\xE6\xBC\xA2";  // U+6F22
  Drawing d =
      open(dxf({"0",  "SECTION", "2",  "TABLES",  "0",  "TABLE",  "2",  "LTYPE",   "0",  "LTYPE",
                "2",  cjk,       "70", "0",       "3",  "",       "72", "65",      "73", "0",
                "40", "0",       "0",  "ENDTAB",  "0",  "TABLE",  "2",  "LAYER",   "0",  "LAYER",
                "2",  cjk,       "70", "0",       "62", "1",      "6",  cjk,       "0",  "ENDTAB",
                "0",  "ENDSEC",  "0",  "SECTION", "2",  "BLOCKS", "0",  "BLOCK",   "8",  "0",
                "2",  cjk,       "70", "0",       "10", "0",      "20", "0",       "30", "0",
                "0",  "ENDBLK",  "8",  "0",       "0",  "ENDSEC", "0",  "SECTION", "2",  "ENTITIES",
                "0",  "TEXT",    "8",  cjk,       "10", "0",      "20", "0",       "40", "1",
                "1",  cjk,       "0",  "ENDSEC",  "0",  "EOF"}));
  std::wstring wide(200, L'\u6F22');
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::string error;
    std::filesystem::path saved = tempDir() / "cjk.dxf";
    ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
    Drawing back;
    ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
    EXPECT_TRUE(back.layers().find(wide));
    EXPECT_TRUE(back.linetypes().find(wide));
    EXPECT_TRUE(back.blocks().find(wide));
    only<standin::Text>(back.modelSpace(),
                        [&](const standin::Text& e) { EXPECT_EQ(back.modelSpace().text(e), cjk); });
    d = std::move(back);
  }
}

// References of the layouts' blocks, before and after another block's: the
// second save is the first, byte for byte, and keeps every reference.
TEST_F(DxfFileTest, LayoutBlockReferencesSurviveTwoSaves) {
  Drawing d =
      open(dxf({"0",  "SECTION", "2",  "ENTITIES", "0", "INSERT", "8", "0",  "2", "*Paper_Space",
                "10", "0",       "20", "0",        "0", "INSERT", "8", "0",  "2", "B",
                "10", "1",       "20", "0",        "0", "INSERT", "8", "0",  "2", "*Model_Space",
                "10", "2",       "20", "0",        "0", "ENDSEC", "0", "EOF"}));
  std::string saved[2];
  for (std::string& text : saved) {
    std::string error;
    std::filesystem::path path = tempDir() / "layouts.dxf";
    ASSERT_TRUE(standin::saveDrawing(d, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Drawing back;
    ASSERT_TRUE(standin::openDrawing(path, back, error)) << error;
    EXPECT_EQ(back.modelSpace().count(EntityKind::Insert), 3u);
    d = std::move(back);
  }
  EXPECT_EQ(saved[1], saved[0]);
}

// Odd LWPOLYLINEs: a bulge before any vertex, no count, a count far larger
// than the file, a negative one.
TEST_F(DxfFileTest, MalformedLightweightPolylines) {
  const std::vector<std::string> bodies[] = {
      {"90", "2", "42", "0.5", "10", "0", "20", "0", "10", "1", "20", "1"},
      {"10", "0", "20", "0", "42", "0.5", "10", "1", "20", "1"},
      {"90", "999999999", "10", "0", "20", "0", "42", "1", "10", "1", "20", "0"},
      {"90", "-4", "42", "1", "10", "0", "20", "0"},
  };
  const std::uint32_t vertices[] = {2, 0, 2, 0};
  for (int i = 0; i < 4; ++i) {
    std::vector<std::string> lines = {"0", "SECTION", "2", "ENTITIES",
                                      // one before, whose vertex count must not carry over
                                      "0", "LWPOLYLINE", "8", "0", "90", "5", "10", "0", "20", "0",
                                      "0", "LWPOLYLINE", "8", "0"};
    lines.insert(lines.end(), bodies[i].begin(), bodies[i].end());
    lines.insert(lines.end(), {"0", "ENDSEC", "0", "EOF"});
    Drawing d = open(dxf(lines));
    ASSERT_EQ(d.modelSpace().count(EntityKind::Polyline), 2u) << i;
    std::vector<std::uint32_t> counts;
    d.modelSpace().visit([&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Polyline>)
        counts.push_back(e.vertexCount);
    });
    EXPECT_EQ(counts[1], vertices[i]) << i;
  }
}

// An LWPOLYLINE whose flags hold bits a POLYLINE reads as a mesh (16, 64)
// keeps them as the file said, and its save is still a polyline.
TEST_F(DxfFileTest, LightweightFlagsOfMeshesSaveAsAPolyline) {
  Drawing d = open(dxf({"0",  "SECTION", "2",  "ENTITIES", "0",  "LWPOLYLINE", "8",  "0",
                        "90", "2",       "70", "89",       "10", "0",          "20", "0",
                        "10", "5",       "20", "5",        "0",  "ENDSEC",     "0",  "EOF"}));
  std::vector<standin::Polyline> opened = entitiesOf<standin::Polyline>(d.modelSpace());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].flags, 89);
  std::string error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  std::vector<standin::Polyline> reopened = entitiesOf<standin::Polyline>(back.modelSpace());
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0].flags, 1);  // closed, as it was
  EXPECT_EQ(reopened[0].vertexCount, 2u);
  // Nor do its vertices say 3D (8) when the polyline written does not: the
  // reopened drawing saves the same.
  std::filesystem::path again = tempDir() / "again.dxf";
  ASSERT_TRUE(standin::saveDrawing(back, again, error)) << error;
  EXPECT_EQ(contentsOf(saved), contentsOf(again));
}

TEST_F(DxfFileTest, BadFilesAreRefusedAndTheDrawingStays) {
  const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x01\x02";
  const std::string cases[] = {binary, "hello\nworld\n", "", "0\n", "  0\nSECTION\n  x\nHEADER\n"};
  for (const std::string& bytes : cases) {
    Drawing d;
    d.layers().intern(L"KEEP");
    std::string error;
    EXPECT_FALSE(standin::openDrawing(writeFile("bad.dxf", bytes), d, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(d.layers().find(L"KEEP"));
  }
  Drawing d;
  std::string error;
  EXPECT_FALSE(standin::openDrawing(tempDir() / "missing.dxf", d, error));
  EXPECT_NE(error.find("missing.dxf"), std::string::npos);
}

TEST_F(DxfFileTest, OpeningKeepsTheObserver) {
  Drawing d;
  int calls = 0;
  d.observer = [&](const resbuf*, int) { ++calls; };
  open(dxf(fixture()));
  std::string error;
  ASSERT_TRUE(standin::openDrawing(writeFile("f.dxf", dxf(fixture())), d, error));
  ASSERT_TRUE(d.observer);
  d.observer(nullptr, 0);
  EXPECT_EQ(calls, 1);
}

// Saved and opened again, every coordinate comes back as it was; angles,
// which the file holds in degrees, to the last few bits.
TEST_F(DxfFileTest, SavedDrawingsReadBackExactly) {
  Drawing d = open(dxf(fixture()));
  const double awkward[] = {0.1, 1.0 / 3, 1e-300, 6.02214076e23, -0.0, 123456789.123456789};
  for (double v : awkward) {
    standin::Line line;
    line.start = {v, -v, v * 7};
    line.end = {v / 3, v * 1e10, 0.5};
    d.modelSpace().add(line);
  }
  std::string error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;

  ASSERT_EQ(back.modelSpace().size(), d.modelSpace().size());
  for (int k = 0; k < standin::kEntityKinds; ++k) {
    // The one-line MTEXT comes back as a TEXT.
    std::size_t want = d.modelSpace().count(EntityKind(k));
    if (EntityKind(k) == EntityKind::Text) want += d.modelSpace().count(EntityKind::MText);
    if (EntityKind(k) == EntityKind::MText) want = 0;
    EXPECT_EQ(back.modelSpace().count(EntityKind(k)), want) << k;
  }
  ASSERT_EQ(back.layers().size(), d.layers().size());
  for (std::size_t i = 0; i < d.layers().size(); ++i) {
    EXPECT_EQ(back.layers()[i].name, d.layers()[i].name);
    EXPECT_EQ(back.layers()[i].colour, d.layers()[i].colour);
    EXPECT_EQ(back.layers()[i].linetype, d.layers()[i].linetype);
  }
  EXPECT_EQ(back.linetypes()[*back.linetypes().find(L"DASHED")].pattern,
            (std::vector<double>{0.5, -0.25}));
  EXPECT_EQ(back.blocks()[*back.blocks().find(L"Door")].entities.size(), 3u);

  std::vector<standin::Line> before, after;
  auto lines = [](const standin::EntityList& list, std::vector<standin::Line>& out) {
    list.visit([&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Line>) out.push_back(e);
    });
  };
  lines(d.modelSpace(), before);
  lines(back.modelSpace(), after);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const double* a = &before[i].start.x;
    const double* b = &after[i].start.x;
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(std::signbit(a[c]), std::signbit(b[c]));
      EXPECT_EQ(a[c], b[c]) << i << " " << c;
    }
    EXPECT_EQ(after[i].properties.linetype, before[i].properties.linetype);
    EXPECT_EQ(after[i].properties.colour, before[i].properties.colour);
  }
  only<standin::Arc>(back.modelSpace(), [](const standin::Arc& e) {
    EXPECT_NEAR(e.startAngle, M_PI / 2, 1e-14);
    EXPECT_NEAR(e.endAngle, M_PI, 1e-14);
  });
}

// Under a decimal-comma locale, in C and in C++, files are written and read
// with decimal points.
TEST_F(DxfFileTest, NumbersIgnoreTheLocale) {
  std::string previous = std::setlocale(LC_ALL, nullptr);
  std::locale previousGlobal;
  try {
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "no decimal-comma locale installed";
  }
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  Drawing d;
  d.modelSpace().add(standin::Line{{}, {0.5, 1234.25, 0}, {-7.125, 1e6, 2.5}});
  std::filesystem::path path = tempDir() / "comma.dxf";
  std::string error;
  bool saved = standin::saveDrawing(d, path, error);
  Drawing back;
  bool opened = saved && standin::openDrawing(path, back, error);
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_TRUE(saved && opened) << error;
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\n1234.25\n"), std::string::npos);
  only<standin::Line>(back.modelSpace(), [](const standin::Line& e) {
    EXPECT_EQ(e.start.x, 0.5);
    EXPECT_EQ(e.start.y, 1234.25);
    EXPECT_EQ(e.end.x, -7.125);
    EXPECT_EQ(e.end.y, 1e6);
  });
}

TEST_F(DxfFileTest, SavingWhereNoFileCanBeMadeFails) {
  Drawing d;
  std::string error;
  EXPECT_FALSE(standin::saveDrawing(d, tempDir() / "no" / "such" / "folder.dxf", error));
  EXPECT_FALSE(error.empty());
}

// A number that is not finite would be written as no reader takes it back:
// the save is refused, names the entity, and leaves the file as it was.
TEST_F(DxfFileTest, SavingRefusesNumbersThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    void (*spoil)(Drawing&, double);
    double value;
    const char* named;
  };
  const Case cases[] = {
      {"a line's end",
       [](Drawing& d, double v) {
         standin::Line e;
         e.end = {v, 0, 0};
         d.modelSpace().add(e);
       },
       inf, "handle 101 holds"},
      {"a circle's radius",
       [](Drawing& d, double v) {
         standin::Circle e;
         e.radius = v;
         d.modelSpace().add(e);
       },
       nan, "handle 101 holds"},
      {"an entity of a block",
       [](Drawing& d, double v) {
         standin::Block& b = d.blocks()[d.blocks().intern(L"B")];
         b.defined = true;
         standin::PointEntity e;
         e.location = {0, v, 0};
         b.entities.add(e);
       },
       -inf, "in block B holds"},
  };
  for (const Case& c : cases) {
    Drawing d;
    standin::Line fine;
    fine.end = {1, 1, 0};
    d.modelSpace().add(fine);
    d.extras.handleOf({0, 0, 0});  // 100: the second entity gets 101
    c.spoil(d, c.value);
    std::filesystem::path path = writeFile("kept.dxf", "what was there");
    std::string error;
    EXPECT_FALSE(standin::saveDrawing(d, path, error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "what was there") << c.what;
  }
}

}  // namespace
