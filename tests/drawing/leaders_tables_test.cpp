// LEADER, ACAD_TABLE, ATTDEF, 3DFACE, IMAGE and WIPEOUT: read from the small
// files of tests/drawing/kinds, pictured, saved for release 12 (what it
// holds) and bounded when a file names too many vertices.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "drawn_picture.h"
#include "extents.h"
#include "leader_table_shapes.h"
#include "picture.h"

namespace {

using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kMagenta;
using picture_test::kRed;
using picture_test::Picture;
using standin::Drawing;

std::string fixture(const char* name) {
  std::ifstream in(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" / "kinds" /
                   name);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class LeadersTablesTest : public DrawnPictureTest {};

TEST_F(LeadersTablesTest, LeadersKeepTheirPathArrowAndStyle) {
  Drawing d = open(fixture("leader.dxf"));
  EXPECT_TRUE(d.notKept.empty());
  const standin::EntityList& list = d.modelSpace();
  std::vector<standin::Leader> l = entitiesOf<standin::Leader>(list);
  ASSERT_EQ(l.size(), 3u);
  std::vector<standin::Point3> path = standin::leaderPath(list, l[0]);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[2].x, 70.0);
  EXPECT_EQ(path[2].y, 90.0);
  EXPECT_EQ(l[0].arrowSize, 10.0);  // DIMASZ 2.5 times DIMSCALE 4 of style BIG
  EXPECT_EQ(list.style(l[0]), "BIG");
  EXPECT_TRUE(l[0].arrowhead);
  EXPECT_FALSE(l[1].arrowhead);
  EXPECT_EQ(l[1].arrowSize, standin::kDefaultArrowSize);  // STANDARD is not in the file
  EXPECT_TRUE(l[2].spline);
  EXPECT_EQ(list.style(l[2]), "STANDARD");
}

TEST_F(LeadersTablesTest, TablesTakeTheirOwnBlockAndPointNotTheCells) {
  Drawing d = open(fixture("table.dxf"));
  std::vector<standin::TableEntity> t = entitiesOf<standin::TableEntity>(d.modelSpace());
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(d.blocks()[t[0].block].name, L"*T1");
  EXPECT_EQ(t[0].insertion.x, 20.0);
  EXPECT_EQ(t[0].insertion.y, 80.0);
  EXPECT_EQ(t[0].rotation, 0.0);
  EXPECT_EQ(d.blocks()[t[1].block].name, L"*T2");
  EXPECT_NEAR(t[1].rotation, 1.5707963267948966, 1e-12);
}

TEST_F(LeadersTablesTest, AttributeDefinitionsKeepTagPromptAndValue) {
  Drawing d = open(fixture("attdef.dxf"));
  const standin::EntityList& list = d.modelSpace();
  std::vector<standin::AttributeDefinition> a = entitiesOf<standin::AttributeDefinition>(list);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(list.tag(a[0].attribute), "TAG1");
  EXPECT_EQ(list.text(a[0].attribute.text), "VALUE");
  EXPECT_EQ(list.prompt(a[0]), "Say");
  EXPECT_EQ(a[0].attribute.flags, 8);
  EXPECT_EQ(a[0].attribute.text.height, 10.0);
  EXPECT_EQ(a[1].attribute.flags, 1);
  const standin::EntityList& block = d.blocks()[*d.blocks().find(L"B")].entities;
  ASSERT_EQ(entitiesOf<standin::AttributeDefinition>(block).size(), 1u);
}

TEST_F(LeadersTablesTest, FacesAndFramesKeepTheirCornersAndFlags) {
  Drawing faces = open(fixture("face.dxf"));
  std::vector<standin::Face> f = entitiesOf<standin::Face>(faces.modelSpace());
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[1].flags, 10);
  EXPECT_EQ(f[2].corners[2].z, 9.0);
  EXPECT_EQ(f[2].corners[3].y, 30.0);  // three corners: the third again
  Drawing frames = open(fixture("frames.dxf"));
  const standin::EntityList& list = frames.modelSpace();
  std::vector<standin::ImageFrame> i = entitiesOf<standin::ImageFrame>(list);
  ASSERT_EQ(i.size(), 3u);
  EXPECT_TRUE(i[0].wipeout);
  EXPECT_FALSE(i[1].wipeout);
  // World outlines: the wipeout's polygon, the unclipped frame, the clip.
  struct Case {
    std::size_t frame;
    std::vector<std::vector<double>> corners;
  };
  const Case cases[] = {
      {0, {{30, 60}, {70, 60}, {70, 40}, {30, 40}, {30, 60}}},  // pixel rows run down
      {1, {{10, 60}, {40, 60}, {40, 80}, {10, 80}}},
      {2, {{60, 90}, {70, 90}, {70, 70}, {60, 70}}},
  };
  for (const Case& c : cases) {
    std::vector<standin::Point3> outline = standin::frameOutline(list, i[c.frame]);
    ASSERT_EQ(outline.size(), c.corners.size()) << c.frame;
    for (std::size_t k = 0; k < outline.size(); ++k) {
      EXPECT_NEAR(outline[k].x, c.corners[k][0], 1e-9) << c.frame << " corner " << k;
      EXPECT_NEAR(outline[k].y, c.corners[k][1], 1e-9) << c.frame << " corner " << k;
    }
  }
}

