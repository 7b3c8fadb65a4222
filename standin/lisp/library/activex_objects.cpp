// ActiveX objects and their functions: vlax-ename->vla-object and back, erased and released
// objects, vlax-dump-object, the vla-get-/vla-put-/vla- functions of every property and method
// the tables know, vlax-get-property and its kin, and the COM servers and reactors left out.
#include <array>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>

#include "activex.h"
#include "builtins.h"
#include "dimension_data.h"
#include "drawing_values.h"
#include "host.h"
#include "printer.h"

namespace standin::lisp::activex {
namespace {

// Table records' entity names, as tblobjname makes them.
constexpr std::uint32_t kTableRecords = 0xFFFFFF00u;

// The objects held now, so that the same view is the same value (eq).
// Keyed by what, container (24 bits: far more blocks than a drawing has)
// and index.
std::uint64_t keyOf(std::uint8_t of, std::uint32_t container, std::uint32_t index) {
  return std::uint64_t{of} << 56 | std::uint64_t{container & 0xFFFFFFu} << 32 | index;
}
std::unordered_map<std::uint64_t, WeakValuePtr>& cache() {
  static std::unordered_map<std::uint64_t, WeakValuePtr> objects;
  return objects;
}

struct EntityClass {
  const wchar_t* interfaceName;
  const wchar_t* objectName;
};

// Each kind of dimension is a class of its own.
EntityClass dimensionClass(const EntityList& list, const Dimension& e) {
  if (e.entity == Dimension::Entity::ArcLength) return {L"IAcadDimArcLength", L"AcDbArcDimension"};
  if (e.entity == Dimension::Entity::JoggedRadius)
    return {L"IAcadDimRadialLarge", L"AcDbRadialDimensionLarge"};
  static constexpr EntityClass kKinds[7] = {
      {L"IAcadDimRotated", L"AcDbRotatedDimension"},
      {L"IAcadDimAligned", L"AcDbAlignedDimension"},
      {L"IAcadDimAngular", L"AcDb2LineAngularDimension"},
      {L"IAcadDimDiametric", L"AcDbDiametricDimension"},
      {L"IAcadDimRadial", L"AcDbRadialDimension"},
      {L"IAcadDim3PointAngular", L"AcDb3PointAngularDimension"},
      {L"IAcadDimOrdinate", L"AcDbOrdinateDimension"}};
  int kind = readDimensionGroups(list.groups(e)).flags & kDimensionKindMask;
  return kKinds[kind < 7 ? kind : 0];
}

EntityClass classOf(const EntityList& list, std::size_t index) {
  EntityClass out{L"IAcadEntity", L"AcDbEntity"};
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) out = {L"IAcadLine", L"AcDbLine"};
    if constexpr (std::is_same_v<T, Circle>) out = {L"IAcadCircle", L"AcDbCircle"};
    if constexpr (std::is_same_v<T, Arc>) out = {L"IAcadArc", L"AcDbArc"};
    if constexpr (std::is_same_v<T, PointEntity>) out = {L"IAcadPoint", L"AcDbPoint"};
    if constexpr (std::is_same_v<T, Text>) out = {L"IAcadText", L"AcDbText"};
    if constexpr (std::is_same_v<T, Insert>) out = {L"IAcadBlockReference", L"AcDbBlockReference"};
    if constexpr (std::is_same_v<T, Polyline>) {
      if (e.lightweight)
        out = {L"IAcadLWPolyline", L"AcDbPolyline"};
      else if ((e.flags & 8) != 0)
        out = {L"IAcad3DPolyline", L"AcDb3dPolyline"};
      else
        out = {L"IAcadPolyline", L"AcDb2dPolyline"};
    }
    if constexpr (std::is_same_v<T, MText>) out = {L"IAcadMText", L"AcDbMText"};
    if constexpr (std::is_same_v<T, Attribute>)
      out = {L"IAcadAttributeReference", L"AcDbAttribute"};
    if constexpr (std::is_same_v<T, Dimension>) out = dimensionClass(list, e);
    if constexpr (std::is_same_v<T, Solid>)
      out = e.trace ? EntityClass{L"IAcadTrace", L"AcDbTrace"}
                    : EntityClass{L"IAcadSolid", L"AcDbSolid"};
    if constexpr (std::is_same_v<T, Hatch>) out = {L"IAcadHatch", L"AcDbHatch"};
    if constexpr (std::is_same_v<T, Ellipse>) out = {L"IAcadEllipse", L"AcDbEllipse"};
    if constexpr (std::is_same_v<T, Spline>) out = {L"IAcadSpline", L"AcDbSpline"};
    if constexpr (std::is_same_v<T, Leader>) out = {L"IAcadLeader", L"AcDbLeader"};
    if constexpr (std::is_same_v<T, TableEntity>) out = {L"IAcadTable", L"AcDbTable"};
    if constexpr (std::is_same_v<T, AttributeDefinition>)
      out = {L"IAcadAttribute", L"AcDbAttributeDefinition"};
    if constexpr (std::is_same_v<T, Face>) out = {L"IAcad3DFace", L"AcDbFace"};
    if constexpr (std::is_same_v<T, ImageFrame>)
      out = e.wipeout ? EntityClass{L"IAcadWipeout", L"AcDbWipeout"}
                      : EntityClass{L"IAcadRasterImage", L"AcDbRasterImage"};
  });
  return out;
}

