// What a drawing keeps beside its entities' records: their handles, the
// registered applications and each entity's extended data by application.
#ifndef NORVALE_STANDIN_ENTITY_EXTRAS_H
#define NORVALE_STANDIN_ENTITY_EXTRAS_H

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "entities.h"

namespace standin {

// An entity's place: its container (0 model space, block index + 1), its
// position there and its part (a polyline's vertex or SEQEND, from 1).
using EntityKey = std::array<std::uint32_t, 3>;

struct RegisteredApplication {
  std::wstring name;
};

// One group of extended data (codes 1000 to 1071); the field its code's
// kind names holds the value.
struct ExtendedGroup {
  std::int16_t code = 1000;
  std::wstring text;         // 1000 to 1005
  Point3 point;              // 1010 to 1013
  double real = 0;           // 1040 to 1042
  std::int32_t integer = 0;  // 1070, 1071
};

struct ExtendedData {
  std::uint32_t application = 0;  // of the registered applications
  std::vector<ExtendedGroup> groups;
};

class EntityExtras {
 public:
  EntityExtras() { clear(); }
  // Forgets everything; ACAD stays registered, as in every drawing.
  void clear();

  // The entity's handle: the one set for it, else a new one counting up
  // past every handle given so far (given when first asked for).
  std::uint64_t handleOf(const EntityKey& key) const;
  std::optional<EntityKey> entityOf(std::uint64_t handle) const;
  // A handle read from a file; false (nothing changed) when it is 0 or
  // another entity has it.
  bool setHandle(const EntityKey& key, std::uint64_t handle);

  // Applications whose data an entity may carry; the name as registered.
  std::optional<std::uint32_t> findApplication(const std::wstring& name) const;
  std::uint32_t registerApplication(const std::wstring& name);
  std::size_t applicationCount() const { return applications_.size(); }
  const std::wstring& applicationName(std::size_t i) const { return applications_[i]; }

  // Null when the entity has none.
  const std::vector<ExtendedData>* extendedData(const EntityKey& key) const;
  // Replaces one application's data on the entity; no groups removes it.
  void setExtendedData(const EntityKey& key, std::uint32_t application,
                       std::vector<ExtendedGroup> groups);
  // All of an entity's data at once, for UNDO; none removes it.
  void setAllExtendedData(const EntityKey& key, std::vector<ExtendedData> data);
  // Told before an entity's extended data changes (UNDO's journal).
  std::function<void(const EntityKey&)> beforeChange;

 private:
  mutable std::map<EntityKey, std::uint64_t> handles_;
  mutable std::unordered_map<std::uint64_t, EntityKey> owners_;
  mutable std::uint64_t nextHandle_ = 0;
  std::vector<std::wstring> applications_;
  std::map<EntityKey, std::vector<ExtendedData>> extendedData_;
};

}  // namespace standin

#endif
