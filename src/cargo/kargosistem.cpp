#include "cargo/kargosistem.h"

#include "cargo/DeliveryCount.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace ly {

void kargosistem::describe(TypeBuilder<kargosistem>& t) {
  t.field("kargosayisi", &kargosistem::kargosayisi)
      .field("finish", &kargosistem::finish)
      .field("gorev", &kargosistem::gorev)
      .field("sayi", &kargosistem::sayi);
}

void kargosistem::onFirstFrame() {
  delivery::reset(world());
  sayi = 0;
}

void kargosistem::onFrame() { sayi = delivery::read(world()); }

void kargosistem::count() { sayi = delivery::countOne(world()); }

void kargosistem::onTriggerEnter(Collider& other) {
  GameObject& entering = other.gameObject();
  const std::string& tag = entering.tag();
  if (tag == "gorevtamam" || tag == "kargo") {
    count();
    world().destroy(entering);
  } else if (tag == "kargoyoket" || tag == "kargo2") {
    count();
  } else if (tag == "gorevli") {
    count();
    if (!complete()) return;
    world().destroy(entering);
    delivery::logComplete();
    gorev->setActive(true);
    return;
  } else {
    return;
  }
  if (!complete()) return;
  delivery::logComplete();
  finish->setActive(true);
}

}  // namespace ly
