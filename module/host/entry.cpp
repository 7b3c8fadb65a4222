// The module's entry point and its function table: the functions defined with the host as
// each drawing loads, and each call handed to its handler by function code.
#include "function_table.h"
#include "host_interface.h"
#include "host_rx.h"

#if defined(_WIN32) && defined(NORVALE_HOST_SDK)
// module.def exports it, beside the SDK library's acrxGetApiVersion.
#define NORVALE_MODULE_EXPORT
#elif defined(_WIN32)
#define NORVALE_MODULE_EXPORT __declspec(dllexport)
#else
#define NORVALE_MODULE_EXPORT __attribute__((visibility("default")))
#endif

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
    ACHAR name[kTextLimit];
    toWide(functionTable[code].name, name, kTextLimit);
    if (acedDefun(name, code) == 0) return RTERROR;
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

extern "C" NORVALE_MODULE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                 void* applicationId) {
  switch (static_cast<std::int32_t>(message)) {
    case AcRx::kInitAppMsg:
      if (const AcRxDynamicLinker* linker = norvale::dynamicLinker())
        linker->unlockApplication(applicationId);
      if (const AcRxDynamicLinker* linker = norvale::dynamicLinker())
        linker->registerAppMDIAware(applicationId);
      break;
    case AcRx::kLoadDwgMsg:
      norvale::registerFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      norvale::dispatchFunction();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// Against the host's SDK its body comes from the SDK's library and
// module.def exports it; elsewhere the module defines its own.
#if !defined(NORVALE_HOST_SDK)
extern "C" NORVALE_MODULE_EXPORT int acrxGetApiVersion() { return 18; }
#endif
