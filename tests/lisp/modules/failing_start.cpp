// A module whose start-up fails: it answers the start-up message with an
// error, after registering itself as the real module does, so the host must
// drop it together with its registrations.
#include "host_rx.h"

#if defined(_WIN32)
#define FAILING_START_EXPORT __declspec(dllexport)
#else
#define FAILING_START_EXPORT __attribute__((visibility("default")))
#endif

extern "C" FAILING_START_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                void* applicationId) {
  if (message != AcRx::kInitAppMsg) return AcRx::kRetOK;
  if (AcRxDictionary* registry = acrxSysRegistry()) {
    AcRxObject* entry = registry->at(L"DynamicLinker");
    if (entry != nullptr && entry->isKindOf(AcRxDynamicLinker::desc()))
      static_cast<const AcRxDynamicLinker*>(entry)->unlockApplication(applicationId);
  }
  return AcRx::kRetError;
}

extern "C" FAILING_START_EXPORT int acrxGetApiVersion() { return 18; }
