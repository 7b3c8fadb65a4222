// DXF_TO_ENTITY: imports the entities of an ASCII DXF file into the
// current drawing.
#include "catalog.h"
#include "function_table.h"
#include "group_reader.h"
#include "host_api.h"
#include "scanner.h"

namespace norvale {
namespace {

constexpr std::int32_t kCannotOpen = 68;
constexpr std::int32_t kNotAString = 70;
constexpr std::int32_t kImportBegins = 71;

}  // namespace

std::int32_t dxfToEntity() {
  resbuf* arguments = acedGetArgs();
  if (arguments == nullptr) return 0;
  if (arguments->restype != RTSTR) {
    printMessage(kNotAString);
    return 0;
  }
  if (!dxfStream.open(arguments->resval.rstring)) {
    printMessage(kCannotOpen);
    return 0;
  }
  acutPrintf(L"\n");
  printMessage(kImportBegins);
  scanEntities();
  dxfStream.close();
  acutRelRb(arguments);
  return 1;
}

}  // namespace norvale
