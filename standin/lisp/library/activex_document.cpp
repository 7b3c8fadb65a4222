// Model space's and blocks' Add methods, made through entmake's checks, and the Utility object's
// input and conversion methods, answered by the get functions and the conversions LISP has.
#include <cmath>

#include "activex.h"
#include "builtins.h"
#include "drawing_values.h"
#include "finite_entities.h"
#include "result_buffers.h"
#include "spline_fit.h"

namespace standin::lisp::activex {
namespace {

ValuePtr group(int code, ValuePtr value) { return cons(makeInteger(code), std::move(value)); }
ValuePtr pointGroup(int code, const Point3& p) {
  return makeList({makeInteger(code), makeReal(p.x), makeReal(p.y), makeReal(p.z)});
}

const ValuePtr& argument(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  return args[i];
}
Point3 pointArgument(const Arguments& args, std::size_t i) {
  std::optional<Point3> p = pointOf(argument(args, i));
  if (!p) automationError(L"Invalid argument");
  return *p;
}
double number(const Arguments& args, std::size_t i) { return realArgument(argument(args, i)); }
std::wstring text(const Arguments& args, std::size_t i) {
  return stringValue(plain(argument(args, i)));
}
ValuePtr call(Interpreter& lisp, const wchar_t* function, const Arguments& args) {
  return lisp.call(lisp.value(function), args);
}
// Optional arguments as the LISP function takes them: those given, in order.
Arguments given(const Arguments& args, std::size_t from) {
  Arguments out;
  for (std::size_t i = from; i < args.size(); ++i) out.push_back(plain(args[i]));
  return out;
}

// An entity made from an entmake list into the container: model space's
// through entmake itself, a block's by the same rules. Null while a
// polyline waits for its SEQEND.
ValuePtr made(Interpreter& lisp, std::uint32_t container, const ValuePtr& list) {
  if (container == kModelSpace) return makeEntity(lisp, list);
  resbuf* description = toDescription(list);
  if (description == nullptr) automationError(L"Invalid input");
  EntityList& into = editableList(container);
  std::size_t before = into.size();
  int status = drawing().make(description, container);
  freeChain(description);
  if (status != RTNORM) automationError(L"Invalid input");
  if (into.size() == before) return nullptr;
  return entityObject(container, static_cast<std::uint32_t>(before));
}

// Whether block `from` shows block `target`, itself or through its inserts.
bool shows(std::uint32_t from, std::uint32_t target, int depth = 0) {
  if (from == target) return true;
  if (depth > 64) return true;  // nested deeper than any drawing: refused as a loop
  bool found = false;
  drawing().blocks()[from].entities.visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Insert>)
      found = found || (e.block != kNoBlock && shows(e.block, target, depth + 1));
  });
  return found;
}

ValuePtr addPolyline(Interpreter& lisp, std::uint32_t container, const Arguments& args,
                     bool lightweight) {
  std::optional<std::vector<double>> n = numbersOf(argument(args, 0));
  std::size_t step = lightweight ? 2 : 3;
  if (!n || n->size() < 2 * step || n->size() % step != 0) automationError(L"Invalid argument");
  if (lightweight) {
    Arguments list = {group(0, makeString(L"LWPOLYLINE")), group(100, makeString(L"AcDbEntity")),
                      group(100, makeString(L"AcDbPolyline")),
                      group(90, makeInteger(static_cast<std::int32_t>(n->size() / 2))),
                      group(70, makeInteger(0))};
    for (std::size_t i = 0; i < n->size(); i += 2)
      list.push_back(makeList({makeInteger(10), makeReal((*n)[i]), makeReal((*n)[i + 1])}));
    return made(lisp, container, makeList(list));
  }
  auto part = [&](const ValuePtr& list) {
    if (container == kModelSpace)
      call(lisp, L"ENTMAKE", {list});
    else
      made(lisp, container, list);
  };
  part(makeList(
      {group(0, makeString(L"POLYLINE")), group(66, makeInteger(1)), group(70, makeInteger(0))}));
  for (std::size_t i = 0; i < n->size(); i += 3)
    part(makeList(
        {group(0, makeString(L"VERTEX")), pointGroup(10, {(*n)[i], (*n)[i + 1], (*n)[i + 2]})}));
  return made(lisp, container, makeList({group(0, makeString(L"SEQEND"))}));
}

