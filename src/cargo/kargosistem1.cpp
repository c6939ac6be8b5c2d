#include "cargo/kargosistem1.h"

#include "cargo/DeliveryCount.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"

namespace ly {

void kargosistem1::describe(TypeBuilder<kargosistem1>& t) {
  t.field("kargosayisi", &kargosistem1::kargosayisi)
      .field("finish", &kargosistem1::finish)
      .field("arackontrol", &kargosistem1::arackontrol)
      .field("vinckontrol", &kargosistem1::vinckontrol)
      .field("sayi", &kargosistem1::sayi);
}

void kargosistem1::onFirstFrame() {
  delivery::reset(world());
  sayi = 0;
}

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
    if (!complete()) return;
    delivery::logComplete();
    finish->setActive(true);
    arackontrol->setActive(false);
    vinckontrol->setActive(false);
  } else {
    sayi = delivery::countOne(world());
    if (!complete()) return;
    delivery::logComplete();
    finish->setActive(true);
  }
}

}  // namespace ly
