#pragma once
// The delivery count that every counter of a scene shares through the preferences key "sayi".
#include <cstdint>
#include <vector>

#include "host/core/GameObject.h"

namespace ly {

class Collider;
class World;

namespace delivery {
// Clears the shared count; a counter does it before its first frame.
void reset(World& world);
int32_t read(World& world);
// One more delivery: stored, flushed and logged ("Kargo Bırakıldı" and the count); the new count.
// It counts on from the stored value, so two counters taking cargo in one physics step both count.
int32_t countOne(World& world);
void logComplete();
// Whether `other` brings an object to the counter for the first time: a piece of cargo has a
// solid body and a tie zone, and swings in and out while it is set down, yet it is one delivery.
// Trigger colliders are not cargo; an object is remembered in `counted` once it counts.
bool firstArrival(std::vector<Ref<GameObject>>& counted, Collider& other);
}  // namespace delivery

}  // namespace ly
