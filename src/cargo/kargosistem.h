#pragma once
// A delivery counter: a trigger volume where cargo is to be set down (a load bed, a drop zone).
// It counts objects of its tags into the scene's shared count and shows `finish` (or `gorev` for
// a "gorevli" object) once the count reaches `kargosayisi`, and again with every later delivery.
#include <vector>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class kargosistem : public Component {
 public:
  int kargosayisi = 1;  // deliveries needed
  Ref<GameObject> finish;
  Ref<GameObject> gorev;

  static void describe(TypeBuilder<kargosistem>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void count();
  bool complete() const { return sayi >= kargosayisi; }
  int sayi = 0;
  std::vector<Ref<GameObject>> arrived_;
};

}  // namespace ly
