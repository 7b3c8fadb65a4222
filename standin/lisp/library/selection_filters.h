// ssget's filter lists: group tests, the relational tests and the logical
// groupings of code -4, checked once and then run against each entity.
#ifndef NORVALE_STANDIN_LISP_SELECTION_FILTERS_H
#define NORVALE_STANDIN_LISP_SELECTION_FILTERS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing.h"
#include "value.h"

namespace standin::lisp {

struct FilterNode;

class Filter {
 public:
  // Throws the host's "bad SSGET list" errors for a list the host refuses.
  explicit Filter(const ValuePtr& list);
  ~Filter();
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  // Whether the main entity at `index` of model space passes every test.
  bool matches(const Drawing& drawing, std::uint32_t index) const;

 private:
  std::vector<std::unique_ptr<FilterNode>> tests_;  // all must pass
};

}  // namespace standin::lisp

#endif
