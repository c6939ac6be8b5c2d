/*
 * Carries out shared driving steps on the lists and values the caller passes in, and keeps no
 * state of its own between calls. setUpWheels builds the records that placeWheelModels later moves
 * and spins. steerAndDrive and applyHandBrake write torques to the same rear wheels, so the later
 * call wins: a held hand brake has to come after the drive step, or its brake torque is
 * overwritten. The sound helpers work from the key state and the last throttle.
 */
#include "vehicles/WheelDrive.h"

#include <glm/geometric.hpp>

namespace ly {

List<WheelData> setUpWheels(RigidBody& body, const Transform& centreOfMass, const List<Ref<Transform>>& wheelsF,
                            const List<Ref<PhysicsWheel>>& front, const List<Ref<Transform>>& wheelsB,
                            const List<Ref<PhysicsWheel>>& back) {
  body.setCenterOfMass(centreOfMass.localPosition());
  List<WheelData> wheels;
  wheels.reserve(front.size() + back.size());
  // Models are looked up by the wheel's index, so each model list must be at least as long as its
  // wheel list.
  for (size_t i = 0; i < front.size(); ++i) wheels.push_back(SetupWheels(wheelsF[i], front[i]));
  for (size_t j = 0; j < back.size(); ++j) wheels.push_back(SetupWheels(wheelsB[j], back[j]));
  return wheels;
}

void steerAndDrive(const List<Ref<PhysicsWheel>>& front, const List<Ref<PhysicsWheel>>& back, float maxSteer,
                   float maxAccel, float coastingBrake, float throttle, float steering) {
  for (const auto& wheel : front) wheel->steerAngle = maxSteer * steering;
  if (throttle == 0.f) {
    for (const auto& wheel : back) wheel->brakeTorque = coastingBrake;
  } else {
    for (const auto& wheel : back) {
      wheel->brakeTorque = 0.f;
      wheel->motorTorque = maxAccel * throttle;
    }
  }
}

void applyHandBrake(const Input& input, KeyCode key, const List<Ref<PhysicsWheel>>& back, float maxBrake,
                    float maxAccel, float throttle) {
  if (input.held(key)) {
    for (const auto& wheel : back) wheel->brakeTorque = maxBrake;
  } else if (input.released(key)) {
    for (const auto& wheel : back) {
      wheel->brakeTorque = 0.f;
      wheel->motorTorque = maxAccel * throttle;
    }
  }
}

void placeWheelModels(List<WheelData>& wheels, const Transform& vehicle, float wheelRadius, float wheelOffset,
                      float stepLength) {
  const Vec3 up = vehicle.up();
  for (WheelData& wheel : wheels) {
    Transform& model = *wheel.wheelTransform;
    PhysicsWheel& col = *wheel.col;
    const Vec3 p = model.localPosition();
    float y;
    WheelHit hit;
    if (col.getGroundHit(hit)) {
      // Height of the model above the contact along the vehicle's up: 0.6 with a radius of 0.5
      // lowers the model by 0.1.
      const float d = glm::dot(model.position() - hit.point, up);
      y = p.y - (d - wheelRadius);
    } else {
      y = wheel.wheelStartPos.y - wheelOffset;
    }
    model.setLocalPosition({p.x, y, p.z});
    // rpm * 360 / 60 is degrees per second: 60 rpm over 0.02 s adds 7.2 degrees.
    wheel.rotation = wrap(wheel.rotation + stepLength * col.rpm() * 360.f / 60.f, 360.f);
    model.setLocalEuler({wheel.rotation, col.steerAngle, 90.f});
  }
}

AudioSource& soundSource(const Ref<GameObject>& object) {
  AudioSource* source = object->getComponent<AudioSource>();
  if (!source) throw MissingReference(object->name() + " has no AudioSource");
  return *source;
}

void soundHorn(const Input& input, KeyCode key, bool allowed, const Ref<GameObject>& soundSus, const Clip& horn) {
  if (input.pressed(key) && allowed) soundSource(soundSus).playOneShot(horn, 1.f);
}

void bendEnginePitch(AudioSource& engine, float lastThrottle, float minPitch, float maxPitch, float frameDelta) {
  // A 0.02 s frame closes 0.016 of the gap to maxPitch, or 0.03 of the gap to minPitch.
  if (lastThrottle != 0.f)
    engine.pitch = lerp(engine.pitch, maxPitch, frameDelta * kPitchRiseRate);
  else
    engine.pitch = lerp(engine.pitch, minPitch, frameDelta * kPitchFallRate);
}

}  // namespace ly
