#pragma once
// The rear arm on a loader built in code. Every part moves one whole step per frame of kStep in
// its forward direction: legs 1 m, base slide 2 m, joints 1 to 4 by 1, 2, 3 and 4 degrees, the
// second slide 3 m, each far from its ends; every group has keys of its own.
#include <array>

#include "BackhoeRig.h"
#include "backhoe/RearArron.h"

namespace ly {

struct RearArronRig : BackhoeRig {
  RearArron& arm;
  Transform& legL;
  Transform& legR;
  Transform& base;
  std::array<Transform*, 4> joints{};
  Transform& slide;

  RearArronRig()
      : arm(machine.addComponent<RearArron>()),
        legL(node("LegL")),
        legR(node("LegR")),
        base(node("Base")),
        slide(node("Slide")) {
    arm.targetA_L = ref(legL);
    arm.targetB_R = ref(legR);
    arm.speed = 8.f;
    arm.forwardPos_L = arm.forwardPos_R = {0.f, 10.f, 0.f};
    arm.rearPos_L = arm.rearPos_R = {0.f, -10.f, 0.f};
    arm.arrow0 = ref(base);
    arm.speedRear_Arron = 16.f;
    arm.forwardPos_Arrow = {10.f, 0.f, 0.f};
    arm.rearPos_Arrow = {-10.f, 0.f, 0.f};
    arm.arrow5 = ref(slide);
    arm.speedRear_Arron5 = 24.f;
    arm.forwardPos_Arrow5 = {0.f, 0.f, 10.f};
    arm.rearPos_Arrow5 = {0.f, 0.f, -10.f};
    Ref<Transform>* jointRefs[4] = {&arm.Arrow1, &arm.Arrow2, &arm.Arrow3, &arm.Arrow4};
    for (int i = 0; i < 4; ++i) {
      joints[i] = &node("Joint" + std::to_string(i + 1));
      *jointRefs[i] = ref(*joints[i]);
      std::string n = std::to_string(i + 1);
      set(arm, "speedRear_Arrow" + n, 8.f * (i + 1));
      set(arm, "minValue_Arrow" + n, -45.f);
      set(arm, "maxValue_Arrow" + n, 45.f);
    }
    // Each joint on another axis, so that a step on the wrong axis shows.
    set(arm, "myRotAxis_Arrow1", "XAxis");
    set(arm, "myRotAxis_Arrow2", "YAxis");
    set(arm, "myRotAxis_Arrow3", "ZAxis");
    set(arm, "myRotAxis_Arrow4", "XAxis");

    arm.KeyAB_L = KeyCode::Z, arm.KeyFOR_L = KeyCode::Q, arm.KeyBAK_L = KeyCode::A;
    arm.KeyAB_R = KeyCode::X, arm.KeyFOR_R = KeyCode::W, arm.KeyBAK_R = KeyCode::S;
    arm.KeyAB_Arrow = KeyCode::C, arm.KeyFOR_Arrow = KeyCode::E, arm.KeyBAK_Arrow = KeyCode::D;
    arm.KeyAB_Arrow1 = KeyCode::V, arm.KeyFOR_Arrow1 = KeyCode::R, arm.KeyBAK_Arrow1 = KeyCode::F;
    arm.KeyAB_Arrow2 = KeyCode::B, arm.KeyFOR_Arrow2 = KeyCode::T, arm.KeyBAK_Arrow2 = KeyCode::G;
    arm.KeyAB_Arrow3 = KeyCode::N, arm.KeyFOR_Arrow3 = KeyCode::Y, arm.KeyBAK_Arrow3 = KeyCode::H;
    arm.KeyAB_Arrow4 = KeyCode::M, arm.KeyFOR_Arrow4 = KeyCode::U, arm.KeyBAK_Arrow4 = KeyCode::J;
    arm.KeyAB_Arrow5 = KeyCode::Comma, arm.KeyFOR_Arrow5 = KeyCode::I, arm.KeyBAK_Arrow5 = KeyCode::K;
  }

  // Joint i's (1 to 4) stored angle on its own axis.
  float jointAngle(int i) {
    int axis[4] = {0, 1, 2, 0};
    return get(arm, "myRotation_Arrow" + std::to_string(i))[axis[i - 1]].get<float>();
  }
  // Where every part is: left leg, right leg, base slide, joints 1 to 4, second slide.
  std::array<float, 8> state() {
    return {legL.localPosition().y, legR.localPosition().y, base.localPosition().x, jointAngle(1), jointAngle(2),
            jointAngle(3),          jointAngle(4),          slide.localPosition().z};
  }
};

}  // namespace ly
