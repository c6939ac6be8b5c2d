#pragma once
// The forklift's lifting gear: the fork carriage runs up and down the mast, and once it is higher
// than the mast marker the inner mast goes up with it, both within fixed limits. Driven by the
// three-position lift lever (-1, 0, +1) or held Page Up / Page Down, every physics step.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Slider.h"

namespace ly {

class ForkController : public Component {
 public:
  Ref<Transform> fork;     // the fork carriage, moved along its own up axis
  Ref<Transform> mast;     // the inner mast
  Ref<Transform> pos1;     // local height: lowest carriage and mast
  Ref<Transform> pos2;     // local height: highest carriage
  Ref<Transform> mastPos;  // local height: highest mast; local z: the mast's depth; world height: mast pick-up
  Ref<Slider> _forkSlide;  // the lift lever
  float speedTranslate = 0.5f;  // m/s

  static void describe(TypeBuilder<ForkController>& t);

  void onPhysicsStep() override;
  // One physics step of travel up and/or down (both: up, then down again).
  void moveFork(bool up, bool down);

 private:
  bool mastMoveTrue = false;  // the mast goes along in this step
};

}  // namespace ly
