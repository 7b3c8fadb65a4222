// The host's ActiveX objects over the stand-in drawing, without COM: what
// the vla-, vlax- and vlax-curve- functions share. An object is a view on
// the drawing (an entity by its name, a table record by its index, the
// document, a collection), never a pointer into it.
#ifndef NORVALE_STANDIN_LISP_ACTIVEX_H
#define NORVALE_STANDIN_LISP_ACTIVEX_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "interpreter.h"
#include "value.h"

namespace standin {
struct Transform;  // entity_transform.h
}

namespace standin::lisp {

void addActiveXFunctions(Interpreter& lisp);  // every group below
void addActiveXVariantFunctions(Interpreter& lisp);
void addActiveXCurveFunctions(Interpreter& lisp);
void addActiveXCollectionFunctions(Interpreter& lisp);

namespace activex {

// What an object shows; `container` and `index` say which one.
enum class Of : std::uint8_t {
  Application,
  Document,
  ModelSpace,
  PaperSpace,
  Block,   // index: the block
  Entity,  // container (0 model space, block + 1) and index
  Layer,   // index: the record
  Linetype,
  TextStyle,
  RegisteredApplication,
  Layers,
  Linetypes,
  TextStyles,
  Blocks,
  RegisteredApplications,
  Utility,
  Color,  // an entity's colour (TrueColor): container and index its entity's
  SelectionSets,
  SelectionSet,  // index: its slot in the document's named sets
  Documents
};

// The object (the same value for the same view while one is held).
ValuePtr object(Of of, std::uint32_t container = 0, std::uint32_t index = 0);
ValuePtr entityObject(std::uint32_t container, std::uint32_t index);
// Whether a value holds that view now.
bool objectHeld(Of of, std::uint32_t container, std::uint32_t index);
// The object an argument holds: "bad argument type: VLA-OBJECT ..." else;
// a released one is an Automation Error.
const VlaObject& objectValue(const ValuePtr& value);
// An entity object's entity, which must exist: "Automation Error. Object
// was erased" else.
void checkEntity(const VlaObject& object);
Drawing& drawing();

// "bad argument type: VLA-OBJECT VALUE", as the host words it (no colon).
[[noreturn]] void notAnObject(const ValuePtr& value);
// "ActiveX Server returned the error: unknown name: NAME"
[[noreturn]] void unknownName(const std::wstring& name);
// "Automation Error. TEXT"
[[noreturn]] void automationError(const std::wstring& text);
// "ActiveX Server returned an error: TEXT", for refused values.
[[noreturn]] void serverError(const std::wstring& text);

// Variant type codes (vlax-vb...).
constexpr int kVbEmpty = 0, kVbNull = 1, kVbInteger = 2, kVbLong = 3, kVbSingle = 4, kVbDouble = 5,
              kVbCurrency = 6, kVbDate = 7, kVbString = 8, kVbObject = 9, kVbError = 10,
              kVbBoolean = 11, kVbVariant = 12, kVbDataObject = 13, kVbDecimal = 14, kVbByte = 17,
              kVbArray = 8192;
ValuePtr variant(int type, ValuePtr value);
ValuePtr safeArray(int type, std::vector<ValuePtr> elements);  // one dimension from 0
// Coordinates as the host returns them: a variant holding doubles.
ValuePtr doublesVariant(const std::vector<double>& values);
ValuePtr pointVariant(const Point3& p);
ValuePtr objectsVariant(const std::vector<ValuePtr>& objects);
ValuePtr vlaBoolean(bool on);  // :vlax-true or :vlax-false
// Whether a value means true as a property's (T, :vlax-true, non-zero).
bool truth(const ValuePtr& value);
// The value inside variants, as a list for a safe array.
ValuePtr plain(const ValuePtr& value);
// A point given as a list, a variant or a safe array of two or three
// numbers; nullopt else.
std::optional<Point3> pointOf(const ValuePtr& value);
// Numbers of a list, variant or safe array; nullopt when one is not one.
std::optional<std::vector<double>> numbersOf(const ValuePtr& value);
double realArgument(const ValuePtr& value);  // a number or a variant of one

// Properties and methods by object kind, as the tables give them. The
// names are canonical spellings; lookups ignore case.
const std::vector<std::wstring>& propertyNames();
const std::vector<std::wstring>& methodNames();
// The object's properties (canonical names) for vlax-dump-object.
std::vector<std::wstring> propertiesOf(const VlaObject& object);
std::vector<std::wstring> methodsOf(const VlaObject& object);
bool hasProperty(const VlaObject& object, const std::wstring& name, bool toPut);
// Whether one of the canonical names is `upper` in upper case.
bool listed(const std::vector<std::wstring>& names, const std::wstring& upper);
bool hasMethod(const VlaObject& object, const std::wstring& name);
ValuePtr getProperty(Interpreter& lisp, const ValuePtr& object, const std::wstring& name);
void putProperty(Interpreter& lisp, const ValuePtr& object, const std::wstring& name,
                 const ValuePtr& value);
ValuePtr invoke(Interpreter& lisp, const ValuePtr& object, const std::wstring& name,
                const Arguments& args);

// Each family's part of the tables: true when it knows the name for the
// object (and then `out` has the result).
struct Family {
  // Every property (false) or method (true) name the family has.
  std::vector<std::wstring> (*names)(bool methods);
  std::vector<std::wstring> (*properties)(const VlaObject& object);
  std::vector<std::wstring> (*methods)(const VlaObject& object);
  bool (*get)(Interpreter& lisp, const VlaObject& object, const std::wstring& upper, ValuePtr& out);
  bool (*put)(Interpreter& lisp, const VlaObject& object, const std::wstring& upper,
              const ValuePtr& value);
  bool (*call)(Interpreter& lisp, const VlaObject& object, const std::wstring& upper,
               const Arguments& args, ValuePtr& out);
  bool (*readOnly)(const VlaObject& object, const std::wstring& upper);
};
Family entityProperties();
Family annotationProperties();      // splines', hatches', dimensions' and leaders' own
Family dimensionStyleProperties();  // dimensions' overrides of the DIM variables
Family colourObjects();             // IAcadAcCmColor, and TrueColor of layers
Family entityMethods();
Family documentObjects();
Family selectionSetObjects();
Family documentsObjects();

// What vlax-for walks in a selection set and the SelectionSets and
// Documents collections; nullopt for any other object.
std::optional<std::vector<ValuePtr>> setAndDocumentItems(const VlaObject& object);
// A new session starts with no named selection sets.
void forgetSelectionSets();
Family hatchMethods();
Family arrayMethods();

// AddHatch: a hatch with no loops yet, in the container (0 model space,
// block + 1).
ValuePtr addHatch(std::uint32_t container, const Arguments& args);

// The entity's association list (entget's) and a change of it through
// entmod's checks; false when the drawing refused it.
ValuePtr entityList(Interpreter& lisp, const VlaObject& object);
bool changeEntity(Interpreter& lisp, const ValuePtr& list);
// The list with group `code` replaced (or added at the end).
ValuePtr withGroup(const ValuePtr& list, int code, const ValuePtr& value);
const ValuePtr* groupOf(const ValuePtr& list, int code);
ValuePtr entityName(const VlaObject& object);
// The entity's class as the host names it (AcDbLine ...).
std::wstring objectNameOf(const VlaObject& object);
EntityKind entityKindOf(const VlaObject& object);
const EntityList& entityListOf(const VlaObject& object);
// A new model-space entity from an entmake list: its object, or an
// Automation Error when the drawing refuses it.
ValuePtr makeEntity(Interpreter& lisp, const ValuePtr& list);

// TrueColor of an entity or a layer: a new colour object holding its
// colour, as the host gives a copy to change and put back; and that
// colour set from a colour object.
ValuePtr trueColourObject(const VlaObject& target);
void putTrueColour(const VlaObject& target, const ValuePtr& colour);

// What the document's methods that run commands need from the commands.
struct DocumentCommands {
  void (*startUndoMark)() = nullptr;
  void (*endUndoMark)() = nullptr;
  void (*sendCommand)(Interpreter& lisp, const std::wstring& text) = nullptr;
  // Save (an empty path: the drawing's own file) and SaveAs, whose path
  // becomes the drawing's file: empty when saved, else why not.
  std::wstring (*save)(const std::wstring& path) = nullptr;
  void (*purgeAll)() = nullptr;  // PURGE's All, unverified and silent
  // Before a block's definition first changes in a step: UNDO keeps it.
  void (*blockChanging)(std::uint32_t block) = nullptr;
};
DocumentCommands& documentCommands();

// The entity (with its attributes) changed in place under `t`, or a copy
// so placed added at the end of its list (its object): "Automation Error.
// Invalid input" when the entity cannot be so placed or a number would not
// be finite.
void transformInPlace(const VlaObject& object, const Transform& t);
ValuePtr addTransformedCopy(const VlaObject& object, const Transform& t);

// The entities of a container (0 model space, block + 1) about to change:
// a block's definition goes to UNDO first, as model space's changes do.
EntityList& editableList(std::uint32_t container);

}  // namespace activex
}  // namespace standin::lisp

#endif
