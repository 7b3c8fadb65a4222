// Pictures of small files that ezdxf, an independent writer, made
// (tests/drawing/pictures, written by its write_fixtures.py, which writes
// group by group what ezdxf writes no file of): each shows one thing real
// files hold that the pictures once drew wrongly.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drawing_files.h"
#include "drawn_picture.h"
#include "extents.h"
#include "picture.h"

namespace {

using picture_test::Picture;
using standin::Rgb;

class PictureFilesTest : public DrawnPictureTest {
 protected:
  static std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" / "pictures" / name;
  }
  Picture opened(const char* name) {
    standin::Drawing d;
    std::string error;
    EXPECT_TRUE(standin::openDrawing(fixture(name), d, error)) << error;
    return picture(d);
  }

  // The pixel at a model point, as red, green and blue.
  static Rgb at(const Picture& p, double x, double y) { return p.pixel(p.column(x), p.row(y)); }
};

bool near(Rgb got, Rgb want, int tolerance = 2) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

std::string text(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Filled squares show their colour numbers as the colour index has them.
TEST_F(PictureFilesTest, ColourNumbersInTheirShades) {
  Picture p = opened("colour_index.dxf");
  struct Case {
    double x, y;
    Rgb want;
  };
  const Case cases[] = {{17, 77, {165, 0, 0}}, {52, 77, {165, 82, 82}}, {87, 77, {41, 165, 0}},
                        {17, 22, {127, 0, 0}}, {52, 22, {76, 0, 0}},    {87, 22, {51, 51, 51}}};
  for (const Case& c : cases) {
    Rgb got = at(p, c.x, c.y);
    EXPECT_TRUE(near(got, c.want)) << c.x << " " << c.y << ": " << text(got);
  }
}

// An ellipse whose end parameter is a hair over 2 pi is whole, and so is a
// hatch's arc edge from 0 to a hair over 360 degrees.
TEST_F(PictureFilesTest, AHairOverAWholeTurnIsAWholeTurn) {
  Picture p = opened("full_turns.dxf");
  for (auto [x, y] : {std::pair{10.0, 70.0}, {90.0, 70.0}, {50.0, 90.0}, {50.0, 50.0}})
    EXPECT_TRUE(p.shows(x, y, picture_test::kRed)) << x << " " << y;
  for (auto [x, y] : {std::pair{50.0, 25.0}, {40.0, 25.0}, {60.0, 25.0}, {50.0, 35.0}})
    EXPECT_TRUE(near(at(p, x, y), picture_test::kBlue)) << x << " " << y;
}

// A boundary whose edges are stored out of order, two of them reversed,
// fills the square they bound.
TEST_F(PictureFilesTest, HatchEdgesAreChainedEndToStart) {
  Picture p = opened("hatch_edges.dxf");
  for (auto [x, y] :
       {std::pair{30.0, 30.0}, {70.0, 30.0}, {30.0, 70.0}, {70.0, 70.0}, {50.0, 50.0}})
    EXPECT_TRUE(near(at(p, x, y), picture_test::kGreen)) << x << " " << y;
  EXPECT_TRUE(p.blank(10, 50));
  EXPECT_TRUE(p.blank(90, 50));
}

// A LEADER without group 71 has its arrowhead: a filled one at its first
// point, wider than the line, or its style's arrow block where the style
// names one (a diagonal tick here, not a filled head).
TEST_F(PictureFilesTest, ALeaderWithoutItsArrowGroupHasItsStylesArrowhead) {
  Picture p = opened("leader_arrow.dxf");
  EXPECT_GT(p.count(21, 70.6, 25, 71.2, picture_test::kRed), 0);
  EXPECT_GT(p.count(21, 68.8, 25, 69.4, picture_test::kRed), 0);
  EXPECT_TRUE(p.blank(50, 71));  // the line itself is thin
  EXPECT_TRUE(p.shows(17, 27, picture_test::kBlue));
  EXPECT_TRUE(p.shows(23, 33, picture_test::kBlue));
  EXPECT_EQ(p.count(22, 30.6, 26, 31.2, picture_test::kBlue), 0);
}

// True colours of an entity and of a layer win over their colour numbers;
// transparency, an entity's own or its layer's, lets the white through. A
// save and a reopen keep them.
TEST_F(PictureFilesTest, TrueColourAndTransparency) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(fixture("true_colour.dxf"), d, error)) << error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  standin::Drawing reopened;
  ASSERT_TRUE(standin::openDrawing(saved, reopened, error)) << error;
  struct Case {
    double x, y;
    Rgb want;
  };
  const Case cases[] = {{20, 75, {10, 120, 200}},
                        {75, 75, {200, 100, 20}},
                        {20, 25, {255, 128, 128}},
                        {75, 25, {255, 128, 128}}};
  for (const standin::Drawing* drawing : {&d, &reopened}) {
    Picture p = picture(*drawing);
    for (const Case& c : cases) {
      Rgb got = at(p, c.x, c.y);
      EXPECT_TRUE(near(got, c.want, 3)) << c.x << " " << c.y << ": " << text(got);
    }
  }
}

