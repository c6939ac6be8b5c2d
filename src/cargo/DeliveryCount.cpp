/*
 * Keeps the number of deliveries in the preferences, not in memory, so that separate counters add
 * to one total. firstArrival decides whether a contact is a new delivery and countOne records it;
 * neither calls the other, so the caller joins them.
 */
#include "cargo/DeliveryCount.h"

#include <string>

#include <algorithm>

#include "host/core/Log.h"
#include "host/physics/Collider.h"
#include "host/store/SaveStore.h"

namespace ly::delivery {

void reset(World& world) { preferences(world).remove(pref::sayi.key); }

int32_t read(World& world) { return preferences(world).get(pref::sayi); }

int32_t countOne(World& world) {
  Preferences& prefs = preferences(world);
  int32_t count = prefs.get(pref::sayi) + 1;
  prefs.set(pref::sayi, count);
  prefs.flush();
  Log::info("cargo", "Kargo Bırakıldı" + std::to_string(count));
  return count;
}

void logComplete() { Log::info("cargo", "Level Tamamlandı"); }

bool firstArrival(std::vector<Ref<GameObject>>& counted, Collider& other) {
  // Tested before the list is touched, so a trigger arriving first does not use up its object's
  // one delivery.
  if (other.isTrigger) return false;
  Ref<GameObject> object = other.gameObject().ref();
  if (std::find(counted.begin(), counted.end(), object) != counted.end()) return false;
  counted.push_back(object);
  return true;
}

}  // namespace ly::delivery
