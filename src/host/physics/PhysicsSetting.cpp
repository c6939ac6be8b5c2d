/*
 * Keeps one process-wide count of value changes to physics settings.
 */
#include "host/physics/PhysicsSetting.h"

namespace ly {

namespace {
uint64_t edits = 0;
}

uint64_t physicsSettingEdits() { return edits; }

void physics_detail::countPhysicsSettingEdit() { ++edits; }

}  // namespace ly
