// MTEXT, attributes, reference grids, dimensions, lineweights and linetype
// scales: what opening keeps, and what a release-12 save makes of them.
#include <cmath>
#include <string>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "extents.h"
#include "mtext_text.h"
#include "opened_drawing.h"
#include "render.h"
#include "test_host.h"
#include "text_box.h"

namespace {

using standin::Drawing;
using standin::EntityKind;

std::string dxf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Group code and value pairs, one pair a line here.
const std::vector<std::string> kFile = {
    "0", "SECTION", "2", "HEADER", "9", "$LTSCALE", "40", "2.5", "0", "ENDSEC",  //
    "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER",                   //
    "0", "LAYER", "2", "Heavy", "70", "0", "62", "1", "6", "CONTINUOUS", "370", "50", "0", "ENDTAB",
    "0", "ENDSEC",                  //
    "0", "SECTION", "2", "BLOCKS",  //
    "0", "BLOCK", "8", "0", "2", "Tag", "70", "2", "10", "0", "20", "0", "30", "0", "0", "CIRCLE",
    "8", "0", "10", "0", "20", "0", "30", "0", "40", "1",  //
    "0", "ENDBLK", "8", "0",                               //
    "0", "BLOCK", "8", "0", "2", "*D1", "70", "1", "10", "0", "20", "0", "30", "0", "0", "LINE",
    "8", "0", "10", "0", "20", "0", "30", "0", "11", "10", "21", "0", "31", "0", "0", "ENDBLK", "8",
    "0", "0", "ENDSEC",               //
    "0", "SECTION", "2", "ENTITIES",  //
    // Its value in two pieces, its direction straight up, and an embedded
    // object whose groups must not count.
    "0", "MTEXT", "8", "0", "10", "1", "20", "2", "30", "0", "40", "0.5", "41", "10", "71", "5",
    "72", "1", "3", "first chunk ", "1", "end\\Pnext", "11", "0", "21", "1", "31", "0", "44", "1.5",
    "101", "Embedded Object", "10", "99", "20", "99", "40", "99",                     //
    "0", "INSERT", "8", "0", "66", "1", "2", "Tag", "10", "5", "20", "5", "30", "0",  //
    "0", "ATTRIB", "8", "0", "10", "6", "20", "5", "30", "0", "40", "0.3", "1", "A-101", "2",
    "ROOM", "70", "0",  //
    "0", "ATTRIB", "8", "0", "10", "6", "20", "4", "30", "0", "40", "0.3", "1", "secret", "2",
    "NOTE", "70", "1", "72", "1", "11", "7", "21", "4", "31", "0", "74", "2",  //
    "0", "SEQEND", "8", "0",                                                   //
    "0", "INSERT", "8", "0", "2", "Tag", "10", "0", "20", "0", "30", "0", "70", "3", "71", "2",
    "44", "4", "45", "5",  //
    "0", "DIMENSION", "8", "0", "2", "*D1", "10", "10", "20", "0", "30", "0", "11", "5", "21", "1",
    "31", "0", "70", "33", "1", "<>", "3", "STANDARD", "13", "0", "23", "0", "33", "0", "14", "10",
    "24", "0", "34", "0",  //
    "0", "LINE", "8", "Heavy", "48", "0.5", "370", "-2", "10", "0", "20", "0", "30", "0", "11", "1",
    "21", "0", "31", "0",  //
    "0", "LINE", "8", "0", "370", "30", "10", "0", "20", "0", "30", "0", "11", "1", "21", "0", "31",
    "0",  //
    "0", "ENDSEC", "0", "EOF"};

class AnnotationFileTest : public OpenedDrawingTest {};

TEST_F(AnnotationFileTest, OpeningKeepsThem) {
  Drawing d = open(dxf(kFile));
  const standin::EntityList& m = d.modelSpace();
  EXPECT_EQ(d.linetypeScale, 2.5);

  std::vector<standin::MText> mtexts = entitiesOf<standin::MText>(m);
  ASSERT_EQ(mtexts.size(), 1u);
  const standin::MText& t = mtexts[0];
  EXPECT_EQ(m.text(t), "first chunk end\\Pnext");
  EXPECT_EQ(t.insertion.x, 1.0);
  EXPECT_EQ(t.insertion.y, 2.0);
  EXPECT_EQ(t.height, 0.5);
  EXPECT_EQ(t.referenceWidth, 10.0);
  EXPECT_EQ(t.attachment, 5);
  EXPECT_DOUBLE_EQ(t.rotation, M_PI / 2);
  EXPECT_EQ(t.lineSpacing, 1.5);

  std::vector<standin::Attribute> attributes = entitiesOf<standin::Attribute>(m);
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(m.tag(attributes[0]), "ROOM");
  EXPECT_EQ(m.text(attributes[0].text), "A-101");
  EXPECT_EQ(attributes[0].flags, 0);
  EXPECT_EQ(attributes[0].text.insertion.x, 6.0);
  EXPECT_EQ(attributes[0].text.height, 0.3);
  EXPECT_EQ(m.tag(attributes[1]), "NOTE");
  EXPECT_EQ(attributes[1].flags, 1);
  EXPECT_EQ(attributes[1].text.horizontal, 1);
  EXPECT_EQ(attributes[1].text.vertical, 2);
  EXPECT_EQ(attributes[1].text.alignment.x, 7.0);

  std::vector<standin::Insert> inserts = entitiesOf<standin::Insert>(m);
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[0].columns, 1);
  EXPECT_EQ(inserts[1].columns, 3);
  EXPECT_EQ(inserts[1].rows, 2);
  EXPECT_EQ(inserts[1].columnSpacing, 4.0);
  EXPECT_EQ(inserts[1].rowSpacing, 5.0);

