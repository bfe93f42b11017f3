/*
 * Finds classes, fields and operations by name or C++ type, giving null when nothing matches.
 */
#include "platform/Registry.h"

#include "platform/World.h"

namespace cake {

const StateStore& statesOf(const World& world) {
  return world.states();
}

const FieldInfo* ClassInfo::field(const std::string& n) const {
  // Scans in declaration order, so the first of two equal names wins.
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::operation(const std::string& n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

const ClassInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) const {
  // Classes registered with addPlain are entered by name only.
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace cake
