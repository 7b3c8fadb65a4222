// Inside the evaluator: the groups of built-in functions and the argument
// checks they share, each failing with AutoLISP's error text.
#ifndef NORVALE_STANDIN_LISP_BUILTINS_H
#define NORVALE_STANDIN_LISP_BUILTINS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host_types.h"
#include "interpreter.h"
#include "value.h"

namespace standin::lisp {

void addSpecialForms(Interpreter& interpreter);
void addArithmetic(Interpreter& interpreter);
void addListAndStringFunctions(Interpreter& interpreter);
void addHostFunctions(Interpreter& interpreter);
void addListFunctions(Interpreter& interpreter);
void addTextFunctions(Interpreter& interpreter);
void addDrawingFunctions(Interpreter& interpreter);
void addSelectionSetFunctions(Interpreter& interpreter);
void addMathFunctions(Interpreter& interpreter);
void addSymbolFunctions(Interpreter& interpreter);
void addErrorFunctions(Interpreter& interpreter);
void addListManipulationFunctions(Interpreter& interpreter);
void addStringFunctions(Interpreter& interpreter);
void addFileFunctions(Interpreter& interpreter);
void addFileNameFunctions(Interpreter& interpreter);
void addEnvironmentFunctions(Interpreter& interpreter);
void addNamespaceFunctions(Interpreter& interpreter);
void addMemoryFunctions(Interpreter& interpreter);

// The text of one character code (two wide characters beyond 16 bits
// where wchar_t has 16); empty for 0; "bad argument value" past U+10FFFF.
std::wstring characterText(std::int32_t code);

// Writes to the FILE argument at `index` (open for writing), or to the
// command line when there is none or it is nil.
void printTo(const Arguments& args, std::size_t index, std::wstring_view text);
void addConversionFunctions(Interpreter& interpreter);
void addGeometricFunctions(Interpreter& interpreter);
void addApplicationFunctions(Interpreter& interpreter);
void addDisplayFunctions(Interpreter& interpreter);
void addGetFunctions(Interpreter& interpreter);
void addPickFunctions(Interpreter& interpreter);
void addCommandFunctions(Interpreter& interpreter);

// A selection set of model-space entities, numbered as ssget numbers them.
ValuePtr newSelectionSet(std::vector<std::uint32_t> entities);
void addDrawingEditFunctions(Interpreter& interpreter);

// A function made from `(PARAMETER ... / LOCAL ...)` and a list of body
// forms, as defun and lambda make them.
ValuePtr makeUserFunction(std::wstring name, const ValuePtr& parameterList, ValuePtr body);

// What apply, mapcar and vl-catch-all-apply call: a function, a symbol
// naming one, or a lambda list.
ValuePtr functionOf(Interpreter& lisp, const ValuePtr& v);

// equal's rule: numbers within `fuzz`, strings and lists alike, else eq.
bool equalValues(const ValuePtr& a, const ValuePtr& b, double fuzz);
inline bool sameEntity(const EntityName& a, const EntityName& b) {
  return a.container == b.container && a.index == b.index && a.part == b.part;
}

// "bad argument type: PREDICATE: VALUE"
[[noreturn]] void badArgumentType(const wchar_t* predicate, const ValuePtr& value);
bool isNumber(const ValuePtr& value);
double numberValue(const ValuePtr& value);               // numberp
std::int32_t integerValue(const ValuePtr& value);        // fixnump
const std::wstring& stringValue(const ValuePtr& value);  // stringp
inline ValuePtr boolean(bool value) { return value ? trueValue() : nullptr; }

// A value as the host's lists carry it, nested lists between RTLB and
// RTLE; nil as RTNIL (null when `nilIsEmpty`). `make` allocates a node.
resbuf* toResultBuffers(const ValuePtr& value, resbuf* (*make)(int typeCode), bool nilIsEmpty);

}  // namespace standin::lisp

#endif
