// Pictures of what is finer than a pixel: points of a path that close
// together are merged and figures that small show as a dot, and neither
// may lose what shows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawing.h"
#include "picture.h"

namespace {

using namespace picture_test;

// At 400 pixels for 100 units a step of 0.01 units is under 0.04 pixels.
constexpr double kFineStep = 0.01;

// A polyline through `corners`, each edge cut into steps of kFineStep.
void addFinely(Drawing& d, const std::vector<std::pair<double, double>>& corners, bool closed,
               std::int16_t colour) {
  std::vector<standin::Vertex> vertices;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    auto [x0, y0] = corners[i];
    auto [x1, y1] = corners[i + 1];
    int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / kFineStep));
    for (int k = 0; k < steps; ++k) {
      double t = static_cast<double>(k) / steps;
      vertices.push_back({{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 0}, 0, 0, 0});
    }
  }
  if (!closed) vertices.push_back({{corners.back().first, corners.back().second, 0}, 0, 0, 0});
  standin::Polyline e;
  e.properties.colour = colour;
  e.flags = closed ? 1 : 0;
  d.modelSpace().add(e, vertices.data(), vertices.size());
}

struct Probe {
  double x, y;
  bool drawn;
};

// Shapes made only of segments far finer than a pixel still show whole:
// their corners, their far ends and the middles of their sides.
TEST_F(RenderTest, PathsOfFineSegmentsKeepTheirShape) {
  struct Case {
    const char* name;
    std::function<void(Drawing&)> add;
    std::vector<Probe> probes;
  };
  std::vector<std::pair<double, double>> circle;
  for (int k = 0; k <= 20000; ++k) {
    double a = 2 * M_PI * k / 20000;
    circle.push_back({50 + 30 * std::cos(a), 50 + 30 * std::sin(a)});
  }
  const Case cases[] = {
      {"closed square",
       [](Drawing& d) {
         addFinely(d, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, true, 1);
       },
       {{50, 20, true}, {80, 50, true}, {50, 80, true}, {20, 50, true}, {50, 50, false}}},
      {"open V, its turn and its ends",
       [](Drawing& d) {
         addFinely(d, {{20, 80}, {50, 20}, {80, 80}}, false, 1);
       },
       {{50, 21, true}, {79.5, 79, true}, {20.5, 79, true}, {50, 60, false}}},
      {"circle of 20000 vertices",
       [&](Drawing& d) { addFinely(d, circle, false, 1); },
       {{80, 50, true},
        {50, 80, true},
        {20, 50, true},
        {50, 20, true},
        {50 + 30 * M_SQRT1_2, 50 - 30 * M_SQRT1_2, true},
        {50, 50, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d = square();
    c.add(d);
    Picture p = picture(d);
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(p.shows(probe.x, probe.y, kRed), probe.drawn) << probe.x << ", " << probe.y;
      if (!probe.drawn) {
        EXPECT_TRUE(p.blank(probe.x, probe.y)) << probe.x << ", " << probe.y;
      }
    }
  }
}

// A closed figure smaller than a pixel still leaves a dot where it is, and
// nothing a few pixels away.
TEST_F(RenderTest, FiguresSmallerThanAPixelShowAsADot) {
  struct Case {
    const char* name;
    std::function<void(Drawing&)> add;
  };
  auto red = [](int lineweight) {
    standin::EntityProperties p = colour(1);
    p.lineweight = lineweight;
    return p;
  };
  const Case cases[] = {
      {"circle",
       [&](Drawing& d) {
         d.modelSpace().add(standin::Circle{red(0), {50, 50, 0}, 0.02});
       }},
      {"wide circle",
       [&](Drawing& d) {
         d.modelSpace().add(standin::Circle{red(211), {50, 50, 0}, 0.02});
       }},
      {"arc",
       [&](Drawing& d) {
         d.modelSpace().add(standin::Arc{red(0), {50, 50, 0}, 0.03, 0, M_PI / 2});
       }},
      {"closed polyline",
       [](Drawing& d) {
         standin::Vertex v[4] = {{{50, 50, 0}, 0, 0, 0},
                                 {{50.03, 50, 0}, 0, 0, 0},
                                 {{50.03, 50.03, 0}, 0, 0, 0},
                                 {{50, 50.03, 0}, 0, 0, 0}};
         standin::Polyline e;
         e.properties = colour(1);
         e.flags = 1;
         d.modelSpace().add(e, v, 4);
       }},
      {"polyline of one vertex",
       [](Drawing& d) {
         standin::Vertex v[1] = {{{50, 50, 0}, 0, 0, 0}};
         d.modelSpace().add(standin::Polyline{colour(1)}, v, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d = square();
    c.add(d);
    Picture p = picture(d);
    EXPECT_FALSE(p.blank(50, 50));
    EXPECT_TRUE(p.blank(53, 50));
    EXPECT_TRUE(p.blank(50, 53));
  }
}

// Texts are gathered with strokes of their colour, yet the drawing order
// holds: a line over a text of another colour covers it, a text over a
// line of another colour covers that.
TEST_F(RenderTest, GatheredTextsKeepTheirColourAndOrder) {
  Drawing d = square();
  auto text = [&](std::int16_t c, double y) {
    standin::Text t;
    t.properties = colour(c);
    t.insertion = {10, y, 0};
    t.height = 20;
    d.modelSpace().add(t, "HHHH");
  };
  text(1, 60);
  d.modelSpace().add(standin::Line{colour(5), {5, 70, 0}, {95, 70, 0}});
  d.modelSpace().add(standin::Line{colour(1), {5, 24, 0}, {95, 24, 0}});
  text(5, 20);
  Picture p = picture(d);
  EXPECT_GT(p.count(10, 60, 60, 80, kRed), 200);
  EXPECT_GT(p.count(10, 20, 60, 40, kBlue), 200);
  // The rows the lines cover the most, through the stems of the letters
  // (the first line through the crossbars as well); the stems show beside.
  EXPECT_GT(p.count(10, 71, 60, 71, kRed), 5);
  EXPECT_EQ(p.count(10, 70, 60, 70, kRed), 0);
  EXPECT_GT(p.count(10, 70, 60, 70, kBlue), 150);
  EXPECT_GT(p.count(10, 25, 60, 25, kBlue), 5);
  EXPECT_GT(p.count(10, 24, 60, 24, kBlue), 5);
  EXPECT_GT(p.count(10, 24, 60, 24, kRed), 100);
}

// Slanted hairlines are drawn more coarsely than upright ones; a short
// upright line looks the same alone as beside a slanted one of its colour,
// which it would be stroked with were the two not kept apart.
TEST_F(RenderTest, AnUprightLineLooksTheSameBesideASlantedOne) {
  auto draw = [&](bool slanted) {
    Drawing d = square();
    if (slanted) d.modelSpace().add(standin::Line{colour(5), {49, 33, 0}, {51, 33.6, 0}});
    d.modelSpace().add(standin::Line{colour(5), {50.3, 30, 0}, {50.3, 32, 0}});
    return picture(d);
  };
  Picture alone = draw(false), beside = draw(true);
  int x = alone.column(50.3), y0 = alone.row(31.8), y1 = alone.row(30.2);
  for (int py = y0; py <= y1; ++py)
    for (int px = x - 3; px <= x + 3; ++px) {
      Rgb a = alone.pixel(px, py), b = beside.pixel(px, py);
      EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << px << ", " << py;
    }
  EXPECT_GT(alone.count(50, 30.2, 50.6, 31.8, kBlue), 0);
}

}  // namespace