// Made on the current layer: entmake takes no ellipse.
ValuePtr addEllipse(std::uint32_t container, const Arguments& args) {
  Ellipse e;
  e.centre = pointArgument(args, 0);
  e.majorAxis = pointArgument(args, 1);
  e.ratio = number(args, 2);
  double major = std::hypot(e.majorAxis.x, e.majorAxis.y);
  if (!(major > 0) || !(e.ratio > 0 && e.ratio <= 1) || !std::isfinite(major) ||
      !std::isfinite(e.centre.x) || !std::isfinite(e.centre.y) || !std::isfinite(e.centre.z) ||
      e.majorAxis.z != 0)
    automationError(L"Invalid argument");
  Drawing& d = drawing();
  e.properties.layer = d.layers().intern(d.currentLayer);
  EntityList& into = editableList(container);
  into.add(e);
  return entityObject(container, static_cast<std::uint32_t>(into.size() - 1));
}

// A cubic through the fit points with the given end tangents.
ValuePtr addSpline(std::uint32_t container, const Arguments& args) {
  std::optional<std::vector<double>> n = numbersOf(argument(args, 0));
  if (!n || n->size() < 6 || n->size() % 3 != 0) automationError(L"Invalid argument");
  std::vector<Point3> q;
  for (std::size_t i = 0; i < n->size(); i += 3) q.push_back({(*n)[i], (*n)[i + 1], (*n)[i + 2]});
  std::optional<FittedSpline> fitted = fitCubic(q, pointArgument(args, 1), pointArgument(args, 2));
  if (!fitted) automationError(L"Invalid argument");
  Drawing& d = drawing();
  fitted->record.properties.layer = d.layers().intern(d.currentLayer);
  EntityList check;
  check.add(fitted->record, fitted->data);
  if (!entitiesAreFinite(check)) automationError(L"Invalid argument");
  EntityList& into = editableList(container);
  into.add(fitted->record, fitted->data);
  return entityObject(container, static_cast<std::uint32_t>(into.size() - 1));
}

}  // namespace

std::vector<std::wstring> addMethods() {
  return {L"AddArc",  L"AddCircle",  L"AddEllipse", L"AddHatch",    L"AddLightWeightPolyline",
          L"AddLine", L"AddMText",   L"AddPoint",   L"AddPolyline", L"AddSpline",
          L"AddText", L"InsertBlock"};
}

ValuePtr addEntity(Interpreter& lisp, std::uint32_t container, const std::wstring& upper,
                   const Arguments& args, bool& known) {
  known = true;
  auto add = [&](const ValuePtr& list) { return made(lisp, container, list); };
  if (upper == L"ADDLINE")
    return add(makeList({group(0, makeString(L"LINE")), pointGroup(10, pointArgument(args, 0)),
                         pointGroup(11, pointArgument(args, 1))}));
  if (upper == L"ADDCIRCLE")
    return add(makeList({group(0, makeString(L"CIRCLE")), pointGroup(10, pointArgument(args, 0)),
                         group(40, makeReal(number(args, 1)))}));
  if (upper == L"ADDARC")
    return add(makeList({group(0, makeString(L"ARC")), pointGroup(10, pointArgument(args, 0)),
                         group(40, makeReal(number(args, 1))), group(50, makeReal(number(args, 2))),
                         group(51, makeReal(number(args, 3)))}));
  if (upper == L"ADDPOINT")
    return add(makeList({group(0, makeString(L"POINT")), pointGroup(10, pointArgument(args, 0))}));
  if (upper == L"ADDTEXT")
    return add(
        makeList({group(0, makeString(L"TEXT")), group(1, makeString(text(args, 0))),
                  pointGroup(10, pointArgument(args, 1)), group(40, makeReal(number(args, 2)))}));
  if (upper == L"ADDMTEXT") {
    ValuePtr size = call(lisp, L"GETVAR", {makeString(L"TEXTSIZE")});
    return add(
        makeList({group(0, makeString(L"MTEXT")), pointGroup(10, pointArgument(args, 0)),
                  group(40, makeReal(isNumber(size) ? numberValue(size) : 2.5)),
                  group(41, makeReal(number(args, 1))), group(1, makeString(text(args, 2)))}));
  }
  if (upper == L"ADDLIGHTWEIGHTPOLYLINE") return addPolyline(lisp, container, args, true);
  if (upper == L"ADDPOLYLINE") return addPolyline(lisp, container, args, false);
  if (upper == L"ADDELLIPSE") return addEllipse(container, args);
  if (upper == L"ADDSPLINE") return addSpline(container, args);
  if (upper == L"ADDHATCH") return addHatch(container, args);
  if (upper == L"INSERTBLOCK") {
    std::wstring name = text(args, 1);
    std::optional<std::size_t> block = tableFind(drawing(), Table::Block, name);
    if (!block || !drawing().blocks()[*block].defined) automationError(L"Key not found");
    // A block cannot show itself.
    if (container != kModelSpace && shows(static_cast<std::uint32_t>(*block), container - 1))
      automationError(L"Invalid input");
    return add(
        makeList({group(0, makeString(L"INSERT")), group(2, makeString(name)),
                  pointGroup(10, pointArgument(args, 0)), group(41, makeReal(number(args, 2))),
                  group(42, makeReal(number(args, 3))), group(50, makeReal(number(args, 5)))}));
  }
  known = false;
  return nullptr;
}

