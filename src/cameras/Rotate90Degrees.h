#pragma once
// A follow-camera rig whose target turns in quarter turns, by a swipe on its on-screen area or by
// Q and E; the camera trails the target smoothly.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"

namespace ly {

class Rotate90Degrees : public Component {
 public:
  static void describe(TypeBuilder<Rotate90Degrees>& t);

  void onCreate() override;
  void onFrame() override;
  void onLateFrame() override;
  void onPointerDragBegin(const PointerEvent& e) override;

  // The rig's turning step; a turn ends only when the pending angle reaches exactly zero.
  void Rotate();

  float distance = 20.f;         // metres behind the target, horizontally
  float height = 5.f;            // metres above the target
  float heightDamping = 2.f;     // per second
  float lookAtHeight = 0.f;      // metres above the target's origin
  float rotationSnapTime = 0.3f; // seconds
  float distanceSnapTime = 0.f;  // seconds

 private:
  Vec3 lookAtVector{0.f};
  float usedDistance = 0.f;
  float wantedRotationAngle = 0.f;
  float wantedHeight = 0.f;
  float currentRotationAngle = 0.f;
  float currentHeight = 0.f;
  Vec3 wantedPosition{0.f};
  float yVelocity = 0.f;
  float zVelocity = 0.f;

 public:
  Ref<Transform> targetObject;
  Ref<GameObject> _camera;

 private:
  float targetAngle = 0.f;  // degrees still to turn; the sign gives the sense
  bool _swipe = false;      // a turn is under way

 public:
  float rotationAmount = 1.f;  // degrees per frame; must divide 90
};

// Critically damped smoothing of an angle toward a target, the shorter way about the circle.
// `velocity` carries the smoothing's state from one call to the next.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace ly