  std::vector<standin::Dimension> dimensions = entitiesOf<standin::Dimension>(m);
  ASSERT_EQ(dimensions.size(), 1u);
  const standin::Block& block = d.blocks()[dimensions[0].block];
  EXPECT_EQ(block.name, L"*D1");
  EXPECT_EQ(block.entities.size(), 1u);
  std::string_view groups = m.groups(dimensions[0]);
  EXPECT_NE(groups.find("10\n10\n"), std::string_view::npos);
  EXPECT_NE(groups.find("70\n33\n"), std::string_view::npos);
  EXPECT_NE(groups.find("1\n<>\n"), std::string_view::npos);
  EXPECT_NE(groups.find("14\n10\n"), std::string_view::npos);
  EXPECT_EQ(groups.find("3\nSTANDARD"), std::string_view::npos);  // no style table is kept

  EXPECT_EQ(d.layers()[*d.layers().find(L"Heavy")].lineweight, 50);
  EXPECT_EQ(d.layers()[0].lineweight, standin::kLineweightDefault);
  std::vector<standin::Line> lines = entitiesOf<standin::Line>(m);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].properties.lineweight, standin::kLineweightByBlock);
  EXPECT_EQ(d.entityScale(lines[0].properties.linetypeScale), 0.5);
  EXPECT_EQ(lines[1].properties.lineweight, 30);
  EXPECT_EQ(lines[1].properties.linetypeScale, 0);
}

// Attributes, grids and dimensions come back as they were; each MTEXT
// paragraph as a TEXT line where it showed; what release 12 cannot hold
// is counted.
TEST_F(AnnotationFileTest, SavedAndOpenedAgain) {
  Drawing d = open(dxf(kFile));
  std::string error, losses;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error, &losses)) << error;
  EXPECT_EQ(losses,
            "1 MTEXT saved as 2 TEXT lines; 3 lineweights (group 370) not saved; 1 "
            "entity linetype scales (group 48) not saved");
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  const standin::EntityList& m = back.modelSpace();
  EXPECT_EQ(back.linetypeScale, 2.5);

  EXPECT_EQ(m.count(EntityKind::MText), 0u);
  std::vector<standin::Text> texts = entitiesOf<standin::Text>(m);
  ASSERT_EQ(texts.size(), 2u);
  // Middle centre, turned a quarter: lines 5/3 of the height times 1.5
  // apart, centred on the insertion point across the lines.
  const double expected[2][2] = {{0.625, 2}, {1.875, 2}};
  const char* values[2] = {"first chunk end", "next"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m.text(texts[i]), values[i]);
    EXPECT_NEAR(texts[i].alignment.x, expected[i][0], 1e-12) << i;
    EXPECT_NEAR(texts[i].alignment.y, expected[i][1], 1e-12) << i;
    EXPECT_EQ(texts[i].horizontal, 1);
    EXPECT_DOUBLE_EQ(texts[i].rotation, M_PI / 2);
    EXPECT_EQ(texts[i].height, 0.5);
  }

  std::vector<standin::Attribute> attributes = entitiesOf<standin::Attribute>(m);
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(m.tag(attributes[0]), "ROOM");
  EXPECT_EQ(m.text(attributes[0].text), "A-101");
  EXPECT_EQ(m.tag(attributes[1]), "NOTE");
  EXPECT_EQ(attributes[1].flags, 1);
  EXPECT_EQ(attributes[1].text.vertical, 2);
  EXPECT_EQ(attributes[1].text.alignment.x, 7.0);

  std::vector<standin::Insert> inserts = entitiesOf<standin::Insert>(m);
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[1].columns, 3);
  EXPECT_EQ(inserts[1].rows, 2);
  EXPECT_EQ(inserts[1].columnSpacing, 4.0);
  EXPECT_EQ(inserts[1].rowSpacing, 5.0);

  std::vector<standin::Dimension> dimensions = entitiesOf<standin::Dimension>(m);
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(back.blocks()[dimensions[0].block].name, L"*D1");
  EXPECT_EQ(m.groups(dimensions[0]),
            d.modelSpace().groups(entitiesOf<standin::Dimension>(d.modelSpace())[0]));
}

