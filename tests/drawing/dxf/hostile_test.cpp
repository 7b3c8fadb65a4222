// Hostile files through --open: each still gives a picture, with what can
// be drawn drawn, in bounded time.
#include <cairo.h>

#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "extents.h"
#include "fault_fixtures.h"
#include "render.h"
#include "test_host.h"

namespace {

class HostileTest : public testing_support::HostTest {};

struct Case {
  const char* file;
  bool showsRed;  // the file's ordinary red line or circle must show
  bool cut;       // the picture says it was cut short
};

TEST_F(HostileTest, HostileFilesStillGiveAPicture) {
  const Case cases[] = {
      {"huge_arc_angles.dxf", true, false},
      {"huge_line.dxf", true, false},
      {"huge_circle.dxf", true, false},
      {"degenerate_entities.dxf", true, false},
      {"self_nesting_dashes.dxf", false, true},
      {"dense_hatch.dxf", true, true},
      {"bad_curves.dxf", true, false},
      {"self_inserting_grid.dxf", false, true},
      // a spline whose spans are endless: each one's share of the segments
      {"endless_spline_spans.dxf", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    standin::Drawing d;
    std::string error;
    ASSERT_TRUE(standin::openDrawing(testing_support::hostileFile(c.file), d, error)) << error;
    std::filesystem::path png = tempDir() / "hostile.png";
    std::string note;
    ASSERT_TRUE(standin::renderPng(d, png, error, 200, &note)) << error;
    EXPECT_EQ(note.find("cut") != std::string::npos, c.cut) << note;
    ASSERT_TRUE(standin::renderSvg(d, tempDir() / "hostile.svg", error, 200, &note)) << error;
    EXPECT_EQ(note.find("cut") != std::string::npos, c.cut) << note;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_LE(cairo_image_surface_get_width(s), 200);
    EXPECT_LE(cairo_image_surface_get_height(s), 200);
    int red = 0;
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
        const unsigned char* px = data + y * cairo_image_surface_get_stride(s) + x * 4;
        // B G R in memory; a hairline's edges are pink.
        if (px[2] > 200 && px[1] < 180 && px[1] == px[0]) ++red;
      }
    cairo_surface_destroy(s);
    if (c.showsRed) {
      EXPECT_GT(red, 50);
    }
  }
}

// A block that inserts itself as a 3 by 3 grid: 9^16 references in full.
// The extents stop at a bound of work, yet model space's own line counts,
// and the box is worked out again once the drawing changes.
TEST_F(HostileTest, ExtentsOfASelfInsertingGridAreBounded) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(
      standin::openDrawing(testing_support::hostileFile("self_inserting_grid.dxf"), d, error))
      << error;
  standin::Point3 low, high;
  for (int call = 0; call < 3; ++call) {
    ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
    EXPECT_EQ(low.x, -5);
    EXPECT_EQ(low.y, -5);
    EXPECT_GE(high.x, 1);
    EXPECT_LT(high.x, 100);
  }
  standin::Line far;
  far.start = {0, 0, 0};
  far.end = {100, 200, 0};
  d.modelSpace().add(far);
  ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
  EXPECT_EQ(high.x, 100);
  EXPECT_EQ(high.y, 200);
  d.modelSpace().setErased(d.modelSpace().size() - 1, true);
  ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
  EXPECT_LT(high.x, 100);
}

}  // namespace
