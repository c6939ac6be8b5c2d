/*
 * Keeps the slot table that handles are checked against. Allocating and freeing both raise a
 * slot's generation, so a handle from an earlier occupant no longer matches. Freed slots are
 * reused, last freed first, before the table grows.
 */
#include "host/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ly::detail {

namespace {
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> list;
  return list;
}
}  // namespace

std::vector<EntitySlot>& entitySlots() {
  // One entry exists from the start, so the first slot handed out is 1 and 0 can mean unset.
  static std::vector<EntitySlot> slots(1);
  return slots;
}

uint32_t allocateSlot(void* entity, uint32_t* generationOut) {
  auto& slots = entitySlots();
  uint32_t slot;
  if (!freeSlots().empty()) {
    slot = freeSlots().back();
    freeSlots().pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot].entity = entity;
  // Generation 0 is reserved for "never set"; a fresh or reused slot starts at an odd count.
  slots[slot].generation += 1;
  if (slots[slot].generation == 0) slots[slot].generation = 1;
  *generationOut = slots[slot].generation;
  return slot;
}

void freeSlot(uint32_t slot) {
  auto& slots = entitySlots();
  if (slot == 0 || slot >= slots.size()) return;
  slots[slot].entity = nullptr;
  // A first occupant gets generation 1, freeing makes it 2, and the next occupant gets 3.
  slots[slot].generation += 1;
  freeSlots().push_back(slot);
}

void throwMissing(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string type = status == 0 && name ? name.get() : mangled;
  // Drops the namespace prefix, so ly::Transform is reported as Transform.
  if (type.rfind("ly::", 0) == 0) type = type.substr(4);
  throw MissingReference("reference to " + type + " is missing");
}

}  // namespace ly::detail
