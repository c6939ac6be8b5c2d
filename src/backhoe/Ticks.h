#pragma once
// One turning joint of the loader worked by a key chord, with its hydraulic cylinder; it drives
// the pitch of the rear arm's hydraulic sound.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class RearArron;

class Ticks : public Component {
 public:
  enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

  static void describe(TypeBuilder<Ticks>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override;

  // One frame's turn of the joint: its stored angle up, or down.
  void Ticksup();
  void Ticksdowen();

  Ref<Transform> Piston1A;
  Ref<Transform> Piston2A;
  KeyCode KeyFOR = KeyCode::None;
  KeyCode KeyAB = KeyCode::None;
  KeyCode KeyBAK = KeyCode::None;
  float speed = 0.f;
  float minValue = 0.f;
  float maxValue = 0.f;

 private:
  Vec3 myRotation{0.f};

 public:
  Ref<Transform> target_Ticks;
  RotAxis myRotAxis = RotAxis::XAxis;
  Ref<RearArron> soundR;
};

}  // namespace ly
