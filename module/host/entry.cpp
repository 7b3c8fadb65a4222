#include "function_table.h"
#include "host_interface.h"
#include "host_rx.h"

namespace norvale {

const FunctionEntry functionTable[] = {
    {"DXF_TO_ENTITY", dxfToEntity},    {"START_WAIT_EXE", startWaitExe},
    {"DELETE_FILE", deleteFile},       {"RENAME_FILE", renameFile},
    {"UNIT_VAL_TO_STR", unitValToStr}, {"UNIT_STR_TO_VAL", unitStrToVal},
};
const std::int32_t functionCount = 6;
static_assert(sizeof functionTable / sizeof functionTable[0] == 6, "one row per function");

int registerFunctions() {
  for (std::int32_t code = 0; code < functionCount; ++code) {
    wchar_t name[kTextLimit];
    toWide(functionTable[code].name, name, kTextLimit);
    if (acedDefun(name, static_cast<std::int16_t>(code)) == 0) return RTERROR;
  }
  return RTNORM;
}

int dispatchFunction() {
  int code = acedGetFunCode();
  if (code < 0 || code >= functionCount) return RTERROR;
  return functionTable[code].handler();
}

namespace {

// The host's dynamic linker, looked up afresh for each request.
const AcRxDynamicLinker* dynamicLinker() {
  AcRxDictionary* registry = acrxSysRegistry();
  if (registry == nullptr) return nullptr;
  AcRxObject* entry = registry->at(L"DynamicLinker");
  if (entry == nullptr || !entry->isKindOf(AcRxDynamicLinker::desc())) return nullptr;
  return static_cast<const AcRxDynamicLinker*>(entry);
}

}  // namespace
}  // namespace norvale

NORVALE_MODULE_EXPORT AppRetCode acrxEntryPoint(AppMsgCode message, void* applicationId) {
  switch (static_cast<std::int32_t>(message)) {
    case kInitAppMsg:
      if (const AcRxDynamicLinker* linker = norvale::dynamicLinker())
        linker->unlockApplication(applicationId);
      if (const AcRxDynamicLinker* linker = norvale::dynamicLinker())
        linker->registerAppMDIAware(applicationId);
      break;
    case kLoadDwgMsg:
      norvale::registerFunctions();
      break;
    case kInvkSubrMsg:
      norvale::dispatchFunction();
      break;
    default:
      break;
  }
  return kRetOK;
}

NORVALE_MODULE_EXPORT std::int32_t acrxGetApiVersion() { return kHostApiVersion; }
