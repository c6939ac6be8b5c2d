#pragma once
// The backhoe loader's front loader: the lift arm, the bucket plate and the linkage piece. Every
// arm step turns the plate and the linkage back by the same angle, so the bucket keeps its
// attitude as the arm rises; a step that would leave its limits is refused whole.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class AudioSource;

class FrontArrow : public Component {
 public:
  static void describe(TypeBuilder<FrontArrow>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override;

  // On-screen buttons: each press sets its hold flag, the matching release clears it.
  void indirbuton();
  void indirbutondur();
  void kaldirbuton();
  void kaldirbutondur();
  void butononkovakaldir();
  void butononkovakaldirdur();
  void butononkovaindir();
  void butononkovaindirdur();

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
  // Stored local Euler angles; only their x components change.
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
  Ref<Transform> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C;
  Ref<AudioSource> audioF;

 private:
  bool pressing = false, presiki = false, kova = false, kovaa = false;

  // The next angle of a step of sign s, and whether it stays within the limits.
  float nextPlate(float sign) const;
  float nextArm(float sign) const;
  bool plateAllowed(float sign) const;
  bool armAllowed(float sign) const;
  // The steps: the plate alone (indir +1, kaldir -1), the arm carrying the plate and linkage back
  // (kovaindir +1, kovakaldir -1). A refused step does nothing.
  void indir();
  void kaldir();
  void kovaindir();
  void kovakaldir();
  void plateStep(float sign);
  void armStep(float sign);
  float frameDelta() const;
};

}  // namespace ly
