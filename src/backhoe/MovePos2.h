#pragma once
// Two parts that slide together by one key chord, each toward its own end position at the same
// speed, so they may arrive at different times.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class MovePos2 : public Component {
 public:
  static void describe(TypeBuilder<MovePos2>& t);

  void onFrame() override;

  Ref<Transform> targetB;
  Ref<Transform> target;
  float speed = 0.f;  // m/s
  KeyCode KeyFOR = KeyCode::None;
  KeyCode KeyAB = KeyCode::None;
  KeyCode KeyBAK = KeyCode::None;
  Vec3 forwardPos{0.f};
  Vec3 rearPos{0.f};
  Vec3 forwardPosB{0.f};
  Vec3 rearPosB{0.f};
};

}  // namespace ly
