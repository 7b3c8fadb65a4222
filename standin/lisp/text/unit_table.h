// The units cvunit converts between: the host reads them from a units
// file; these are the common ones, as data.
#ifndef NORVALE_STANDIN_LISP_UNIT_TABLE_H
#define NORVALE_STANDIN_LISP_UNIT_TABLE_H

#include <optional>
#include <string_view>

namespace standin::lisp {

// `value` from one unit into another, by name ("inch", "sq yard", "cm");
// nothing when a name is unknown or the two measure different things.
std::optional<double> convertUnits(double value, std::string_view from, std::string_view to);

}  // namespace standin::lisp

#endif