TEST_F(LeadersTablesTest, PicturesShowThem) {
  struct Probe {
    const char* file;
    const char* what;
    double x, y;
    const standin::Rgb* colour;  // null: blank
  };
  const Probe probes[] = {
      {"leader.dxf", "arrowhead sized by its style", 28, 81.2, &kRed},
      {"leader.dxf", "leader's last segment", 65, 85, &kRed},
      {"leader.dxf", "no arrowhead when 71 is 0", 22, 41.2, nullptr},
      {"leader.dxf", "spline path through its vertices", 50, 25, &kBlue},
      {"leader.dxf", "spline path bent above its chord", 35, 20.3, &kBlue},
      {"leader.dxf", "spline path not along its chord", 35, 17.5, nullptr},
      {"table.dxf", "table's block at its point", 35, 80, &kRed},
      {"table.dxf", "table's block down its side", 20, 70, &kRed},
      {"table.dxf", "turned table", 70, 30, &kBlue},
      {"table.dxf", "turned table's block unturned", 80, 20, nullptr},
      {"face.dxf", "face edge 1", 25, 60, &kRed},
      {"face.dxf", "face edge 4", 10, 75, &kRed},
      {"face.dxf", "visible edge 1", 75, 60, &kGreen},
      {"face.dxf", "visible edge 3", 75, 90, &kGreen},
      {"face.dxf", "invisible edge 2", 90, 75, nullptr},
      {"face.dxf", "invisible edge 4", 60, 75, nullptr},
      {"face.dxf", "face off the plane, projected", 35, 10, &kBlue},
      {"frames.dxf", "image frame's bottom", 25, 60, &kBlue},
      {"frames.dxf", "image frame's top", 25, 80, &kBlue},
      {"frames.dxf", "inside the image frame", 25, 70, nullptr},
      {"frames.dxf", "clip's left side", 60, 80, &kGreen},
      {"frames.dxf", "clip's top", 65, 90, &kGreen},
      {"frames.dxf", "the frame beyond the clip", 90, 75, nullptr},
      {"frames.dxf", "wipeout's frame", 50, 40, &kMagenta},
      {"frames.dxf", "line masked by the wipeout", 50, 50, nullptr},
      {"frames.dxf", "the line beside the wipeout", 20, 50, &kRed},
      {"frames.dxf", "line drawn after the wipeout", 50, 45, &kBlue},
  };
  std::string shown = probes[0].file;
  Picture p = picture(open(fixture(probes[0].file)));
  for (const Probe& probe : probes) {
    if (shown != probe.file) {
      p = picture(open(fixture(probe.file)));
      shown = probe.file;
    }
    if (probe.colour == nullptr)
      EXPECT_TRUE(p.blank(probe.x, probe.y)) << probe.file << ": " << probe.what;
    else
      EXPECT_TRUE(p.shows(probe.x, probe.y, *probe.colour)) << probe.file << ": " << probe.what;
  }
}

// The tag of a definition in model space shows; an invisible one and one in
// a block do not.
TEST_F(LeadersTablesTest, PicturesShowOnlyVisibleDefinitionsOutsideBlocks) {
  Picture p = picture(open(fixture("attdef.dxf")));
  EXPECT_GT(p.count(20, 70, 50, 80, kRed), 20);
  EXPECT_EQ(p.count(20, 40, 50, 50, kGreen), 0);
  EXPECT_EQ(p.count(60, 20, 90, 30, kRed), 0);
  EXPECT_TRUE(p.shows(75, 20, kBlue));  // the block's line
}