// A wrapped MTEXT is saved line by line, as the picture wraps it.
TEST_F(AnnotationFileTest, AWrappedMTextIsSavedLineByLine) {
  Drawing d = open(dxf(
      {"0",  "SECTION", "2", "ENTITIES", "0", "MTEXT", "8",  "0",  "10", "10", "20",
       "90", "30",      "0", "40",       "5", "41",    "40", "71", "1",  "1",  "HHH HHH HHH HHH",
       "0",  "ENDSEC",  "0", "EOF"}));
  std::string error, losses;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error, &losses)) << error;
  EXPECT_EQ(losses, "1 MTEXT saved as 2 TEXT lines");
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  std::vector<standin::Text> texts = entitiesOf<standin::Text>(back.modelSpace());
  ASSERT_EQ(texts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back.modelSpace().text(texts[i]), "HHH HHH");
    EXPECT_EQ(texts[i].horizontal, 0);
    EXPECT_NEAR(texts[i].insertion.x, 10, 1e-12);
    EXPECT_NEAR(texts[i].insertion.y, 85 - i * 25.0 / 3, 1e-12);  // a capital down, 5/3 apart
  }
}

// EXTMIN and EXTMAX count an MTEXT by the boxes of its wrapped lines, a
// capital's height down from its insertion point and 5/3 heights apart,
// from its left or up to its right as its attachment says.
TEST_F(AnnotationFileTest, MTextExtentsFollowItsLines) {
  standin::Text line;
  line.height = 5;
  standin::TextBox box;
  ASSERT_TRUE(standin::measureText(line, "HHH HHH", standin::TextStyle{}, box));
  struct Case {
    const char* attachment;
    double left;  // of the lines
  };
  const Case cases[] = {{"1", 10}, {"3", 10 - box.right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attachment);
    Drawing d = open(dxf({"0",  "SECTION",
                          "2",  "ENTITIES",
                          "0",  "MTEXT",
                          "8",  "0",
                          "10", "10",
                          "20", "90",
                          "30", "0",
                          "40", "5",
                          "41", "40",
                          "71", c.attachment,
                          "1",  "HHH HHH HHH HHH",
                          "0",  "ENDSEC",
                          "0",  "EOF"}));
    standin::Point3 low, high;
    ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
    EXPECT_NEAR(low.x, c.left + box.left, 1e-9);
    EXPECT_NEAR(high.x, c.left + box.right, 1e-9);
    EXPECT_NEAR(low.y, 85 - 25.0 / 3 + box.bottom, 1e-9);
    EXPECT_NEAR(high.y, 85 + box.top, 1e-9);
  }
}

// Formatted lines are saved where the picture draws them: a line twice as
// tall moves its baseline and the next one down, as does a stacked
// fraction on the next line, and a right-aligned
// paragraph starts near the right of the reference width.
TEST_F(AnnotationFileTest, FormattedMTextLinesAreSavedWhereDrawn) {
  Drawing d = open(dxf({"0",  "SECTION",
                        "2",  "ENTITIES",
                        "0",  "MTEXT",
                        "8",  "0",
                        "10", "10",
                        "20", "90",
                        "30", "0",
                        "40", "5",
                        "41", "40",
                        "71", "1",
                        "1",  "{\\H2x;HHH}\\P\\pxqr;{\\C1;HHH} \\S1/2;",
                        "0",  "ENDSEC",
                        "0",  "EOF"}));
  std::string error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  std::vector<standin::Text> texts = entitiesOf<standin::Text>(back.modelSpace());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(back.modelSpace().text(texts[0]), "HHH");
  EXPECT_EQ(back.modelSpace().text(texts[1]), "HHH 1/2");
  EXPECT_NEAR(texts[0].insertion.y, 80, 1e-9);                             // ten high
  EXPECT_NEAR(texts[1].insertion.y, 80 - (10 * 2.0 / 3 + 5 * 1.3), 1e-9);  // the fraction 1.3 high
  EXPECT_NEAR(texts[0].insertion.x, 10, 1e-9);
  EXPECT_GT(texts[1].insertion.x, 25);
  EXPECT_LT(texts[1].insertion.x, 40);
}

