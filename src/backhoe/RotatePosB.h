#pragma once
// A main arm with a front bucket and a linkage piece, turned about their z axes from hold buttons
// and key chords. An arm step turns the bucket and linkage back by its angle; a bucket step turns
// the linkage along at the arm's speed. A step that would leave its limits is refused whole.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class RotatePosB : public Component {
 public:
  static void describe(TypeBuilder<RotatePosB>& t);

  void onFirstFrame() override;
  void onFrame() override;

  // On-screen buttons: each press sets its hold flag, the matching release clears it.
  void anakolindirbuton();
  void anakolindirbutondur();
  void anakolkaldirbuton();
  void anakolkaldirdur();
  void onkovaindirbuton();
  void onkovaindirbutondur();
  void onkovakaldirbuton();
  void onkovakaldirbutondur();

  KeyCode KeyFOR1 = KeyCode::None;
  KeyCode KeyAB1 = KeyCode::None;
  KeyCode KeyBAK1 = KeyCode::None;
  KeyCode KeyFOR2 = KeyCode::None;
  KeyCode KeyAB2 = KeyCode::None;
  KeyCode KeyBAK2 = KeyCode::None;
  Ref<Transform> Det;
  Ref<Transform> arm;
  Ref<Transform> plate;

 private:
  Vec3 armRot{0.f};
  Vec3 plateRot{0.f};
  Vec3 DetRot{0.f};

 public:
  float armSpeed = 0.f;
  float plateSpeed = 0.f;
  float minArmAngle = 0.f;
  float maxArmAngle = 0.f;
  float minPlateAngle = 0.f;
  float maxPlateAngle = 0.f;

 private:
  bool indir = false, kaldir = false, onkolindir = false, onkolkaldir = false;

  float nextArm(float sign) const;
  float nextPlate(float sign) const;
  bool armAllowed(float sign) const;
  bool plateAllowed(float sign) const;
  void armStep(float sign);
  void bucketStep(float sign);
  void anakolindir();
  void anakolkaldir();
  void onkovaindir();
  void onkovakaldir();
};

}  // namespace ly
