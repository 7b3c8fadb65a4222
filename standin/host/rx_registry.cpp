// The runtime classes and the system registry, with the dynamic linker
// that records what modules ask of it.
#include <cwchar>

#include "host.h"
#include "host_rx.h"

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
  static AcRxClass cls(L"AcRxObject", nullptr);
  return &cls;
}
AcRxClass* AcRxObject::isA() const { return desc(); }

AcRxClass* AcRxDictionary::desc() {
  static AcRxClass cls(L"AcRxDictionary", AcRxObject::desc());
  return &cls;
}
AcRxClass* AcRxDictionary::isA() const { return desc(); }

AcRxClass* AcRxDynamicLinker::desc() {
  static AcRxClass cls(L"AcRxDynamicLinker", AcRxObject::desc());
  return &cls;
}
AcRxClass* AcRxDynamicLinker::isA() const { return desc(); }

namespace {

class Linker final : public AcRxDynamicLinker {
 public:
  bool unlockApplication(void* applicationId) const override {
    standin::Host::instance().unlockedApplications.push_back(applicationId);
    return true;
  }
  bool registerAppMDIAware(void* applicationId) const override {
    standin::Host::instance().mdiAwareApplications.push_back(applicationId);
    return true;
  }
};

class Registry final : public AcRxDictionary {
 public:
  AcRxObject* at(const wchar_t* key) const override {
    if (key != nullptr && std::wcscmp(key, L"DynamicLinker") == 0) return &linker_;
    return nullptr;
  }

 private:
  mutable Linker linker_;
};

}  // namespace

AcRxDictionary* acrxSysRegistry() {
  static Registry registry;
  return &registry;
}
