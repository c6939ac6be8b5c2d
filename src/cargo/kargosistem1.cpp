/*
 * Counts arrivals on the crane's load bed into the scene's shared delivery total. A "Cargo"
 * arrival uses the counter up by removing its box trigger, while the cargo itself is not
 * destroyed; "kargo2" leaves the trigger in place. Both branches compare the total with the target
 * and show finish, and cargo alone also hides the two sets of controls. The component outlives its
 * trigger and goes on reading the total each frame.
 */
#include "cargo/kargosistem1.h"

#include "cargo/DeliveryCount.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"

namespace ly {

void kargosistem1::describe(TypeBuilder<kargosistem1>& t) {
  t.about("A delivery counter for the crane's load bed: a \"Cargo\" arrival counts once and removes the trigger; at the target it shows the completion object and hides the vehicle and crane controls.")
      .field("kargosayisi", &kargosistem1::kargosayisi)
      .about("deliveries the level needs").range(1, 1000)
      .field("finish", &kargosistem1::finish)
      .about("shown when the count reaches the target")
      .field("arackontrol", &kargosistem1::arackontrol)
      .about("the vehicle controls, hidden when a \"Cargo\" completes the count")
      .field("vinckontrol", &kargosistem1::vinckontrol)
      .about("the crane controls, hidden when a \"Cargo\" completes the count")
      .field("sayi", &kargosistem1::sayi)
      .about("the scene's shared delivery count as this counter last read it").runtime();
}

void kargosistem1::onFirstFrame() {
  delivery::reset(world());
  sayi = 0;
}

// Deliveries made at other counters reach sayi here.
void kargosistem1::onFrame() { sayi = delivery::read(world()); }

void kargosistem1::onTriggerEnter(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if ((tag != "Cargo" && tag != "kargo2") || !delivery::firstArrival(arrived_, other)) return;
  if (tag == "Cargo") {
    // The box goes at the end of the frame; a second cargo in the same step must not count.
    if (triggerRemoved_) return;
    sayi = delivery::countOne(world());
    BoxCollider* trigger = getComponent<BoxCollider>();
    if (!trigger) throw MissingReference("kargosistem1 has no box trigger to remove");
    world().destroy(*trigger);
    triggerRemoved_ = true;
    // Other counters add to the same total: if this cargo makes it 2 of 3, the trigger is gone but
    // the controls stay in use.
    if (!complete()) return;
    delivery::logComplete();
    finish->setActive(true);
    arackontrol->setActive(false);
    vinckontrol->setActive(false);
  } else {
    // This branch neither reads nor sets triggerRemoved_, so that flag never holds back a
    // "kargo2".
    sayi = delivery::countOne(world());
    if (!complete()) return;
    delivery::logComplete();
    finish->setActive(true);
  }
}

}  // namespace ly
