#include "drawing.h"

#include "host.h"
#include "host_api.h"

namespace standin {

Drawing& Drawing::current() {
  static Drawing drawing;
  return drawing;
}

void Drawing::clear() { entities_ = 0; }

int Drawing::make(const ResultBuffer* list) {
  if (list == nullptr || list->type != RTDXF0) return RTERROR;
  ++entities_;
  return RTNORM;
}

}  // namespace standin

int acdbEntMake(const ResultBuffer* entity) {
  standin::Host& host = standin::Host::instance();
  standin::Faults& faults = host.faults();
  ++faults.entMakeCalls;
  standin::Drawing& drawing = standin::Drawing::current();
  int status = faults.refuseEntMakeCalls.count(faults.entMakeCalls) != 0 ? RTERROR
                                                                         : drawing.make(entity);
  if (drawing.observer) drawing.observer(entity, status);
  return status;
}
