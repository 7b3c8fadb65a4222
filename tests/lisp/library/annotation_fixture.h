// A drawing's spline, hatch, dimensions and leader, made as a file would
// bring them, for the tests of entmod and of their ActiveX properties. In
// model space, in order: a quadratic spline of three control points, an
// ANSI31 hatch of a 10 by 10 square, an aligned dimension from (0,0) to
// (10,0), a radius dimension of a circle of radius 5 at (20,0), a leader
// of three vertices.
#ifndef NORVALE_TESTS_ANNOTATION_FIXTURE_H
#define NORVALE_TESTS_ANNOTATION_FIXTURE_H

#include "dimension_data.h"
#include "drawing.h"
#include "hatch_patterns.h"

namespace lisp_testing {

inline void addAnnotations(standin::Drawing& drawing) {
  using namespace standin;
  EntityList& ms = drawing.modelSpace();
  Spline spline;
  spline.degree = 2;
  SplineData data;
  data.knots = {0, 0, 0, 1, 1, 1};
  data.controlPoints = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
  ms.add(spline, data);

  Hatch hatch;
  HatchGeometry geometry;
  geometry.patternName = "ANSI31";
  HatchPath path;
  path.flags = 1 | 2;
  for (Point3 p : {Point3{0, 0, 0}, Point3{10, 0, 0}, Point3{10, 10, 0}, Point3{0, 10, 0}})
    path.vertices.push_back(Vertex{p});
  geometry.paths.push_back(path);
  geometry.patternLines = patternLines(findPattern(L"ANSI31")->families, 0, 1);
  ms.add(hatch, geometry);

  DimensionData aligned;
  aligned.flags = static_cast<int>(DimensionKind::Aligned) | kDimensionOwnBlock;
  aligned.point(10) = {10, 3, 0};
  aligned.point(11) = {5, 3, 0};
  aligned.point(13) = {0, 0, 0};
  aligned.point(14) = {10, 0, 0};
  aligned.measurement = 10;
  ms.add(Dimension{}, dimensionGroups(aligned));

  DimensionData radius;
  radius.flags = static_cast<int>(DimensionKind::Radius) | kDimensionOwnBlock;
  radius.point(10) = {20, 0, 0};
  radius.point(11) = {23, 0, 0};
  radius.point(15) = {25, 0, 0};
  radius.measurement = 5;
  ms.add(Dimension{}, dimensionGroups(radius));

  Leader leader;
  Vertex vertices[3] = {Vertex{{0, 0, 0}}, Vertex{{5, 5, 0}}, Vertex{{10, 5, 0}}};
  ms.add(leader, vertices, 3, "Standard");
}

}  // namespace lisp_testing

#endif
