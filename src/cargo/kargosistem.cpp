/*
 * Counts tagged arrivals into a total that the scene's counters share, and reveals an object once
 * the target is met. An arrival passes the tag test, then firstArrival, then one of three branches
 * that differ in whether the object is destroyed and which object is shown. sayi is a local copy
 * of the shared total, refreshed each frame and again on each count, so complete() judges the
 * value just counted.
 */
#include "cargo/kargosistem.h"

#include "cargo/DeliveryCount.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace ly {

void kargosistem::describe(TypeBuilder<kargosistem>& t) {
  t.about("A delivery counter: a trigger volume where cargo is set down; counts arrivals into the scene's shared count \"sayi\" and shows the completion object once it reaches the target.")
      .field("kargosayisi", &kargosistem::kargosayisi)
      .about("deliveries the level needs").range(1, 1000)
      .field("finish", &kargosistem::finish)
      .about("shown when the count reaches the target, and again with every later delivery")
      .field("gorev", &kargosistem::gorev)
      .about("shown instead of finish when a \"gorevli\" object completes the count")
      .field("sayi", &kargosistem::sayi)
      .about("the scene's shared delivery count as this counter last read it").runtime();
}

void kargosistem::onFirstFrame() {
  // The total is shared, so this clears it for the other counters in the scene as well.
  delivery::reset(world());
  sayi = 0;
}

void kargosistem::onFrame() { sayi = delivery::read(world()); }

void kargosistem::count() { sayi = delivery::countOne(world()); }

void kargosistem::onTriggerEnter(Collider& other) {
  GameObject& entering = other.gameObject();
  const std::string& tag = entering.tag();
  bool counted = tag == "gorevtamam" || tag == "kargo" || tag == "kargoyoket" || tag == "gorevli" || tag == "kargo2";
  // The tag test comes first so that objects with other tags never reach arrived_.
  if (!counted || !delivery::firstArrival(arrived_, other)) return;
  if (tag == "gorevtamam" || tag == "kargo") {
    count();
    world().destroy(entering);
  } else if (tag == "gorevli") {
    count();
    // Short of the target, a "gorevli" object is counted but left standing: with kargosayisi 3 and
    // only such objects arriving, two stay, and the third is destroyed and shows gorev.
    if (!complete()) return;
    world().destroy(entering);
    delivery::logComplete();
    gorev->setActive(true);
    return;
  } else {
    count();  // "kargoyoket" and "kargo2" stay where they are
  }
  if (!complete()) return;
  delivery::logComplete();
  finish->setActive(true);
}

}  // namespace ly