TEST_F(LeadersTablesTest, SavedAsReleaseTwelveHoldsThem) {
  struct Case {
    const char* file;
    const char* losses;
  };
  const Case cases[] = {
      {"leader.dxf", "3 LEADER not saved"},
      {"table.dxf", "2 ACAD_TABLE saved as INSERT of its block, its cells not saved"},
      {"attdef.dxf", ""},
      {"face.dxf", ""},
      {"frames.dxf", "2 IMAGE not saved; 1 WIPEOUT not saved"},
  };
  for (const Case& c : cases) {
    Drawing d = open(fixture(c.file));
    std::filesystem::path saved = tempDir() / "saved.dxf";
    std::string error, losses;
    ASSERT_TRUE(standin::saveDrawing(d, saved, error, &losses)) << error;
    EXPECT_EQ(losses, c.losses) << c.file;
    Drawing back;
    ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
    const standin::EntityList& list = back.modelSpace();
    if (std::string(c.file) == "table.dxf") {
      std::vector<standin::Insert> inserts = entitiesOf<standin::Insert>(list);
      ASSERT_EQ(inserts.size(), 2u);
      EXPECT_EQ(back.blocks()[inserts[1].block].name, L"*T2");
      EXPECT_NEAR(inserts[1].rotation, 1.5707963267948966, 1e-12);
    }
    if (std::string(c.file) == "attdef.dxf") {
      std::vector<standin::AttributeDefinition> a = entitiesOf<standin::AttributeDefinition>(list);
      ASSERT_EQ(a.size(), 2u);
      EXPECT_EQ(list.prompt(a[0]), "Say");
      EXPECT_EQ(list.text(a[0].attribute.text), "VALUE");
      EXPECT_EQ(a[1].attribute.flags, 1);
    }
    if (std::string(c.file) == "face.dxf") {
      std::vector<standin::Face> f = entitiesOf<standin::Face>(list);
      ASSERT_EQ(f.size(), 3u);
      EXPECT_EQ(f[1].flags, 10);
      EXPECT_EQ(f[2].corners[2].z, 9.0);
    }
  }
}

// A file may name any count: what is kept stops at the bound.
TEST_F(LeadersTablesTest, VerticesAreBounded) {
  std::string leader = "0\nSECTION\n2\nENTITIES\n0\nLEADER\n8\n0\n76\n999999999\n";
  std::string image = "0\nIMAGE\n8\n0\n13\n10\n23\n10\n70\n7\n280\n1\n71\n2\n91\n999999999\n";
  for (int i = 0; i < 5000; ++i) {
    std::string v = std::to_string(i % 7);
    leader += "10\n" + v + "\n20\n" + v + "\n30\n0\n";
    image += "14\n" + v + "\n24\n" + v + "\n";
  }
  Drawing d = open(leader + image + "0\nENDSEC\n0\nEOF\n");
  std::vector<standin::Leader> l = entitiesOf<standin::Leader>(d.modelSpace());
  std::vector<standin::ImageFrame> f = entitiesOf<standin::ImageFrame>(d.modelSpace());
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(l[0].vertexCount, standin::kMostPathVertices);
  EXPECT_EQ(f[0].vertexCount, standin::kMostPathVertices);
}

}  // namespace

