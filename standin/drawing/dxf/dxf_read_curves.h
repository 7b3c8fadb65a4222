// The readers of ELLIPSE, SPLINE, XLINE and RAY, for the table of entity
// readers.
#ifndef NORVALE_STANDIN_DXF_READ_CURVES_H
#define NORVALE_STANDIN_DXF_READ_CURVES_H

#include "dxf_groups.h"
#include "dxf_object.h"
#include "entities.h"

namespace standin::dxf {

class Loader;

// A spline's repeated groups as they come, each kind of point or number
// up to kMostSplinePoints: a point past that is dropped with its y and z.
struct SplineGroups {
  SplineData data;
  bool controlDropped = false;
  bool fitDropped = false;
  void clear() {
    data.clear();
    controlDropped = fitDropped = false;
  }
};

void readEllipse(Loader& l, const ObjectGroups& g);
void splineGroup(Loader& l, const Group& g);
void readSpline(Loader& l, const ObjectGroups& g);
// XLINE and RAY: a first point and a direction (made a unit one; none
// along no direction).
void readConstructionLine(Loader& l, const ObjectGroups& g);

}  // namespace standin::dxf

#endif
