// Pictures read back: a drawing whose extents are the square (0, 0) to
// (100, 100) is drawn, and its pixels are looked at in model units.
#ifndef NORVALE_TESTS_DRAWING_PICTURE_H
#define NORVALE_TESTS_DRAWING_PICTURE_H

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "drawing.h"
#include "render.h"
#include "test_host.h"

namespace picture_test {

using standin::Drawing;
using standin::Rgb;

constexpr int kSize = 400;
constexpr double kMargin = kSize * 0.04;  // the fit's margin
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kCyan{0, 255, 255}, kBlue{0, 0, 255},
    kMagenta{255, 0, 255}, kBlack{0, 0, 0};

// A PNG read back, looked at in model units of a drawing whose extents are
// the square from (0, 0) to (100, 100).
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path)
      : surface_(cairo_image_surface_create_from_png(path.string().c_str()),
                 cairo_surface_destroy) {}

  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }

  Rgb pixel(int x, int y) const {
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t v;
    std::memcpy(&v, data + y * stride + x * 4, 4);
    return Rgb{static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
               static_cast<unsigned char>(v)};
  }

  // Whether a pixel is this colour laid on white at least half covering
  // it, as the edges of smoothed lines are.
  static bool tinted(Rgb c, Rgb want) {
    const int got[3] = {c.r, c.g, c.b};
    const int full[3] = {want.r, want.g, want.b};
    double cover = 0;
    int dark = 0;
    for (int i = 0; i < 3; ++i) {
      if (full[i] >= 128) {
        if (got[i] < 200) return false;
      } else {
        cover += (255.0 - got[i]) / (255.0 - full[i]);
        ++dark;
      }
    }
    return dark > 0 && cover / dark >= 0.5;
  }

  // Whether a pixel near the model point shows the colour.
  bool shows(double x, double y, Rgb want) const {
    return around(x, y, [&](Rgb c) { return tinted(c, want); });
  }
  bool blank(double x, double y) const {
    return !around(x, y, [](Rgb c) { return c.r < 245 || c.g < 245 || c.b < 245; });
  }
  // Pixels of about this colour in a model rectangle.
  int count(double x0, double y0, double x1, double y1, Rgb want) const {
    int n = 0;
    for (int py = row(y1); py <= row(y0); ++py)
      for (int px = column(x0); px <= column(x1); ++px) {
        if (tinted(pixel(px, py), want)) ++n;
      }
    return n;
  }

  int column(double x) const { return static_cast<int>(kMargin + x / 100 * (kSize - 2 * kMargin)); }
  int row(double y) const {
    return static_cast<int>(kMargin + (100 - y) / 100 * (kSize - 2 * kMargin));
  }

 private:
  bool around(double x, double y, const std::function<bool(Rgb)>& test) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        int px = column(x) + dx;
        int py = row(y) + dy;
        if (px >= 0 && py >= 0 && px < width() && py < height() && test(pixel(px, py))) return true;
      }
    return false;
  }

  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

class RenderTest : public testing_support::HostTest {
 protected:
  // A drawing whose extents are the square (0, 0) to (100, 100), marked by
  // two points on a layer of their own.
  Drawing square() {
    Drawing d;
    standin::PointEntity corner;
    corner.properties.layer = layer(d, L"CORNERS", 8);
    d.modelSpace().add(corner);
    corner.location = {100, 100, 0};
    d.modelSpace().add(corner);
    return d;
  }

  static std::uint32_t layer(Drawing& d, const wchar_t* name, std::int16_t colour) {
    std::uint32_t index = d.layers().intern(name);
    d.layers()[index].colour = colour;
    return index;
  }

  static standin::EntityProperties colour(std::int16_t c) {
    standin::EntityProperties p;
    p.colour = c;
    return p;
  }

  Picture picture(const Drawing& d) {
    std::filesystem::path path = tempDir() / "picture.png";
    std::string error;
    EXPECT_TRUE(standin::renderPng(d, path, error, kSize)) << error;
    Picture p(path);
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(p.width(), kSize);
    EXPECT_EQ(p.height(), kSize);
    return p;
  }
};

}  // namespace picture_test

#endif
