#pragma once
// A small car built in code around NewCarController: four or six physics wheels (0 and 1 the
// front pair, 2 and 3 the rear, 4 and 5 a middle pair), their models, and the on-screen steering
// wheel on the car's object with its graphic on a canvas.
#include <string>
#include <vector>

#include "app/Components.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "vehicles/NewCarController.h"
#include "vehicles/SteeringWheel.h"

namespace ly {

struct CarRigOptions {
  int wheels = 4;
  bool onGround = true;  // without ground the car floats still, without gravity
  int raisedWheel = -1;  // this wheel hangs a metre up, clear of the ground
};

struct CarRig {
  World world;
  GameObject* root = nullptr;
  RigidBody* body = nullptr;
  NewCarController* car = nullptr;
  SteeringWheel* steering = nullptr;
  std::vector<PhysicsWheel*> wheels;
  std::vector<Transform*> models;

  explicit CarRig(CarRigOptions options = {}) {
    registerAllComponents();
    if (options.onGround) world.createObject("Ground").addComponent<GroundPlane>();

    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& graphic = world.createObject("WheelGraphic", &canvas.transform());
    auto& rect = graphic.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = Vec2(0.f);
    rect.anchoredPosition = {200.f, 200.f};
    rect.sizeDelta = {240.f, 240.f};
    auto& image = graphic.addComponent<Image>();

    world.beginLoad();
    root = &world.createObject("Car");
    root->transform().setPosition({0.f, 0.7f, 0.f});
    body = &root->addComponent<RigidBody>();
    body->mass = 1200.f;
    body->useGravity = options.onGround;
    root->addComponent<BoxCollider>().size = {1.8f, 0.5f, 3.6f};
    steering = &root->addComponent<SteeringWheel>();
    steering->UI_Element = image.refAs<Image>();

    const Vec3 places[] = {{-0.8f, 0.f, 1.2f}, {0.8f, 0.f, 1.2f}, {-0.8f, 0.f, -1.2f},
                           {0.8f, 0.f, -1.2f}, {-0.8f, 0.f, 0.f},  {0.8f, 0.f, 0.f}};
    car = &root->addComponent<NewCarController>();
    car->colWheels = options.wheels;
    car->m_WheelColliders.clear();
    car->m_WheelMeshes.clear();
    for (int i = 0; i < options.wheels; ++i) {
      GameObject& w = world.createObject("WheelCol" + std::to_string(i), &root->transform());
      w.transform().setLocalPosition(places[i] + Vec3(0.f, i == options.raisedWheel ? 1.f : 0.f, 0.f));
      PhysicsWheel& wheel = w.addComponent<PhysicsWheel>();
      wheel.radius = 0.35f;
      wheels.push_back(&wheel);
      car->m_WheelColliders.push_back(wheel.refAs<PhysicsWheel>());
      GameObject& model = world.createObject("Wheel" + std::to_string(i));
      models.push_back(&model.transform());
      car->m_WheelMeshes.push_back(model.ref());
    }
    car->m_CentreOfMassOffset = {0.f, -0.3f, 0.1f};
    car->m_MaximumSteerAngle = 30.f;
    car->m_FullTorqueOverAllWheels = 2000.f;
    car->m_ReverseTorque = 300.f;
    car->m_BrakeTorque = 5000.f;
    car->m_SlipLimit = 0.3f;
  }

  // Ends the car's creation (its creation hook runs with every field set) and settles it.
  CarRig& start(int settleFrames = 60) {
    world.endLoad();
    frames(settleFrames);
    return *this;
  }

  void frame(float dt = 0.02f) {
    world.tick(dt);
    world.input().newFrame();
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // Body velocity along the car's forward axis, m/s.
  void roll(float forward) { body->setVelocity(root->transform().forward() * forward); }
};

}  // namespace ly