const wchar_t* interfaceOf(Of of) {
  switch (of) {
    case Of::Application:
      return L"IAcadApplication";
    case Of::Document:
      return L"IAcadDocument";
    case Of::ModelSpace:
      return L"IAcadModelSpace";
    case Of::PaperSpace:
      return L"IAcadPaperSpace";
    case Of::Block:
      return L"IAcadBlock";
    case Of::Entity:
      return L"IAcadEntity";
    case Of::Layer:
      return L"IAcadLayer";
    case Of::Linetype:
      return L"IAcadLineType";
    case Of::TextStyle:
      return L"IAcadTextStyle";
    case Of::RegisteredApplication:
      return L"IAcadRegisteredApplication";
    case Of::Layers:
      return L"IAcadLayers";
    case Of::Linetypes:
      return L"IAcadLineTypes";
    case Of::TextStyles:
      return L"IAcadTextStyles";
    case Of::Blocks:
      return L"IAcadBlocks";
    case Of::RegisteredApplications:
      return L"IAcadRegisteredApplications";
    case Of::Utility:
      return L"IAcadUtility";
    case Of::Color:
      return L"IAcadAcCmColor";
    case Of::SelectionSets:
      return L"IAcadSelectionSets";
    case Of::SelectionSet:
      return L"IAcadSelectionSet";
    case Of::Documents:
      return L"IAcadDocuments";
  }
  return L"IUnknown";
}

std::array<Family, 10> families() {
  return {entityProperties(),    annotationProperties(), dimensionStyleProperties(),
          colourObjects(),       entityMethods(),        documentObjects(),
          selectionSetObjects(), documentsObjects(),     hatchMethods(),
          arrayMethods()};
}

bool entityLives(const VlaObject& o) {
  return entityExists(drawing(), EntityName(o.container, o.index, 0));
}

}  // namespace

Drawing& drawing() { return Drawing::current(); }

ValuePtr object(Of of, std::uint32_t container, std::uint32_t index) {
  auto key = keyOf(static_cast<std::uint8_t>(of), container, index);
  auto& objects = cache();
  auto found = objects.find(key);
  if (found != objects.end())
    if (ValuePtr held = found->second.lock()) return held;
  std::wstring name = interfaceOf(of);
  if (of == Of::Entity) {
    const EntityList* list = containerOf(drawing(), container);
    if (list != nullptr && index < list->size()) name = classOf(*list, index).interfaceName;
  }
  // Views no value holds any more go now and then, so that walking a
  // large drawing leaves no trail behind.
  static std::size_t sweepAt = 1024;
  if (objects.size() >= sweepAt) {
    for (auto i = objects.begin(); i != objects.end();)
      i = i->second.expired() ? objects.erase(i) : std::next(i);
    sweepAt = 2 * objects.size() + 1024;
  }
  ValuePtr made =
      newValue<VlaObject>(static_cast<std::uint8_t>(of), container, index, std::move(name));
  objects[key] = made;
  return made;
}

bool listed(const std::vector<std::wstring>& names, const std::wstring& upper) {
  for (const std::wstring& n : names)
    if (upperName(n) == upper) return true;
  return false;
}

bool objectHeld(Of of, std::uint32_t container, std::uint32_t index) {
  auto found = cache().find(keyOf(static_cast<std::uint8_t>(of), container, index));
  return found != cache().end() && !found->second.expired();
}