// Entities of group 60 of 1 are kept, saved and reopened invisible, and
// never drawn: a hatch and a square beside one that shows.
TEST_F(PictureFilesTest, InvisibleEntitiesAreKeptButNotDrawn) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(fixture("invisible.dxf"), d, error)) << error;
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  standin::Drawing reopened;
  ASSERT_TRUE(standin::openDrawing(saved, reopened, error)) << error;
  for (const standin::Drawing* drawing : {&d, &reopened}) {
    int invisible = 0;
    drawing->modelSpace().visit(
        [&](const auto& e) { invisible += standin::propertiesOf(e).invisible; });
    EXPECT_EQ(invisible, drawing == &d ? 2 : 1);  // saves leave hatches out
    Picture p = picture(*drawing);
    EXPECT_TRUE(near(at(p, 20, 75), picture_test::kRed)) << text(at(p, 20, 75));
    EXPECT_TRUE(p.blank(75, 75));
    EXPECT_TRUE(p.blank(50, 25));
  }
}

// An MTEXT in a plane seen from below with neither a direction nor an
// angle runs along the world's x axis, as the angle 0 is the world's: from
// its insertion point at (20, 40) rightwards, its top row at y 40 and the
// letters above it (the plane's y axis is the world's -y).
TEST_F(PictureFilesTest, AMirroredMTextWithoutDirectionRunsAlongTheWorldsX) {
  Picture p = opened("mirrored_mtext.dxf");
  EXPECT_GT(p.count(22, 41, 45, 47, picture_test::kRed), 100);
  EXPECT_EQ(p.count(0, 0, 18, 100, picture_test::kRed), 0);
  EXPECT_EQ(p.count(20, 0, 60, 38, picture_test::kRed), 0);
}

// An XLINE runs across the whole picture, a RAY from its base to the
// picture's edge; both come back from a save.
TEST_F(PictureFilesTest, XlinesAndRaysCrossThePicture) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(fixture("endless_lines.dxf"), d, error)) << error;
  EXPECT_EQ(d.modelSpace().count(standin::EntityKind::ConstructionLine), 2u);
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  standin::Drawing reopened;
  ASSERT_TRUE(standin::openDrawing(saved, reopened, error)) << error;
  for (const standin::Drawing* drawing : {&d, &reopened}) {
    Picture p = picture(*drawing);
    for (double t : {-2.0, 5.0, 50.0, 95.0, 102.0})
      EXPECT_TRUE(p.shows(t, t, picture_test::kRed)) << t;
    for (double x : {25.0, 60.0, 102.0}) EXPECT_TRUE(p.shows(x, 80, picture_test::kBlue)) << x;
    EXPECT_TRUE(p.blank(10, 80));
  }
}

