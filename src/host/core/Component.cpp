/*
 * Binds a component to its owner, type record and slot in attach(), and gives the slot back on
 * destruction. Until attach() has run owner_ is null, so the transform, world, enabling and
 * routine calls must not be used; routines themselves are kept by the World.
 */
#include "host/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

Component::~Component() { detail::freeSlot(slot_); }

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Called after enabled_ changes, so isActiveAndEnabled() already gives the new answer.
  owner_->world().componentActiveMaybeChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroyPending_; }

std::string Component::typeName() const {
  if (type_) return type_->name;
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(*this).name();
  // The demangler allocates with malloc; on failure name is null, which free accepts.
  std::free(name);
  if (out.rfind("ly::", 0) == 0) out = out.substr(4);
  return out;
}

void Component::attach(GameObject& owner, const TypeInfo* type) {
  owner_ = &owner;
  type_ = type;
  slot_ = detail::allocateSlot(this, &generation_);
}

void Component::startRoutine(const std::string& name, Routine routine) {
  world().registerRoutine(*this, name, std::move(routine));
}

void Component::stopRoutine(const std::string& name) { world().stopRoutines(*this, &name); }
// A null name selects all of this component's routines.
void Component::stopAllRoutines() { world().stopRoutines(*this, nullptr); }
bool Component::isRoutineRunning(const std::string& name) const { return world().routineRunning(*this, name); }

}  // namespace ly