ValuePtr entityObject(std::uint32_t container, std::uint32_t index) {
  return object(Of::Entity, container, index);
}

const VlaObject& objectValue(const ValuePtr& value) {
  if (!is(value, Kind::VlaObject)) notAnObject(value);
  const auto& o = as<VlaObject>(value);
  if (o.released) automationError(L"Object was released");
  return o;
}

void checkEntity(const VlaObject& o) {
  if (static_cast<Of>(o.of) == Of::Entity)
    if (!entityLives(o)) automationError(L"Object was erased");
}

void notAnObject(const ValuePtr& value) {
  throw LispError{L"bad argument type: VLA-OBJECT " + printed(value, true)};
}

void unknownName(const std::wstring& name) {
  throw LispError{L"ActiveX Server returned the error: unknown name: " + name};
}
void automationError(const std::wstring& text) { throw LispError{L"Automation Error. " + text}; }
void serverError(const std::wstring& text) {
  throw LispError{L"ActiveX Server returned an error: " + text};
}

ValuePtr entityName(const VlaObject& o) { return makeEntityName(o.container, o.index); }

const EntityList& entityListOf(const VlaObject& o) { return *containerOf(drawing(), o.container); }

std::wstring objectNameOf(const VlaObject& o) {
  switch (static_cast<Of>(o.of)) {
    case Of::Entity:
      return classOf(entityListOf(o), o.index).objectName;
    case Of::Layer:
      return L"AcDbLayerTableRecord";
    case Of::Linetype:
      return L"AcDbLinetypeTableRecord";
    case Of::TextStyle:
      return L"AcDbTextStyleTableRecord";
    case Of::RegisteredApplication:
      return L"AcDbRegAppTableRecord";
    case Of::Block:
    case Of::ModelSpace:
    case Of::PaperSpace:
      return L"AcDbBlockTableRecord";
    case Of::Layers:
      return L"AcDbLayerTable";
    case Of::Linetypes:
      return L"AcDbLinetypeTable";
    case Of::TextStyles:
      return L"AcDbTextStyleTable";
    case Of::Blocks:
      return L"AcDbBlockTable";
    case Of::RegisteredApplications:
      return L"AcDbRegAppTable";
    default:
      return L"";
  }
}

EntityKind entityKindOf(const VlaObject& o) {
  EntityKind kind = EntityKind::Line;
  entityListOf(o).visitAt(o.index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) kind = EntityKind::Line;
    if constexpr (std::is_same_v<T, Circle>) kind = EntityKind::Circle;
    if constexpr (std::is_same_v<T, Arc>) kind = EntityKind::Arc;
    if constexpr (std::is_same_v<T, PointEntity>) kind = EntityKind::Point;
    if constexpr (std::is_same_v<T, Text>) kind = EntityKind::Text;
    if constexpr (std::is_same_v<T, Insert>) kind = EntityKind::Insert;
    if constexpr (std::is_same_v<T, Polyline>) kind = EntityKind::Polyline;
    if constexpr (std::is_same_v<T, MText>) kind = EntityKind::MText;
    if constexpr (std::is_same_v<T, Attribute>) kind = EntityKind::Attribute;
    if constexpr (std::is_same_v<T, Dimension>) kind = EntityKind::Dimension;
    if constexpr (std::is_same_v<T, Solid>) kind = EntityKind::Solid;
    if constexpr (std::is_same_v<T, Hatch>) kind = EntityKind::Hatch;
    if constexpr (std::is_same_v<T, Ellipse>) kind = EntityKind::Ellipse;
    if constexpr (std::is_same_v<T, Spline>) kind = EntityKind::Spline;
    if constexpr (std::is_same_v<T, Leader>) kind = EntityKind::Leader;
    if constexpr (std::is_same_v<T, TableEntity>) kind = EntityKind::Table;
    if constexpr (std::is_same_v<T, AttributeDefinition>) kind = EntityKind::AttributeDefinition;
    if constexpr (std::is_same_v<T, Face>) kind = EntityKind::Face;
    if constexpr (std::is_same_v<T, ImageFrame>) kind = EntityKind::ImageFrame;
  });
  return kind;
}

const std::vector<std::wstring>& propertyNames() {
  static const std::vector<std::wstring> names = [] {
    std::map<std::wstring, std::wstring> unique;
    for (const Family& f : families())
      for (const std::wstring& n : f.names(false)) unique.emplace(upperName(n), n);
    std::vector<std::wstring> out;
    for (auto& [upper, n] : unique) out.push_back(n);
    return out;
  }();
  return names;
}

