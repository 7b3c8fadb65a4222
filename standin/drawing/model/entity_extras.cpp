// Handles given out from 0x100 as entities are first asked for, a file's own handles kept when
// no other entity holds them, and extended data replaced whole per application.
#include "entity_extras.h"

#include <algorithm>

#include "drawing.h"

namespace standin {

namespace {
// Handles below this are left to the drawing's tables and dictionaries.
constexpr std::uint64_t kFirstEntityHandle = 0x100;
}  // namespace

void EntityExtras::clear() {
  handles_.clear();
  owners_.clear();
  nextHandle_ = kFirstEntityHandle;
  applications_.assign(1, L"ACAD");
  extendedData_.clear();
}

std::uint64_t EntityExtras::handleOf(const EntityKey& key) const {
  auto found = handles_.find(key);
  if (found != handles_.end()) return found->second;
  while (owners_.count(nextHandle_) != 0) ++nextHandle_;
  std::uint64_t handle = nextHandle_++;
  handles_.emplace(key, handle);
  owners_.emplace(handle, key);
  return handle;
}

std::optional<EntityKey> EntityExtras::entityOf(std::uint64_t handle) const {
  auto found = owners_.find(handle);
  if (found == owners_.end()) return std::nullopt;
  return found->second;
}

bool EntityExtras::setHandle(const EntityKey& key, std::uint64_t handle) {
  if (handle == 0) return false;
  auto owner = owners_.find(handle);
  if (owner != owners_.end()) return owner->second == key;
  auto old = handles_.find(key);
  if (old != handles_.end()) {
    owners_.erase(old->second);
    old->second = handle;
  } else {
    handles_.emplace(key, handle);
  }
  owners_.emplace(handle, key);
  if (handle >= nextHandle_) nextHandle_ = handle + 1;
  return true;
}

std::optional<std::uint32_t> EntityExtras::findApplication(const std::wstring& name) const {
  for (std::size_t i = 0; i < applications_.size(); ++i)
    if (namesEqual(applications_[i], name)) return static_cast<std::uint32_t>(i);
  return std::nullopt;
}

std::uint32_t EntityExtras::registerApplication(const std::wstring& name) {
  if (std::optional<std::uint32_t> found = findApplication(name)) return *found;
  applications_.push_back(name);
  return static_cast<std::uint32_t>(applications_.size() - 1);
}

const std::vector<ExtendedData>* EntityExtras::extendedData(const EntityKey& key) const {
  auto found = extendedData_.find(key);
  return found == extendedData_.end() ? nullptr : &found->second;
}

void EntityExtras::setAllExtendedData(const EntityKey& key, std::vector<ExtendedData> data) {
  if (data.empty())
    extendedData_.erase(key);
  else
    extendedData_[key] = std::move(data);
}

void EntityExtras::setExtendedData(const EntityKey& key, std::uint32_t application,
                                   std::vector<ExtendedGroup> groups) {
  if (beforeChange) beforeChange(key);
  std::vector<ExtendedData>& all = extendedData_[key];
  auto same = std::find_if(all.begin(), all.end(),
                           [&](const ExtendedData& d) { return d.application == application; });
  if (groups.empty()) {
    if (same != all.end()) all.erase(same);
  } else if (same != all.end()) {
    same->groups = std::move(groups);
  } else {
    all.push_back(ExtendedData{application, std::move(groups)});
  }
  if (all.empty()) extendedData_.erase(key);
}

}  // namespace standin
