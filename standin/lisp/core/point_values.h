// Points as AutoLISP passes them: lists of two or three numbers.
#ifndef NORVALE_STANDIN_LISP_POINT_VALUES_H
#define NORVALE_STANDIN_LISP_POINT_VALUES_H

#include "value.h"

namespace standin::lisp {

struct PointValue {
  double x = 0;
  double y = 0;
  double z = 0;
  int dimension = 3;  // 2 for a list of two numbers
};

bool isPoint(const ValuePtr& value);
// "bad argument type: 2D/3D point: VALUE" for what is no point.
PointValue pointValue(const ValuePtr& value);
// A list of reals, of the point's dimension.
ValuePtr makePoint(const PointValue& point);

}  // namespace standin::lisp

#endif
