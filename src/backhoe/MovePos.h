#pragma once
// A part that slides between two local positions (an arm section that extends and shortens) from
// hold buttons and a key chord.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class MovePos : public Component {
 public:
  static void describe(TypeBuilder<MovePos>& t);

  void onFrame() override;

  // On-screen buttons: each press sets its hold flag, the matching release clears it.
  void birincikoluzaltbuton();
  void birincikoluzaltbutondur();
  void birincikolkisaltbuton();
  void birincikolkisaltbutondur();

  Ref<Transform> target;
  float speed = 0.f;  // m/s
  KeyCode KeyFOR = KeyCode::None;
  KeyCode KeyAB = KeyCode::None;
  KeyCode KeyBAK = KeyCode::None;
  Vec3 forwardPos{0.f};
  Vec3 rearPos{0.f};

 protected:
  // The fields and handlers, for this type and for its twin that content names apart.
  template <class C>
  static void describeSlide(TypeBuilder<C>& t);

 private:
  bool uzat = false, kisalt = false;

  void birincikoluzalt();
  void birincikolkisalt();
};

}  // namespace ly