const std::vector<std::wstring>& methodNames() {
  static const std::vector<std::wstring> names = [] {
    std::map<std::wstring, std::wstring> unique;
    for (const Family& f : families())
      for (const std::wstring& n : f.names(true)) unique.emplace(upperName(n), n);
    std::vector<std::wstring> out;
    for (auto& [upper, n] : unique) out.push_back(n);
    return out;
  }();
  return names;
}

std::vector<std::wstring> propertiesOf(const VlaObject& o) {
  std::vector<std::wstring> out;
  for (const Family& f : families())
    for (const std::wstring& n : f.properties(o)) out.push_back(n);
  return out;
}

std::vector<std::wstring> methodsOf(const VlaObject& o) {
  std::vector<std::wstring> out;
  for (const Family& f : families())
    for (const std::wstring& n : f.methods(o)) out.push_back(n);
  return out;
}

bool hasProperty(const VlaObject& o, const std::wstring& name, bool toPut) {
  std::wstring upper = upperName(name);
  for (const Family& f : families())
    for (const std::wstring& n : f.properties(o))
      if (upperName(n) == upper) return !toPut || !f.readOnly(o, upper);
  return false;
}

bool hasMethod(const VlaObject& o, const std::wstring& name) {
  std::wstring upper = upperName(name);
  for (const std::wstring& n : methodsOf(o))
    if (upperName(n) == upper) return true;
  return false;
}

ValuePtr getProperty(Interpreter& lisp, const ValuePtr& value, const std::wstring& name) {
  const VlaObject& o = objectValue(value);
  checkEntity(o);
  std::wstring upper = upperName(name);
  ValuePtr out;
  for (const Family& f : families())
    if (f.get(lisp, o, upper, out)) return out;
  unknownName(name);
}

void putProperty(Interpreter& lisp, const ValuePtr& value, const std::wstring& name,
                 const ValuePtr& newValue) {
  const VlaObject& o = objectValue(value);
  checkEntity(o);
  std::wstring upper = upperName(name);
  for (const Family& f : families())
    if (f.put(lisp, o, upper, newValue)) return;
  unknownName(name);
}

ValuePtr invoke(Interpreter& lisp, const ValuePtr& value, const std::wstring& name,
                const Arguments& args) {
  const VlaObject& o = objectValue(value);
  checkEntity(o);
  std::wstring upper = upperName(name);
  ValuePtr out;
  for (const Family& f : families())
    if (f.call(lisp, o, upper, args, out)) return out;
  unknownName(name);
}

}  // namespace standin::lisp::activex

