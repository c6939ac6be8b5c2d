#pragma once
// A one-delivery counter: the first "Cargo" object to reach its trigger volume is counted and the
// counter's box trigger goes, so nothing more is counted here; "kargo2" objects count every time.
// On completion it shows `finish`, and for cargo also hides the vehicle and crane controls.
#include <vector>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class kargosistem1 : public Component {
 public:
  int kargosayisi = 1;  // deliveries needed
  Ref<GameObject> finish;
  Ref<GameObject> arackontrol;  // the vehicle controls
  Ref<GameObject> vinckontrol;  // the crane controls

  static void describe(TypeBuilder<kargosistem1>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(Collider& other) override;

 private:
  bool complete() const { return sayi >= kargosayisi; }
  int sayi = 0;
  bool triggerRemoved_ = false;
  std::vector<Ref<GameObject>> arrived_;
};

}  // namespace ly