namespace {

// The drawing's box counts each kind by its points in the world.
TEST_F(LeadersTablesTest, ExtentsCountThem) {
  struct Case {
    const char* what;
    std::string entity;
    double low[2], high[2];
  };
  const Case cases[] = {
      {"leader",
       "0\nLEADER\n8\n0\n76\n2\n10\n-5\n20\n3\n30\n0\n10\n7\n20\n9\n30\n0\n",
       {-5, 3},
       {7, 9}},
      {"face",
       "0\n3DFACE\n8\n0\n10\n1\n20\n2\n30\n0\n11\n4\n21\n-2\n31\n0\n12\n3\n22\n8\n32\n0\n",
       {1, -2},
       {4, 8}},
      {"image frame",
       "0\nIMAGE\n8\n0\n10\n2\n20\n3\n30\n0\n11\n0.5\n21\n0\n31\n0\n12\n0\n22\n0.5\n32\n0\n"
       "13\n10\n23\n4\n70\n3\n",
       {2, 3},
       {7, 5}},
      // A table that names no block still stands somewhere.
      {"table without a block", "0\nACAD_TABLE\n8\n0\n10\n-3\n20\n4\n30\n0\n", {-3, 4}, {-3, 4}},
  };
  for (const Case& c : cases) {
    Drawing d = open("0\nSECTION\n2\nENTITIES\n" + c.entity + "0\nENDSEC\n0\nEOF\n");
    standin::Point3 low, high;
    ASSERT_TRUE(standin::modelSpaceExtents(d, low, high)) << c.what;
    EXPECT_EQ(low.x, c.low[0]) << c.what;
    EXPECT_EQ(low.y, c.low[1]) << c.what;
    EXPECT_EQ(high.x, c.high[0]) << c.what;
    EXPECT_EQ(high.y, c.high[1]) << c.what;
  }
}

// A table's cells are the entities of its block, placed where it stands;
// an attribute definition shows its tag in model space and nothing inside
// a block, so the box follows what the picture draws.
TEST_F(LeadersTablesTest, ExtentsFollowTablesBlocksAndDefinitionTags) {
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n8\n0\n2\n*T9\n70\n1\n10\n0\n20\n0\n30\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n-1\n31\n0\n0\nENDBLK\n8\n0\n"
      "0\nBLOCK\n8\n0\n2\nTAGGED\n70\n2\n10\n0\n20\n0\n30\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
      "0\nATTDEF\n8\n0\n10\n50\n20\n50\n30\n0\n40\n1\n1\nv\n3\nName?\n2\nT\n70\n0\n"
      "0\nENDBLK\n8\n0\n0\nENDSEC\n";
  auto extents = [&](const std::string& entities, standin::Point3& low, standin::Point3& high) {
    Drawing d = open(blocks + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");
    return standin::modelSpaceExtents(d, low, high);
  };
  standin::Point3 low, high;

  ASSERT_TRUE(extents("0\nACAD_TABLE\n8\n0\n2\n*T9\n10\n-3\n20\n4\n30\n0\n", low, high));
  EXPECT_DOUBLE_EQ(low.x, -3);
  EXPECT_DOUBLE_EQ(low.y, 3);
  EXPECT_DOUBLE_EQ(high.x, -1);
  EXPECT_DOUBLE_EQ(high.y, 4);

  ASSERT_TRUE(extents("0\nINSERT\n8\n0\n2\nTAGGED\n10\n10\n20\n10\n30\n0\n", low, high));
  EXPECT_DOUBLE_EQ(high.x, 11) << "the definition inside the block counted";
  EXPECT_DOUBLE_EQ(high.y, 11);

  // The tag is seven letters one unit high, the value one letter.
  ASSERT_TRUE(extents("0\nATTDEF\n8\n0\n10\n6\n20\n-1\n30\n0\n40\n1\n1\nv\n2\nLONGTAG\n70\n0\n",
                      low, high));
  EXPECT_DOUBLE_EQ(low.x, 6);
  EXPECT_LT(low.y, -1) << "the tag's descent";
  EXPECT_GT(high.x, 6 + 3.5) << "the tag's width";
  EXPECT_GT(high.y, -1 + 0.5) << "the tag's height";
}

// A leader whose path is a spline bends through its vertices: past the
// corner it swings above the straight path's top before it comes down to
// the last vertex, and the drawing's box takes the bend in.
TEST_F(LeadersTablesTest, SplineLeadersBendThroughTheirVertices) {
  for (const char* pathType : {"0", "1"}) {
    SCOPED_TRACE(pathType);
    Drawing d =
        open(std::string("0\nSECTION\n2\nENTITIES\n0\nLEADER\n8\n0\n71\n0\n72\n") + pathType +
             "\n76\n3\n10\n0\n20\n0\n30\n0\n10\n10\n20\n10\n30\n0\n10\n30\n20\n10\n30\n0\n"
             "0\nENDSEC\n0\nEOF\n");
    std::vector<standin::Leader> l = entitiesOf<standin::Leader>(d.modelSpace());
    ASSERT_EQ(l.size(), 1u);
    std::vector<standin::Point3> curve = standin::leaderCurve(d.modelSpace(), l[0]);
    for (const standin::Point3& vertex : standin::leaderPath(d.modelSpace(), l[0])) {
      double nearest = 1e300;
      for (const standin::Point3& p : curve)
        nearest = std::min(nearest, std::hypot(p.x - vertex.x, p.y - vertex.y));
      EXPECT_LT(nearest, 1e-9) << "through " << vertex.x << "," << vertex.y;
    }
    standin::Point3 low, high;
    ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
    if (*pathType == '0') {
      EXPECT_EQ(curve.size(), 3u);
      EXPECT_DOUBLE_EQ(high.y, 10);
    } else {
      EXPECT_GT(curve.size(), 16u);
      EXPECT_GT(high.y, 10.5);
      EXPECT_DOUBLE_EQ(high.x, 30);
    }
  }
}

}  // namespace
