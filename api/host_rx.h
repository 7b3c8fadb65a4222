// Application messages and the runtime classes through which a module
// reaches the host's dynamic linker.
#ifndef NORVALE_API_HOST_RX_H
#define NORVALE_API_HOST_RX_H

#include "host_types.h"

namespace AcRx {

enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
};

enum AppRetCode {
  kRetOK = 0,
  kRetError = 3,
};

}  // namespace AcRx

// Runtime class descriptions: each class knows its parent.
class NORVALE_HOST_API AcRxClass {
 public:
  AcRxClass(const ACHAR* name, const AcRxClass* parent) : name_(name), parent_(parent) {}
  const ACHAR* name() const { return name_; }
  const AcRxClass* myParent() const { return parent_; }
  bool isDerivedFrom(const AcRxClass* other) const {
    for (const AcRxClass* c = this; c != nullptr; c = c->parent_)
      if (c == other) return true;
    return false;
  }

 private:
  const ACHAR* name_;
  const AcRxClass* parent_;
};

class NORVALE_HOST_API AcRxObject {
 public:
  virtual ~AcRxObject();
  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const { return isA()->isDerivedFrom(cls); }
};

class NORVALE_HOST_API AcRxDictionary : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  // The entry under `key`, or null.
  virtual AcRxObject* at(const ACHAR* key) const = 0;
};

class NORVALE_HOST_API AcRxDynamicLinker : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  virtual bool unlockApplication(void* applicationId) const = 0;
  virtual bool registerAppMDIAware(void* applicationId) const = 0;
};

// The host's system registry; "DynamicLinker" names its dynamic linker.
NORVALE_HOST_API AcRxDictionary* acrxSysRegistry();

#endif
