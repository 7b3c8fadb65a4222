// List arguments as the list, string and file functions check them.
#ifndef NORVALE_STANDIN_LISP_LIST_ARGUMENTS_H
#define NORVALE_STANDIN_LISP_LIST_ARGUMENTS_H

#include "builtins.h"
#include "printer.h"

namespace standin::lisp::lists {

// "bad argument type: listp" unless nil or a list.
inline void checkList(const ValuePtr& v) {
  if (v && v->kind != Kind::Cons) badArgumentType(L"listp", v);
}

// The elements of a proper list; a dotted end is "bad list".
inline Arguments elementsOf(const ValuePtr& list) {
  checkList(list);
  Arguments out;
  ValuePtr rest = list;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) out.push_back(as<Cons>(rest).car);
  if (rest) throw LispError{L"bad list: " + printed(list, true)};
  return out;
}

}  // namespace standin::lisp::lists

#endif
