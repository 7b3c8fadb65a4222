// Pictures of what files really hold: mirrored entities where the world
// has them, texts as tall as their height, and hostile files that still
// give a picture, in bounded time.
#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "fault_fixtures.h"
#include "opened_drawing.h"
#include "render.h"
#include "test_host.h"

namespace {

using standin::Drawing;

constexpr int kSize = 400;
constexpr double kMargin = kSize * 0.04;
constexpr double kPixelsPerUnit = (kSize - 2 * kMargin) / 100;

// A picture of a drawing whose extents are the square (0, 0) to (100, 100).
class Pixels {
 public:
  explicit Pixels(const std::filesystem::path& path)
      : surface_(cairo_image_surface_create_from_png(path.string().c_str()),
                 cairo_surface_destroy) {
    cairo_surface_flush(surface_.get());
  }
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }

  // Whether the pixel is mostly the colour: its full channels high, its
  // empty ones low.
  bool is(int px, int py, standin::Rgb want) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    std::uint32_t v;
    std::memcpy(&v, data + py * cairo_image_surface_get_stride(surface_.get()) + px * 4, 4);
    const int got[3] = {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255),
                        static_cast<int>(v & 255)};
    const int full[3] = {want.r, want.g, want.b};
    for (int i = 0; i < 3; ++i)
      if (full[i] >= 128 ? got[i] < 160 : got[i] > 128) return false;
    return true;
  }
  // Pixels of the colour in a rectangle of model units.
  int count(double x0, double y0, double x1, double y1, standin::Rgb want) const {
    int n = 0;
    for (int py = row(y1); py <= row(y0); ++py)
      for (int px = column(x0); px <= column(x1); ++px)
        if (px >= 0 && py >= 0 && px < width() && py < height() && is(px, py, want)) ++n;
    return n;
  }
  // The rows from the first to the last that hold the colour.
  int rowsOf(standin::Rgb want) const {
    int first = -1, last = -1;
    for (int py = 0; py < height(); ++py)
      for (int px = 0; px < width(); ++px)
        if (is(px, py, want)) {
          if (first < 0) first = py;
          last = py;
          break;
        }
    return first < 0 ? 0 : last - first + 1;
  }
  static int column(double x) { return static_cast<int>(kMargin + x * kPixelsPerUnit); }
  static int row(double y) { return static_cast<int>(kMargin + (100 - y) * kPixelsPerUnit); }

 private:
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

const standin::Rgb kRed{255, 0, 0}, kYellow{255, 255, 0}, kGreen{0, 255, 0}, kCyan{0, 255, 255},
    kBlue{0, 0, 255}, kMagenta{255, 0, 255};

class PictureFaultsTest : public OpenedDrawingTest {
 protected:
  Pixels picture(const Drawing& d) {
    std::filesystem::path path = tempDir() / "picture.png";
    std::string error;
    EXPECT_TRUE(standin::renderPng(d, path, error, kSize)) << error;
    return Pixels(path);
  }
};

// Each entity of the mirrored fixture where its world coordinates put it.
TEST_F(PictureFaultsTest, MirroredEntitiesAreDrawnInWorldCoordinates) {
  Pixels p = picture(open(testing_support::kMirroredEntities));
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.width(), kSize);
  EXPECT_GT(p.count(38, 48, 42, 52, kRed), 0);  // the circle about (50, 50)
  EXPECT_GT(p.count(58, 48, 62, 52, kRed), 0);
  // The arc's quarter from 0 to 90 degrees turns the other way round in
  // the world: its upper left, not its upper right.
  EXPECT_GT(p.count(26, 66, 32, 74, kBlue), 0);
  EXPECT_EQ(p.count(68, 66, 74, 74, kBlue), 0);
  EXPECT_GT(p.count(55, 84, 90, 94, kGreen), 20);   // the text runs to the left from x 90
  EXPECT_GT(p.count(11, 28, 19, 32, kMagenta), 0);  // the block's line from x 20 to 10
  EXPECT_GT(p.count(20, 8, 80, 12, kCyan), 50);
  EXPECT_GT(p.count(15, 93, 35, 97, kYellow), 20);
}

// An arc from 0 to 360 degrees is a whole circle, and one from 1e20 degrees
// ends somewhere on it.
TEST_F(PictureFaultsTest, ArcAnglesOfAWholeTurnAndBeyond) {
  Pixels p = picture(open(
      "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n0\n20\n0\n0\nPOINT\n8\n0\n10\n100\n"
      "20\n100\n0\nARC\n8\n0\n62\n1\n10\n50\n20\n50\n40\n30\n50\n0\n51\n360\n"
      "0\nARC\n8\n0\n62\n5\n10\n50\n20\n50\n40\n10\n50\n1e20\n51\n-1e20\n0\nENDSEC\n0\nEOF\n"));
  for (auto [x, y] : {std::pair{80.0, 50.0}, {50.0, 80.0}, {20.0, 50.0}, {50.0, 20.0}})
    EXPECT_GT(p.count(x - 2, y - 2, x + 2, y + 2, kRed), 0) << x << " " << y;
  EXPECT_GT(p.count(38, 38, 62, 62, kBlue), 0);
}

// A text's height is that of its capital letters.
TEST_F(PictureFaultsTest, ACapitalIsAsTallAsTheTextHeight) {
  for (double height : {40.0, 10.0}) {
    Drawing t;
    standin::PointEntity corner;
    t.modelSpace().add(corner);
    corner.location = {100, 100, 0};
    t.modelSpace().add(corner);
    standin::Text text;
    text.properties.colour = 1;
    text.insertion = {30, 30, 0};
    text.height = height;
    t.modelSpace().add(text, "H");
    Pixels p = picture(t);
    EXPECT_NEAR(p.rowsOf(kRed) / kPixelsPerUnit, height, 1.5) << height;
  }
}

// Survey coordinates: far from the origin, the picture's mapping moves a
// long way, and the entities still show.
TEST_F(PictureFaultsTest, FarFromTheOriginStillDraws) {
  const double x0 = 5e6, y0 = -3e6;
  Drawing d;
  standin::PointEntity corner;
  corner.location = {x0, y0, 0};
  d.modelSpace().add(corner);
  corner.location = {x0 + 100, y0 + 100, 0};
  d.modelSpace().add(corner);
  standin::EntityProperties red;
  red.colour = 1;
  d.modelSpace().add(standin::Line{red, {x0 + 10, y0 + 50, 0}, {x0 + 90, y0 + 50, 0}});
  d.modelSpace().add(standin::Circle{red, {x0 + 50, y0 + 50, 0}, 30});
  Pixels p = picture(d);
  EXPECT_GT(p.count(20, 48, 80, 52, kRed), 100);
  EXPECT_GT(p.count(48, 78, 52, 82, kRed), 0);
}

}  // namespace
