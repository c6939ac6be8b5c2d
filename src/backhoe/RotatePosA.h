#pragma once
// One turning part (a tip that opens and closes) worked from hold buttons and a key chord, its
// angle held within its limits.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class RotatePosA : public Component {
 public:
  enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

  static void describe(TypeBuilder<RotatePosA>& t);

  void onFirstFrame() override;
  void onFrame() override;

  // On-screen buttons: each press sets its hold flag, the matching release clears it.
  void ucacbuton();
  void ucacbutondur();
  void uckapatbuton();
  void uckapatbutondur();

  KeyCode KeyFOR = KeyCode::None;
  KeyCode KeyAB = KeyCode::None;
  KeyCode KeyBAK = KeyCode::None;
  float speed = 0.f;
  float minValue = 0.f;
  float maxValue = 0.f;

 private:
  Vec3 myRotation{0.f};

 public:
  Ref<Transform> target;

 private:
  bool ucac = false, uckapat = false;

 public:
  RotAxis myRotAxis = RotAxis::XAxis;

 private:
  // One frame's turn: open (angle up) or close (angle down).
  void ucacma();
  void uckapatma();
};

}  // namespace ly
