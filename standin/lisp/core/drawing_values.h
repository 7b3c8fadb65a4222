// The current drawing as AutoLISP sees it: entity names, the association
// lists entget and tblnext return, and lists entmake takes.
#ifndef NORVALE_STANDIN_LISP_DRAWING_VALUES_H
#define NORVALE_STANDIN_LISP_DRAWING_VALUES_H

#include <cstdint>
#include <optional>
#include <string>

#include "drawing.h"
#include "entity_transform.h"
#include "value.h"

namespace standin::lisp {

constexpr std::uint32_t kModelSpace = 0;

ValuePtr makeEntityName(std::uint32_t container, std::uint32_t index, std::uint32_t part = 0);
// The entity name an argument holds: "bad argument type: lentityp" else.
const EntityName& entityNameValue(const ValuePtr& value);

// Model space (kModelSpace) or block definition container - 1; null when
// the drawing has no such container.
const EntityList* containerOf(const Drawing& drawing, std::uint32_t container);
// How many parts follow the entity: a polyline's vertices and its SEQEND.
std::uint32_t partsOf(const EntityList& list, std::size_t index);
// Whether the name stands for an entity of the drawing that is not erased.
bool entityExists(const Drawing& drawing, const EntityName& name);

// ATTRIBs follow their INSERT in its list (isAttribute tells them); the
// INSERT's SEQEND is its part 1.
bool followedByAttributes(const EntityList& list, std::size_t index);
// The INSERT the attribute at `index` belongs to.
std::size_t attributeOwner(const EntityList& list, std::size_t index);

EntityKey keyOf(const EntityName& name);
// The entity's handle as entget's group 5 shows it (upper-case hex).
std::wstring handleText(const Drawing& drawing, const EntityName& name);

// What every entity has, as filters compare it.
struct EntitySummary {
  const wchar_t* type;  // "LINE", ...
  std::uint32_t layer;
  std::uint16_t linetype;
  std::int16_t colour;
  std::uint32_t trueColour;            // 0: none
  std::uint32_t transparency;          // 0: by layer
  bool invisible;                      // group 60 of 1
  std::optional<std::uint32_t> block;  // of an INSERT
};
EntitySummary summaryOf(const EntityList& list, std::size_t index);

// entget's association list of an existing entity; without its handle
// (group 5) only for filters, which would otherwise give every entity one.
ValuePtr entityData(const Drawing& drawing, const EntityName& name, bool withHandle = true);
// The -3 group of the entity's extended data for the applications whose
// names match one of `patterns` (a list of strings); nil when none has any.
ValuePtr extendedDataGroup(const Drawing& drawing, const EntityName& name,
                           const ValuePtr& patterns);
// entget's list (without the handle) followed by every extended data
// group, as filters see it.
ValuePtr fullData(const Drawing& drawing, const EntityName& name);
bool hasExtendedData(const Drawing& drawing, const EntityName& name, const std::wstring& pattern);
// The extended data of a -3 group's value, (("APP" (1000 . "x") ...) ...),
// by application; nullopt when an application is not registered or a group
// is not one of extended data.
using ExtendedDataByApplication = std::vector<ExtendedData>;
std::optional<ExtendedDataByApplication> readExtendedData(const Drawing& drawing,
                                                          const ValuePtr& value);

// The symbol tables tblnext and tblsearch read.
enum class Table { Layer, Linetype, Style, Block, Appid, Empty };
// Table by name without regard to case; "bad argument value" for a name
// that is no table of the host's.
Table tableNamed(const std::wstring& name);
// Number of records (visible or not) and whether tblnext shows one: the
// BYLAYER and BYBLOCK linetypes and blocks only named so far are hidden.
std::size_t tableSize(const Drawing& drawing, Table table);
bool tableShows(const Drawing& drawing, Table table, std::size_t index);
std::optional<std::size_t> tableFind(const Drawing& drawing, Table table, const std::wstring& name);
ValuePtr tableEntry(const Drawing& drawing, Table table, std::size_t index);

// An entmake list as a host list (group 0 first), for acdbEntMake; throws
// "bad DXF group" for an element that is no group. Null without group 0.
resbuf* toDescription(const ValuePtr& list);

}  // namespace standin::lisp

#endif
