#pragma once
// An arm and a plate turned about their z axes by key chords: an arm step turns the plate back by
// its angle, a plate step leaves the arm alone. A step that would leave its limits is refused whole.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class RotatePosC : public Component {
 public:
  static void describe(TypeBuilder<RotatePosC>& t);

  void onFirstFrame() override;
  void onFrame() override;

  KeyCode KeyFOR1 = KeyCode::None;
  KeyCode KeyAB1 = KeyCode::None;
  KeyCode KeyBAK1 = KeyCode::None;
  KeyCode KeyFOR2 = KeyCode::None;
  KeyCode KeyAB2 = KeyCode::None;
  KeyCode KeyBAK2 = KeyCode::None;
  Ref<Transform> arm;
  Ref<Transform> plate;

 private:
  Vec3 armRot{0.f};
  Vec3 plateRot{0.f};

 public:
  float armSpeed = 0.f;
  float plateSpeed = 0.f;
  float minArmAngle = 0.f;
  float maxArmAngle = 0.f;
  float minPlateAngle = 0.f;
  float maxPlateAngle = 0.f;

 private:
  // Makes the step of the given sign when it stays within the limits; true when it did.
  bool armStep(float sign);
  bool plateStep(float sign);
};

}  // namespace ly
