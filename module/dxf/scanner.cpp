// The readers found by type name, the entities section found past any leading comments, and
// the loop that prints a dot every ten steps until EOF or the file's end.
#include "scanner.h"

#include "entity_readers.h"
#include "host_api.h"

namespace norvale {
namespace {

using EntityReader = void (*)(GroupValue& value);

struct ReaderEntry {
  const char* name;
  EntityReader reader;
};

// Tested in this order.
const ReaderEntry kReaders[] = {
    {"LWPOLYLINE", readLwPolylineEntity},
    {"LINE", readLineEntity},
    {"TEXT", readTextEntity},
    {"INSERT", readInsertEntity},
    {"POINT", readPointEntity},
    {"CIRCLE", readCircleEntity},
    {"ARC", readArcEntity},
    {"POLYLINE", readPolylineEntity},
};

EntityReader readerFor(const GroupValue& value) {
  for (const ReaderEntry& entry : kReaders)
    if (sameName(value, entry.name)) return entry.reader;
  return nullptr;
}

// An end marker no polyline reader took (after an INSERT's attributes or a
// refused header): its groups are passed over up to the next code-0 pair.
// False when the file ended first.
bool passOverEndMarker(GroupValue& value) {
  std::int32_t code = 0;
  do {
    if (!readGroupPair(dxfStream, code, value)) return false;
  } while (code != 0);
  return true;
}

constexpr std::int32_t kCommentCode = 999;

}  // namespace

int findEntitiesSection(DxfStream& stream, GroupValue& value) {
  std::int32_t code = 0;
  // Many writers open the file with comments.
  do {
    if (!readGroupPair(stream, code, value)) return 0;
  } while (code == kCommentCode);
  if (code != 0 && !sameName(value, "SECTION")) return 0;
  if (!readGroupPair(stream, code, value)) return 0;
  if (code != 2 && !sameName(value, "ENTITIES")) return 0;
  do {
    if (!readGroupPair(stream, code, value)) return 0;
  } while (code != 0);
  return 1;
}

int scanEntities() {
  GroupValue value = "";
  if (findEntitiesSection(dxfStream, value) == 0) return 0;
  std::int32_t code = 0;
  // Dots measure steps through the file: an entity read or a value passed.
  for (long long step = 0;; ++step) {
    if (step % 10 == 0) acutPrintf(L".");
    if (dxfStream.atEnd()) return 1;
    if (EntityReader reader = readerFor(value)) {
      reader(value);
    } else if (sameName(value, "EOF")) {
      return 1;
    } else if (sameName(value, "SEQEND")) {
      if (!passOverEndMarker(value)) return 1;
    } else if (readGroupPair(dxfStream, code, value) == 0) {
      return 1;
    }
  }
}

}  // namespace norvale
