// Lists built, searched, filtered and sorted: subst acad_strlsort, and the
// vl- list functions (vl-every vl-some vl-list* vl-list-length
// vl-member-if[-not] vl-position vl-remove[-if[-not]] vl-sort vl-sort-i).
#include <algorithm>
#include <cstdint>

#include "builtins.h"
#include "letter_case.h"
#include "list_arguments.h"

namespace standin::lisp {
namespace {

using lists::checkList;
using lists::elementsOf;

// (subst NEW OLD LIST): a copy of LIST with every top-level element equal
// to OLD replaced by NEW; a dotted end is kept.
ValuePtr subst(Interpreter&, const Arguments& args) {
  checkList(args[2]);
  Arguments elements;
  ValuePtr rest = args[2];
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& element = as<Cons>(rest).car;
    elements.push_back(equalValues(element, args[1], 0.0) ? args[0] : element);
  }
  ValuePtr out = rest;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) out = cons(*it, out);
  return out;
}

// Alphabetical: letters compare without their case, and texts that differ
// in case only keep upper case first.
bool alphabetical(const std::wstring& a, const std::wstring& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    wchar_t x = lowerCase(a[i]);
    wchar_t y = lowerCase(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// (acad_strlsort LIST): nil when LIST holds anything but strings.
ValuePtr acadStrlsort(Interpreter&, const Arguments& args) {
  checkList(args[0]);
  Arguments elements;
  ValuePtr rest = args[0];
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    if (!is(as<Cons>(rest).car, Kind::String)) return nullptr;
    elements.push_back(as<Cons>(rest).car);
  }
  if (rest) return nullptr;
  std::stable_sort(elements.begin(), elements.end(), [](const ValuePtr& a, const ValuePtr& b) {
    return alphabetical(as<String>(a).text, as<String>(b).text);
  });
  return makeList(elements);
}

// Calls PREDICATE on the first elements of LISTS, then the second ones,
// until the shortest list ends or `stop` says so of a result; that result,
// or nil when none stopped.
template <typename Stop>
ValuePtr each(Interpreter& lisp, const Arguments& args, Stop stop, bool& stopped) {
  ValuePtr function = functionOf(lisp, args[0]);
  std::vector<ValuePtr> lists(args.begin() + 1, args.end());
  for (const ValuePtr& list : lists) checkList(list);
  stopped = false;
  for (;;) {
    Arguments call;
    for (ValuePtr& list : lists) {
      if (!is(list, Kind::Cons)) return nullptr;
      call.push_back(as<Cons>(list).car);
      list = as<Cons>(list).cdr;
    }
    ValuePtr result = lisp.call(function, call);
    if (stop(result)) {
      stopped = true;
      return result;
    }
  }
}

// (vl-every PREDICATE LIST ...): T when PREDICATE holds for every set of
// elements.
ValuePtr vlEvery(Interpreter& lisp, const Arguments& args) {
  bool stopped = false;
  each(
      lisp, args, [](const ValuePtr& r) { return !r; }, stopped);
  return boolean(!stopped);
}

// (vl-some PREDICATE LIST ...): the first value of PREDICATE that is not nil.
ValuePtr vlSome(Interpreter& lisp, const Arguments& args) {
  bool stopped = false;
  return each(
      lisp, args, [](const ValuePtr& r) { return r != nullptr; }, stopped);
}

// (vl-list* OBJECT ...): like list, with the last object as the tail.
ValuePtr vlListStar(Interpreter&, const Arguments& args) {
  ValuePtr out = args.back();
  for (std::size_t i = args.size() - 1; i-- > 0;) out = cons(args[i], out);
  return out;
}

// (vl-list-length LIST): nil for a dotted list.
ValuePtr vlListLength(Interpreter&, const Arguments& args) {
  checkList(args[0]);
  std::int32_t count = 0;
  ValuePtr rest = args[0];
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) ++count;
  return rest ? nullptr : makeInteger(count);
}

