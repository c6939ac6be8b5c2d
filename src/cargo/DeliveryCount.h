#pragma once
// The delivery count that every counter of a scene shares through the preferences key "sayi".
#include <cstdint>

namespace ly {

class World;

namespace delivery {
// Clears the shared count; a counter does it before its first frame.
void reset(World& world);
int32_t read(World& world);
// One more delivery: stored, flushed and logged ("Kargo Bırakıldı" and the count); the new count.
// It counts on from the stored value, so two counters taking cargo in one physics step both count.
int32_t countOne(World& world);
void logComplete();
}  // namespace delivery

}  // namespace ly