// A polyface's faces and a polygon mesh's rows and columns are drawn as
// their edges, count in the extents, and come back from a save.
TEST_F(PictureFilesTest, PolylineMeshesAsTheirEdges) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(fixture("polyline_meshes.dxf"), d, error)) << error;
  EXPECT_EQ(d.modelSpace().count(standin::EntityKind::Polyline), 2u);
  std::filesystem::path saved = tempDir() / "saved.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, saved, error)) << error;
  standin::Drawing reopened;
  ASSERT_TRUE(standin::openDrawing(saved, reopened, error)) << error;
  for (const standin::Drawing* drawing : {&d, &reopened}) {
    standin::Point3 low, high;
    ASSERT_TRUE(standin::modelSpaceExtents(*drawing, low, high));
    EXPECT_EQ(high.y, 100);
    EXPECT_EQ(high.x, 100);
    Picture p = picture(*drawing);
    // The square's sides, the triangle's slanted side; not the face records.
    for (auto [x, y] : {std::pair{10.0, 75.0}, {25.0, 60.0}, {40.0, 75.0}, {45.0, 75.0}})
      EXPECT_TRUE(p.shows(x, y, picture_test::kRed)) << x << " " << y;
    EXPECT_TRUE(p.blank(25, 75));
    // The mesh's inner row and column, not its cells' middles.
    for (auto [x, y] : {std::pair{75.0, 20.0}, {65.0, 30.0}, {95.0, 40.0}, {85.0, 50.0}})
      EXPECT_TRUE(p.shows(x, y, picture_test::kBlue)) << x << " " << y;
    EXPECT_TRUE(p.blank(65, 20));
    EXPECT_TRUE(p.blank(85, 40));
  }
}

// A MESH is drawn as its faces' edges at level 0 and counts in the extents;
// release 12 has no MESH, so a save leaves it out and says so.
TEST_F(PictureFilesTest, SubdivisionMeshAsItsFacesEdges) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(fixture("subdivision_mesh.dxf"), d, error)) << error;
  Picture p = picture(d);
  for (auto [x, y] :
       {std::pair{20.0, 40.0}, {40.0, 20.0}, {40.0, 60.0}, {60.0, 40.0}, {75.0, 30.0}})
    EXPECT_TRUE(p.shows(x, y, picture_test::kRed)) << x << " " << y;
  EXPECT_TRUE(p.blank(40, 40));
  EXPECT_TRUE(p.blank(70, 40));
  standin::Drawing only;
  ASSERT_TRUE(standin::openDrawing(fixture("subdivision_mesh.dxf"), only, error)) << error;
  only.modelSpace().setErased(0, true);  // the corner points
  only.modelSpace().setErased(1, true);
  standin::Point3 low, high;
  ASSERT_TRUE(standin::modelSpaceExtents(only, low, high));
  EXPECT_EQ(low.x, 20);
  EXPECT_EQ(low.y, 20);
  EXPECT_EQ(high.x, 90);
  EXPECT_EQ(high.y, 60);
  std::string report;
  ASSERT_TRUE(standin::saveDrawing(d, tempDir() / "saved.dxf", error, &report)) << error;
  EXPECT_NE(report.find("1 MESH not saved"), std::string::npos) << report;
}

// An MLINE's elements run through its vertices, each moved along the
// vertex's miter by its parameter; release 12 has no MLINE.
TEST_F(PictureFilesTest, MultiLineElementsAlongTheirMiters) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(fixture("multiline.dxf"), d, error)) << error;
  EXPECT_EQ(d.modelSpace().count(standin::EntityKind::MultiLine), 1u);
  Picture p = picture(d);
  for (auto [x, y] : {std::pair{50.0, 60.0}, {50.0, 40.0}, {70.0, 75.0}, {90.0, 75.0}})
    EXPECT_TRUE(p.shows(x, y, picture_test::kRed)) << x << " " << y;
  EXPECT_TRUE(p.blank(50, 50));
  EXPECT_TRUE(p.blank(80, 75));
  d.modelSpace().setErased(0, true);  // the corner points
  d.modelSpace().setErased(1, true);
  standin::Point3 low, high;
  ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
  EXPECT_NEAR(low.x, 20, 1e-9);
  EXPECT_NEAR(low.y, 40, 1e-9);
  EXPECT_NEAR(high.x, 90, 1e-9);
  EXPECT_NEAR(high.y, 85, 1e-9);
  std::string report;
  ASSERT_TRUE(standin::saveDrawing(d, tempDir() / "saved.dxf", error, &report)) << error;
  EXPECT_NE(report.find("1 MLINE not saved"), std::string::npos) << report;
}

