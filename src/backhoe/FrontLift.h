#pragma once
// A left and a right slide of the loader worked by key chords; their work pitches the rear arm's
// hydraulic sound.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class RearArron;

class FrontLift : public Component {
 public:
  static void describe(TypeBuilder<FrontLift>& t);

  void onFrame() override;

  // One frame's slide of a side toward its forward or rear end.
  void FrontliftupL();
  void FrontliftdowenL();
  void FrontliftupR();
  void FrontliftdowenR();

  Ref<Transform> targetA_L;
  Ref<Transform> targetB_R;
  float speed = 0.f;  // m/s of both slides
  KeyCode KeyFOR_L = KeyCode::None;
  KeyCode KeyAB_L = KeyCode::None;
  KeyCode KeyBAK_L = KeyCode::None;
  Vec3 forwardPos_L{0.f};
  Vec3 rearPos_L{0.f};
  KeyCode KeyFOR_R = KeyCode::None;
  KeyCode KeyAB_R = KeyCode::None;
  KeyCode KeyBAK_R = KeyCode::None;
  Vec3 forwardPos_R{0.f};
  Vec3 rearPos_R{0.f};
  Ref<RearArron> soundG;

 private:
  float travel() const;
};

}  // namespace ly
