#include "cargo/DeliveryCount.h"

#include <string>

#include "host/core/Log.h"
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

}  // namespace ly::delivery
