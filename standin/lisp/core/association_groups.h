// Collects an association list's groups in order, as entget and tblnext
// give them.
#ifndef NORVALE_STANDIN_LISP_ASSOCIATION_GROUPS_H
#define NORVALE_STANDIN_LISP_ASSOCIATION_GROUPS_H

#include <cstdint>
#include <string>
#include <utility>

#include "drawing.h"
#include "value.h"

namespace standin::lisp {

class Groups {
 public:
  void add(int code, ValuePtr value) {
    items_.push_back(cons(makeInteger(code), std::move(value)));
  }
  void text(int code, std::wstring value) { add(code, makeString(std::move(value))); }
  void real(int code, double value) { add(code, makeReal(value)); }
  void integer(int code, std::int32_t value) { add(code, makeInteger(value)); }
  void point(int code, const Point3& p) {
    add(code, makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)}));
  }
  ValuePtr list() const { return makeList(items_); }

 private:
  Arguments items_;
};

}  // namespace standin::lisp

#endif
