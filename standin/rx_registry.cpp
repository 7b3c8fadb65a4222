// The runtime classes and the system registry, with the dynamic linker
// that records what modules ask of it.
#include <cwchar>

#include "host.h"
#include "host_rx.h"

AcRxObject::~AcRxObject() = default;

const AcRxClass* AcRxObject::desc() {
  static const AcRxClass cls(L"AcRxObject", nullptr);
  return &cls;
}
const AcRxClass* AcRxObject::isA() const { return desc(); }

const AcRxClass* AcRxDictionary::desc() {
  static const AcRxClass cls(L"AcRxDictionary", AcRxObject::desc());
  return &cls;
}
const AcRxClass* AcRxDictionary::isA() const { return desc(); }

const AcRxClass* AcRxDynamicLinker::desc() {
  static const AcRxClass cls(L"AcRxDynamicLinker", AcRxObject::desc());
  return &cls;
}
const AcRxClass* AcRxDynamicLinker::isA() const { return desc(); }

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
