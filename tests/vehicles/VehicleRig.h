#pragma once
// A small four-wheeled vehicle built in code around one of the drive controllers, with its
// bindings record, engine sound and horn source, for the drive tests.
#include <memory>
#include <vector>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "vehicles/UISpeedTractor.h"

namespace ly {

// A silent clip of the given length, so that a source plays it for that long.
inline Clip testClip(const char* name, float seconds) {
  WavData data;
  data.samples.assign(static_cast<size_t>(seconds * static_cast<float>(data.sampleRate)), 0);
  return Clip(std::make_shared<const AudioClip>(name, std::move(data)));
}

template <class Car>
struct VehicleRig {
  static constexpr bool kHasBindings = requires(Car& c) { c.keyControllerScript; };
  static constexpr bool kHasHorn = requires(Car& c) { c.SoundSus; };

  World world;
  GameObject* root = nullptr;
  Car* car = nullptr;
  RigidBody* body = nullptr;
  KeyController* keys = nullptr;
  AudioSource* engine = nullptr;
  AudioSource* soundSus = nullptr;
  UISpeedTractor* needle = nullptr;
  std::vector<PhysicsWheel*> front, back;
  std::vector<Transform*> models;  // front models, then rear ones
  Clip horn = testClip("horn", 1.f);
  Clip suspension = testClip("suspension", 2.f);
  Clip suspensionStop = testClip("suspensionStop", 0.5f);

  // On a ground plane the vehicle rests on its wheels; without one it is held still in the air
  // without gravity, so that its wheels never touch anything.
  explicit VehicleRig(bool onGround = true) {
    registerAllComponents();
    if (onGround) world.createObject("Ground").addComponent<GroundPlane>();
    needle = &world.createObject("Needle").addComponent<UISpeedTractor>();

    root = &world.createObject("Vehicle");
    root->transform().setPosition({0.f, 0.7f, 0.f});
    body = &root->addComponent<RigidBody>();
    body->mass = 1200.f;
    body->useGravity = onGround;
    root->addComponent<BoxCollider>().size = {1.8f, 0.5f, 3.6f};
    engine = &root->addComponent<AudioSource>();
    engine->clip = testClip("engine", 1.f);
    engine->loop = true;
    engine->pitch = 0.3f;

    GameObject& com = world.createObject("COM", &root->transform());
    com.transform().setLocalPosition({0.f, -0.3f, 0.1f});
    GameObject& modelParent = world.createObject("Wheels", &root->transform());
    const Vec3 places[] = {{-0.8f, 0.f, 1.2f}, {0.8f, 0.f, 1.2f}, {-0.8f, 0.f, -1.2f}, {0.8f, 0.f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
      GameObject& w = world.createObject("WheelCol" + std::to_string(i), &root->transform());
      w.transform().setLocalPosition(places[i]);
      PhysicsWheel& wheel = w.addComponent<PhysicsWheel>();
      wheel.radius = 0.35f;
      (i < 2 ? front : back).push_back(&wheel);
      GameObject& model = world.createObject("Wheel" + std::to_string(i), &modelParent.transform());
      model.transform().setLocalPosition(places[i] + Vec3(0.f, -0.2f, 0.f));
      models.push_back(&model.transform());
    }

    car = &root->addComponent<Car>();
    car->rg = body->refAs<RigidBody>();
    car->COM = com.nodeRef();
    for (int i = 0; i < 2; ++i) {
      car->WColForward.push_back(front[i]->template refAs<PhysicsWheel>());
      car->wheelsF.push_back(models[i]->gameObject().nodeRef());
      car->WColBack.push_back(back[i]->template refAs<PhysicsWheel>());
      car->wheelsB.push_back(models[2 + i]->gameObject().nodeRef());
    }
    car->wheelRadius = 0.35f;
    car->minPitch = 0.6f;
    car->maxPitch = 2.f;
    car->audioSourceCar = engine->template refAs<AudioSource>();
    if constexpr (kHasBindings) {
      keys = &world.createObject("Keys").addComponent<KeyController>();
      keys->handBrake = KeyCode::Space;
      keys->beepSound = KeyCode::H;
      car->keyControllerScript = keys->template refAs<KeyController>();
    }
    if constexpr (kHasHorn) {
      GameObject& sus = world.createObject("SoundSus", &root->transform());
      soundSus = &sus.addComponent<AudioSource>();
      car->SoundSus = sus.ref();
      car->horn = horn;
    }
  }

  // One frame of dt seconds: 0.02 runs one physics step, 0.005 none (until they add up).
  void frame(float dt = 0.02f) {
    world.tick(dt);
    world.input().newFrame();
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void setThrottle(float v) { world.input().setAxisOverride("Vertical", v); }
  void setSteering(float v) { world.input().setAxisOverride("Horizontal", v); }
  void key(KeyCode k, bool down) { world.input().setKey(k, down); }
};

}  // namespace ly