namespace standin::lisp {
namespace {

using namespace activex;

// One vla- function per name: the name is the slot's.
constexpr std::size_t kPropertySlots = 320;
constexpr std::size_t kMethodSlots = 160;

template <std::size_t N>
ValuePtr getNth(Interpreter& lisp, const Arguments& args) {
  return getProperty(lisp, args[0], propertyNames()[N]);
}
template <std::size_t N>
ValuePtr putNth(Interpreter& lisp, const Arguments& args) {
  putProperty(lisp, args[0], propertyNames()[N], args[1]);
  return nullptr;
}
template <std::size_t N>
ValuePtr callNth(Interpreter& lisp, const Arguments& args) {
  return invoke(lisp, args[0], methodNames()[N], Arguments(args.begin() + 1, args.end()));
}
template <std::size_t... N>
std::array<Builtin::Function, sizeof...(N)> getters(std::index_sequence<N...>) {
  return {&getNth<N>...};
}
template <std::size_t... N>
std::array<Builtin::Function, sizeof...(N)> putters(std::index_sequence<N...>) {
  return {&putNth<N>...};
}
template <std::size_t... N>
std::array<Builtin::Function, sizeof...(N)> callers(std::index_sequence<N...>) {
  return {&callNth<N>...};
}

// A property or method name given as a string or a symbol.
std::wstring memberName(const ValuePtr& v) {
  if (is(v, Kind::Symbol)) return as<Symbol>(v).name;
  return stringValue(v);
}

ValuePtr getAcadObject(Interpreter&, const Arguments&) { return object(Of::Application); }

ValuePtr enameToObject(Interpreter&, const Arguments& args) {
  const EntityName& name = entityNameValue(args[0]);
  if (name.container >= kTableRecords && name.container - kTableRecords < 5) {
    static constexpr Of kRecords[5] = {Of::Layer, Of::Linetype, Of::TextStyle, Of::Block,
                                       Of::RegisteredApplication};
    return object(kRecords[name.container - kTableRecords], 0, name.index);
  }
  if (!entityExists(drawing(), name)) automationError(L"Object was erased");
  return entityObject(name.container, name.index);
}

ValuePtr objectToEname(Interpreter&, const Arguments& args) {
  const VlaObject& o = objectValue(args[0]);
  switch (static_cast<Of>(o.of)) {
    case Of::Entity:
      return entityName(o);
    case Of::Layer:
      return makeEntityName(kTableRecords + 0, o.index);
    case Of::Linetype:
      return makeEntityName(kTableRecords + 1, o.index);
    case Of::TextStyle:
      return makeEntityName(kTableRecords + 2, o.index);
    case Of::Block:
      return makeEntityName(kTableRecords + 3, o.index);
    case Of::RegisteredApplication:
      return makeEntityName(kTableRecords + 4, o.index);
    default:
      notAnObject(args[0]);
  }
}

ValuePtr erasedP(Interpreter&, const Arguments& args) {
  const VlaObject& o = objectValue(args[0]);
  if (static_cast<Of>(o.of) != Of::Entity) return nullptr;
  return boolean(!entityLives(o));
}

// The object stays usable through any other value that holds its view.
ValuePtr releaseObject(Interpreter&, const Arguments& args) {
  if (!is(args[0], Kind::VlaObject)) notAnObject(args[0]);
  const auto& o = as<VlaObject>(args[0]);
  o.released = true;
  cache().erase(keyOf(o.of, o.container, o.index));
  return makeInteger(0);
}

ValuePtr releasedP(Interpreter&, const Arguments& args) {
  if (!is(args[0], Kind::VlaObject)) notAnObject(args[0]);
  return boolean(as<VlaObject>(args[0]).released);
}

// The host's listing: each property with (RO) where it cannot be set.
ValuePtr dumpObject(Interpreter& lisp, const Arguments& args) {
  const VlaObject& o = objectValue(args[0]);
  checkEntity(o);
  std::wstring out = L"; " + o.interfaceName + L": " + o.interfaceName.substr(5) +
                     L" Interface\n; Property values:\n";
  for (const std::wstring& name : propertiesOf(o)) {
    std::wstring shown;
    try {
      shown = printed(plain(getProperty(lisp, args[0], name)), true);
    } catch (const LispError&) {
      shown = L"...Indexed contents not shown...";
    }
    out += L";   " + name + (hasProperty(o, name, true) ? L"" : L" (RO)") + L" = " + shown + L"\n";
  }
  if (args.size() > 1 && args[1]) {
    out += L"; Methods supported:\n";
    for (const std::wstring& name : methodsOf(o)) out += L";   " + name + L"\n";
  }
  Host::instance().print(out);
  return trueValue();
}

ValuePtr getPropertyFunction(Interpreter& lisp, const Arguments& args) {
  return getProperty(lisp, args[0], memberName(args[1]));
}
// vlax-get: the value as LISP has it (points as lists).
ValuePtr getPlain(Interpreter& lisp, const Arguments& args) {
  return plain(getProperty(lisp, args[0], memberName(args[1])));
}
ValuePtr putPropertyFunction(Interpreter& lisp, const Arguments& args) {
  putProperty(lisp, args[0], memberName(args[1]), args[2]);
  return nullptr;
}
ValuePtr invokeMethodFunction(Interpreter& lisp, const Arguments& args) {
  return invoke(lisp, args[0], memberName(args[1]), Arguments(args.begin() + 2, args.end()));
}
ValuePtr invokePlain(Interpreter& lisp, const Arguments& args) {
  return plain(invoke(lisp, args[0], memberName(args[1]), Arguments(args.begin() + 2, args.end())));
}
ValuePtr propertyAvailableP(Interpreter&, const Arguments& args) {
  const VlaObject& o = objectValue(args[0]);
  return boolean(hasProperty(o, memberName(args[1]), args.size() > 2 && args[2]));
}
ValuePtr methodApplicableP(Interpreter&, const Arguments& args) {
  return boolean(hasMethod(objectValue(args[0]), memberName(args[1])));
}

ValuePtr nothing(Interpreter&, const Arguments&) { return nullptr; }

// A reactor: accepted, kept by nothing, never called.
ValuePtr reactor(Interpreter&, const Arguments&) { return makeString(L"reactor"); }

}  // namespace

void addActiveXFunctions(Interpreter& lisp) {
  cache().clear();
  forgetSelectionSets();
  lisp.defineBuiltin(L"VLAX-GET-ACAD-OBJECT", getAcadObject, 0, 0);
  lisp.defineBuiltin(L"VLAX-ENAME->VLA-OBJECT", enameToObject, 1, 1);
  lisp.defineBuiltin(L"VLAX-VLA-OBJECT->ENAME", objectToEname, 1, 1);
  lisp.defineBuiltin(L"VLAX-ERASED-P", erasedP, 1, 1);
  lisp.defineBuiltin(L"VLAX-RELEASE-OBJECT", releaseObject, 1, 1);
  lisp.defineBuiltin(L"VLAX-OBJECT-RELEASED-P", releasedP, 1, 1);
  lisp.defineBuiltin(L"VLAX-DUMP-OBJECT", dumpObject, 1, 2);
  lisp.defineBuiltin(L"VLAX-GET-PROPERTY", getPropertyFunction, 2, 2);
  lisp.defineBuiltin(L"VLAX-GET", getPlain, 2, 2);
  lisp.defineBuiltin(L"VLAX-PUT-PROPERTY", putPropertyFunction, 3, 3);
  lisp.defineBuiltin(L"VLAX-PUT", putPropertyFunction, 3, 3);
  lisp.defineBuiltin(L"VLAX-INVOKE-METHOD", invokeMethodFunction, 2, -1);
  lisp.defineBuiltin(L"VLAX-INVOKE", invokePlain, 2, -1);
  lisp.defineBuiltin(L"VLAX-PROPERTY-AVAILABLE-P", propertyAvailableP, 2, 3);
  lisp.defineBuiltin(L"VLAX-METHOD-APPLICABLE-P", methodApplicableP, 2, 2);
  // No other COM server answers: their objects are nil.
  for (const wchar_t* name : {L"VLAX-GET-OR-CREATE-OBJECT", L"VLAX-CREATE-OBJECT",
                              L"VLAX-GET-OBJECT", L"VLAX-IMPORT-TYPE-LIBRARY"})
    lisp.defineBuiltin(name, nothing, 0, -1);
  for (const wchar_t* name : {L"VLR-OBJECT-REACTOR", L"VLR-EDITOR-REACTOR", L"VLR-COMMAND-REACTOR",
                              L"VLR-DOCMANAGER-REACTOR", L"VLR-LISP-REACTOR", L"VLR-MOUSE-REACTOR",
                              L"VLR-SYSVAR-REACTOR", L"VLR-DWG-REACTOR", L"VLR-ACDB-REACTOR"})
    lisp.defineBuiltin(name, reactor, 0, -1);
  for (const wchar_t* name : {L"VLR-REMOVE", L"VLR-REMOVE-ALL", L"VLR-ADD", L"VLR-DATA-SET",
                              L"VLR-PERS", L"VLR-OWNER-ADD", L"VLR-OWNER-REMOVE"})
    lisp.defineBuiltin(name, nothing, 0, -1);
  static const auto get = getters(std::make_index_sequence<kPropertySlots>{});
  static const auto put = putters(std::make_index_sequence<kPropertySlots>{});
  static const auto call = callers(std::make_index_sequence<kMethodSlots>{});
  const std::vector<std::wstring>& properties = propertyNames();
  for (std::size_t i = 0; i < properties.size() && i < kPropertySlots; ++i) {
    std::wstring upper = upperName(properties[i]);
    lisp.defineBuiltin((L"VLA-GET-" + upper).c_str(), get[i], 1, 1);
    lisp.defineBuiltin((L"VLA-PUT-" + upper).c_str(), put[i], 2, 2);
  }
  const std::vector<std::wstring>& methods = methodNames();
  for (std::size_t i = 0; i < methods.size() && i < kMethodSlots; ++i)
    lisp.defineBuiltin((L"VLA-" + upperName(methods[i])).c_str(), call[i], 1, -1);
  addActiveXVariantFunctions(lisp);
  addActiveXCollectionFunctions(lisp);
  addActiveXCurveFunctions(lisp);
}

}  // namespace standin::lisp