// The rest of LIST from the first element for which PREDICATE is `wanted`.
ValuePtr memberIf(Interpreter& lisp, const Arguments& args, bool wanted) {
  ValuePtr function = functionOf(lisp, args[0]);
  checkList(args[1]);
  for (ValuePtr rest = args[1]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    if ((lisp.call(function, {as<Cons>(rest).car}) != nullptr) == wanted) return rest;
  return nullptr;
}

ValuePtr vlMemberIf(Interpreter& lisp, const Arguments& args) { return memberIf(lisp, args, true); }
ValuePtr vlMemberIfNot(Interpreter& lisp, const Arguments& args) {
  return memberIf(lisp, args, false);
}

// (vl-position ITEM LIST): the index of the first element equal to ITEM.
ValuePtr vlPosition(Interpreter&, const Arguments& args) {
  checkList(args[1]);
  std::int32_t index = 0;
  for (ValuePtr rest = args[1]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr, ++index)
    if (equalValues(as<Cons>(rest).car, args[0], 0.0)) return makeInteger(index);
  return nullptr;
}

// The elements of LIST for which `keep` holds, in order.
template <typename Keep>
ValuePtr keepIf(const ValuePtr& list, Keep keep) {
  Arguments kept;
  for (const ValuePtr& element : elementsOf(list))
    if (keep(element)) kept.push_back(element);
  return makeList(kept);
}

ValuePtr vlRemove(Interpreter&, const Arguments& args) {
  return keepIf(args[1], [&](const ValuePtr& e) { return !equalValues(e, args[0], 0.0); });
}

ValuePtr vlRemoveIf(Interpreter& lisp, const Arguments& args) {
  ValuePtr function = functionOf(lisp, args[0]);
  return keepIf(args[1], [&](const ValuePtr& e) { return !lisp.call(function, {e}); });
}

ValuePtr vlRemoveIfNot(Interpreter& lisp, const Arguments& args) {
  ValuePtr function = functionOf(lisp, args[0]);
  return keepIf(args[1], [&](const ValuePtr& e) { return lisp.call(function, {e}) != nullptr; });
}

// The indices of `elements` in the order COMPARE gives. A merge sort of the
// indices from last to first: elements that compare alike come last one
// first, as the host orders them. It needs nothing of COMPARE to be
// consistent, so a careless comparison function still ends.
std::vector<std::int32_t> sortedIndices(Interpreter& lisp, const ValuePtr& compareFunction,
                                        const Arguments& elements) {
  ValuePtr function = functionOf(lisp, compareFunction);
  std::vector<std::int32_t> order(elements.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<std::int32_t>(order.size() - 1 - i);
  std::vector<std::int32_t> merged(order.size());
  auto before = [&](std::int32_t a, std::int32_t b) {
    return lisp.call(function, {elements[static_cast<std::size_t>(a)],
                                elements[static_cast<std::size_t>(b)]}) != nullptr;
  };
  for (std::size_t width = 1; width < order.size(); width *= 2) {
    for (std::size_t low = 0; low < order.size(); low += 2 * width) {
      std::size_t middle = std::min(low + width, order.size());
      std::size_t high = std::min(low + 2 * width, order.size());
      std::size_t i = low;
      std::size_t j = middle;
      std::size_t k = low;
      while (i < middle && j < high)
        merged[k++] = before(order[j], order[i]) ? order[j++] : order[i++];
      while (i < middle) merged[k++] = order[i++];
      while (j < high) merged[k++] = order[j++];
    }
    order.swap(merged);
  }
  return order;
}

// The same object for the sort: an integer or symbol of one value.
bool sameAtom(const ValuePtr& a, const ValuePtr& b) {
  if (a == b) return true;
  if (is(a, Kind::Integer) && is(b, Kind::Integer))
    return as<Integer>(a).value == as<Integer>(b).value;
  if (is(a, Kind::Symbol) && is(b, Kind::Symbol)) return as<Symbol>(a).name == as<Symbol>(b).name;
  return false;
}

// (vl-sort LIST COMPARE): the sorted elements; neighbours that are one
// integer or one symbol are kept once, as the host does.
ValuePtr vlSort(Interpreter& lisp, const Arguments& args) {
  Arguments elements = elementsOf(args[0]);
  Arguments sorted;
  for (std::int32_t index : sortedIndices(lisp, args[1], elements)) {
    const ValuePtr& element = elements[static_cast<std::size_t>(index)];
    if (sorted.empty() || !sameAtom(sorted.back(), element)) sorted.push_back(element);
  }
  return makeList(sorted);
}

// (vl-sort-i LIST COMPARE): the indices of the sorted elements.
ValuePtr vlSortI(Interpreter& lisp, const Arguments& args) {
  Arguments elements = elementsOf(args[0]);
  Arguments indices;
  for (std::int32_t index : sortedIndices(lisp, args[1], elements))
    indices.push_back(makeInteger(index));
  return makeList(indices);
}

}  // namespace

void addListManipulationFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"SUBST", subst, 3, 3);
  lisp.defineBuiltin(L"ACAD_STRLSORT", acadStrlsort, 1, 1);
  lisp.defineBuiltin(L"VL-EVERY", vlEvery, 2, -1);
  lisp.defineBuiltin(L"VL-SOME", vlSome, 2, -1);
  lisp.defineBuiltin(L"VL-LIST*", vlListStar, 1, -1);
  lisp.defineBuiltin(L"VL-LIST-LENGTH", vlListLength, 1, 1);
  lisp.defineBuiltin(L"VL-MEMBER-IF", vlMemberIf, 2, 2);
  lisp.defineBuiltin(L"VL-MEMBER-IF-NOT", vlMemberIfNot, 2, 2);
  lisp.defineBuiltin(L"VL-POSITION", vlPosition, 2, 2);
  lisp.defineBuiltin(L"VL-REMOVE", vlRemove, 2, 2);
  lisp.defineBuiltin(L"VL-REMOVE-IF", vlRemoveIf, 2, 2);
  lisp.defineBuiltin(L"VL-REMOVE-IF-NOT", vlRemoveIfNot, 2, 2);
  lisp.defineBuiltin(L"VL-SORT", vlSort, 2, 2);
  lisp.defineBuiltin(L"VL-SORT-I", vlSortI, 2, 2);
}

}  // namespace standin::lisp