// MLINEs whose elements have no parameters of their own take their
// MLINESTYLE's offsets and colours from the OBJECTS section after them,
// justified at the style's middle (70 = 1) or its top element (70 = 0).
TEST_F(PictureFilesTest, MultiLineElementsFromTheirStyle) {
  auto mline = [](double y, int justification, double scale) {
    std::string vertices;
    for (double x : {20.0, 80.0}) {
      vertices += "11\n" + std::to_string(x) + "\n21\n" + std::to_string(y) +
                  "\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n";
      for (int element = 0; element < 3; ++element) vertices += "74\n0\n75\n0\n";
    }
    return "0\nMLINE\n8\n0\n100\nAcDbMline\n2\nThree\n40\n" + std::to_string(scale) + "\n70\n" +
           std::to_string(justification) + "\n71\n0\n72\n2\n73\n3\n10\n20\n20\n0\n30\n0\n" +
           vertices;
  };
  std::string file =
      "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n0\n20\n0\n30\n0\n"
      "0\nPOINT\n8\n0\n10\n100\n20\n100\n30\n0\n" +
      mline(50, 1, 10) + mline(90, 0, 5) +
      "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nMLINESTYLE\n2\nTHREE\n70\n0\n3\n\n62\n256\n"
      "51\n90\n52\n90\n71\n3\n49\n1\n62\n1\n6\nBYLAYER\n49\n0\n62\n3\n6\nBYLAYER\n"
      "49\n-1\n62\n5\n6\nBYLAYER\n0\nENDSEC\n0\nEOF\n";
  Picture p = picture(file);
  struct Probe {
    double y;
    const Rgb* colour;  // null: blank
  };
  const Probe probes[] = {{60, &picture_test::kRed},
                          {50, &picture_test::kGreen},
                          {40, &picture_test::kBlue},
                          {55, nullptr},
                          {45, nullptr},
                          {90, &picture_test::kRed},
                          {85, &picture_test::kGreen},
                          {80, &picture_test::kBlue},
                          {95, nullptr}};
  for (const Probe& probe : probes) {
    if (probe.colour == nullptr)
      EXPECT_TRUE(p.blank(50, probe.y)) << probe.y;
    else
      EXPECT_TRUE(p.shows(50, probe.y, *probe.colour)) << probe.y;
  }
}

// An arc length dimension and a jogged radius one are drawn by their
// anonymous blocks, as other dimensions are, BYBLOCK parts in their
// colour; a release-12 save keeps each as a DIMENSION of that block.
TEST_F(PictureFilesTest, OtherDimensionKindsByTheirBlocks) {
  struct Case {
    const char* file;
    standin::Dimension::Entity entity;
    std::vector<std::pair<double, double>> shown, blank;
  };
  const Case cases[] = {
      // The dimension arc, radius 40 about (50, 20), at 90 and 45 degrees.
      {"arc_dimension.dxf",
       standin::Dimension::Entity::ArcLength,
       {{50, 60}, {50 + 40 * 0.70710678, 20 + 40 * 0.70710678}},
       {{50, 20}}},
      // The jog's middle segment, the line on to the chord point, the
      // arrow's inside there; not the straight way from the override
      // centre to the chord point, which the jog leaves.
      {"jogged_radius.dxf",
       standin::Dimension::Entity::JoggedRadius,
       {{53, 30}, {68, 39}, {78, 47.8}},
       {{60, 35}, {20, 20}}},
  };
  for (const Case& c : cases) {
    standin::Drawing d;
    std::string error;
    ASSERT_TRUE(standin::openDrawing(fixture(c.file), d, error)) << error;
    std::vector<standin::Dimension> dims = entitiesOf<standin::Dimension>(d.modelSpace());
    ASSERT_EQ(dims.size(), 1u) << c.file;
    EXPECT_EQ(dims[0].entity, c.entity) << c.file;
    std::filesystem::path saved = tempDir() / "saved.dxf";
    std::string report;
    ASSERT_TRUE(standin::saveDrawing(d, saved, error, &report)) << error;
    EXPECT_NE(report.find("1 ARC_DIMENSION or LARGE_RADIAL_DIMENSION saved as DIMENSION"),
              std::string::npos)
        << report;
    standin::Drawing reopened;
    ASSERT_TRUE(standin::openDrawing(saved, reopened, error)) << error;
    for (const standin::Drawing* drawing : {&d, &reopened}) {
      EXPECT_EQ(drawing->modelSpace().count(standin::EntityKind::Dimension), 1u);
      Picture p = picture(*drawing);
      for (auto [x, y] : c.shown)
        EXPECT_TRUE(p.shows(x, y, picture_test::kRed)) << c.file << " " << x << " " << y;
      for (auto [x, y] : c.blank) EXPECT_TRUE(p.blank(x, y)) << c.file << " " << x << " " << y;
    }
  }
}

}  // namespace