std::vector<std::wstring> utilityMethods() {
  return {L"AngleFromXAxis",      L"AngleToString", L"DistanceToReal", L"GetAngle",
          L"GetDistance",         L"GetEntity",     L"GetInteger",     L"GetKeyword",
          L"GetOrientation",      L"GetPoint",      L"GetReal",        L"GetString",
          L"InitializeUserInput", L"PolarPoint",    L"Prompt",         L"RealToString"};
}

ValuePtr utilityCall(Interpreter& lisp, const std::wstring& upper, const Arguments& args,
                     bool& known) {
  known = true;
  if (upper == L"GETPOINT") {
    ValuePtr p = call(lisp, L"GETPOINT", given(args, 0));
    std::optional<Point3> point = pointOf(p);
    return point ? pointVariant(*point) : nullptr;
  }
  if (upper == L"GETENTITY") {
    if (args.size() < 2 || !is(args[0], Kind::Symbol) || !is(args[1], Kind::Symbol))
      badArgumentType(L"symbolp", args.empty() ? nullptr : args[0]);
    ValuePtr picked = call(lisp, L"ENTSEL", given(args, 2));
    if (!is(picked, Kind::Cons)) return nullptr;
    const auto& name = as<EntityName>(as<Cons>(picked).car);
    lisp.setValue(as<Symbol>(args[0]), entityObject(name.container, name.index));
    lisp.setValue(as<Symbol>(args[1]), pointVariant(*pointOf(as<Cons>(as<Cons>(picked).cdr).car)));
    return nullptr;
  }
  if (upper == L"GETSTRING") {
    Arguments rest = given(args, 1);
    rest.insert(rest.begin(), boolean(truth(argument(args, 0))));
    return call(lisp, L"GETSTRING", rest);
  }
  static constexpr std::pair<const wchar_t*, const wchar_t*> kSimple[] = {
      {L"GETREAL", L"GETREAL"},       {L"GETINTEGER", L"GETINT"},
      {L"GETKEYWORD", L"GETKWORD"},   {L"GETDISTANCE", L"GETDIST"},
      {L"GETANGLE", L"GETANGLE"},     {L"GETORIENTATION", L"GETORIENT"},
      {L"ANGLETOSTRING", L"ANGTOS"},  {L"REALTOSTRING", L"RTOS"},
      {L"DISTANCETOREAL", L"DISTOF"}, {L"INITIALIZEUSERINPUT", L"INITGET"},
      {L"PROMPT", L"PRINC"}};
  for (const auto& [method, function] : kSimple)
    if (upper == method) {
      ValuePtr out = call(lisp, function, given(args, 0));
      return upper == L"INITIALIZEUSERINPUT" || upper == L"PROMPT" ? nullptr : out;
    }
  if (upper == L"ANGLEFROMXAXIS") {
    Point3 a = pointArgument(args, 0), b = pointArgument(args, 1);
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    return makeReal(angle < 0 ? angle + 2 * 3.14159265358979323846 : angle);
  }
  if (upper == L"POLARPOINT") {
    Point3 p = pointArgument(args, 0);
    double angle = number(args, 1), distance = number(args, 2);
    return pointVariant({p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), p.z});
  }
  known = false;
  return nullptr;
}

}  // namespace standin::lisp::activex
