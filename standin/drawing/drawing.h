// The current drawing, into which acdbEntMake adds entities.
#ifndef NORVALE_STANDIN_DRAWING_H
#define NORVALE_STANDIN_DRAWING_H

#include <cstddef>
#include <functional>

#include "host_types.h"

namespace standin {

class Drawing {
 public:
  static Drawing& current();

  // A new, empty drawing.
  void clear();

  // Validates and adds the entity a description list describes.
  int make(const ResultBuffer* list);

  std::size_t entityCount() const { return entities_; }

  // Told of every acdbEntMake call with the list as given and its status.
  std::function<void(const ResultBuffer* list, int status)> observer;

 private:
  std::size_t entities_ = 0;
};

}  // namespace standin

#endif
