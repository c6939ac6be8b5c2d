#pragma once
// A hydraulic cylinder's two halves, kept aimed at each other after everything has moved.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class KinematicP : public Component {
 public:
  static void describe(TypeBuilder<KinematicP>& t);

  void onLateFrame() override;

  // Turns `first` to look at `second`, then `second` at `first`, each keeping its own up
  // direction, so the two halves of a cylinder stay on one line.
  static void aimAtEachOther(Transform& first, Transform& second);

  Ref<Transform> Stan_1;
  Ref<Transform> Stan_2;
};

}  // namespace ly
