// Printed forms of values as princ (plain) and prin1 (readable) write them.
#ifndef NORVALE_STANDIN_LISP_PRINTER_H
#define NORVALE_STANDIN_LISP_PRINTER_H

#include <string>

#include "value.h"

namespace standin::lisp {

// A real as AutoLISP prints it: six significant digits, always with a
// decimal point (150.5, 1.0, 1.23457e+06, 1.0e-05).
std::wstring formatReal(double value);

// The hexadecimal number an entity name prints as.
std::wstring entityAddress(const EntityName& name);

// princ form when `readable` is false (strings as they are), prin1 form
// otherwise (strings quoted, with escapes).
std::wstring printed(const ValuePtr& value, bool readable);

}  // namespace standin::lisp

#endif