// An attribute with no INSERT before it, in a file from a careless
// writer, is saved as the text it shows.
TEST_F(AnnotationFileTest, AStrayAttributeIsSavedAsText) {
  Drawing d = open(dxf({"0", "SECTION", "2",  "ENTITIES", "0", "ATTRIB", "8",   "0",  "10",
                        "1", "20",      "2",  "30",       "0", "40",     "0.3", "1",  "loose",
                        "2", "TAG",     "70", "0",        "0", "ENDSEC", "0",   "EOF"}));
  ASSERT_EQ(d.modelSpace().count(EntityKind::Attribute), 1u);
  std::string error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  std::vector<standin::Text> texts = entitiesOf<standin::Text>(back.modelSpace());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(back.modelSpace().text(texts[0]), "loose");
}

// An MTEXT turns by its direction (group 11) when it has one, else by its
// angle in degrees (group 50).
TEST_F(AnnotationFileTest, MTextRotation) {
  struct Case {
    std::vector<std::string> groups;
    double rotation;
  };
  const Case cases[] = {
      {{"50", "90"}, M_PI / 2},
      {{"11", "-1", "21", "0", "31", "0"}, M_PI},
      {{"50", "90", "11", "1", "21", "1", "31", "0"}, M_PI / 4},
      {{}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"0",  "SECTION", "2",  "ENTITIES", "0",  "MTEXT",
                                      "8",  "0",       "10", "0",        "20", "0",
                                      "30", "0",       "40", "1",        "1",  "text"};
    lines.insert(lines.end(), c.groups.begin(), c.groups.end());
    lines.insert(lines.end(), {"0", "ENDSEC", "0", "EOF"});
    Drawing d = open(dxf(lines));
    std::vector<standin::MText> mtexts = entitiesOf<standin::MText>(d.modelSpace());
    ASSERT_EQ(mtexts.size(), 1u);
    EXPECT_NEAR(mtexts[0].rotation, c.rotation, 1e-12) << c.groups.size();
  }
}

// A dimension that names no block (as one sample's does) is kept and saved
// without one, and draws nothing; no nameless block is made.
TEST_F(AnnotationFileTest, ADimensionWithoutABlock) {
  Drawing d =
      open(dxf({"0",  "SECTION", "2",  "ENTITIES", "0",  "DIMENSION", "8", "0",      "10", "1",
                "20", "2",       "30", "0",        "70", "32",        "0", "ENDSEC", "0",  "EOF"}));
  std::vector<standin::Dimension> dimensions = entitiesOf<standin::Dimension>(d.modelSpace());
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0].block, standin::kNoBlock);
  EXPECT_EQ(d.blocks().size(), 0u);
  std::string error;
  EXPECT_TRUE(standin::renderPng(d, tempDir() / "d.png", error, 100)) << error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  dimensions = entitiesOf<standin::Dimension>(back.modelSpace());
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0].block, standin::kNoBlock);
  EXPECT_EQ(back.blocks().size(), 0u);
  EXPECT_EQ(back.modelSpace().groups(dimensions[0]), "10\n1\n20\n2\n30\n0\n70\n32\n");
}

TEST(MTextParagraphs, CodesDroppedAndEscapesDecoded) {
  struct Case {
    const char* value;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"", {""}},
      {"a\\Pb\\Pc", {"a", "b", "c"}},
      {"line^Jnext", {"line", "next"}},
      {"{\\fArial|b1|i0;Bold} text", {"Bold text"}},
      {"\\H2.5x;Big\\~end", {"Big\u00a0end"}},
      {"\\A1;\\C3;\\c255;\\Q15;\\T1.1;\\W0.8;\\pxqc;x", {"x"}},
      {"\\Lunder\\l\\Oover\\o\\Kstrike\\k", {"underoverstrike"}},
      {"\\S1/2; \\S3#4; \\S+0.1^ -0.2;", {"1/2 3/4 +0.1/-0.2"}},
      {"a\\\\b\\{c\\}", {"a\\b{c}"}},
      {"\\U+00B0 %%d %%c %%p %%x", {"\u00b0 \u00b0 \u2300 \u00b1 %%x"}},
      {"\\Zodd end\\", {"\\Zodd end\\"}},  // not codes: kept as they are
      {"\\H2.5x", {""}},                   // a code cut short by the end
  };
  for (const Case& c : cases) EXPECT_EQ(standin::mtextParagraphs(c.value), c.paragraphs) << c.value;
}

}  // namespace
