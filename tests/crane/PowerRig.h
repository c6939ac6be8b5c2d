/*
 * Adds the parts the power component switches to the base crane rig, and gives tests the means to
 * drive and read them. The constructor binds the keys, dresses the crane truck and a second truck
 * through vehicle and fitDrive, builds the cameras and icons, and only then fills the power
 * component's references, since these must point at finished objects. Tests move time on with step
 * and tap, then read the outcome through field, poweredOn, powerText and anyEnabled.
 */
#pragma once
// The crane scene's electrics built in code on top of the crane rig: the truck and the crane
// truck with their drives, engine sounds, lamps and lamp materials, the orbit and cabin cameras,
// the icons, and the power component wired to all of them.
#include <memory>

#include "cameras/CamCabine.h"
#include "cameras/CameraOrbitCar.h"
#include "crane/CraneRig.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/render/Camera.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Light.h"
#include "vehicles/CarControllerTruck.h"

namespace ly {

// Each action has its own key, so tapping one does not set off another of these five.
inline constexpr KeyCode kCameraKey = KeyCode::F2;
inline constexpr KeyCode kHeadlightKey = KeyCode::F3;
inline constexpr KeyCode kIndicatorKey = KeyCode::F4;
inline constexpr KeyCode kPowerKey = KeyCode::F5;
inline constexpr KeyCode kHookKey = KeyCode::F6;

// The two icon colours differ in alpha alone: 50 of 255 leaves the dim one about a fifth opaque.
inline const Color kLitIcon{255, 255, 255, 255};
inline const Color kDimIcon{255, 255, 255, 50};

// The raw pointers only refer to objects and components created in the world, so a Vehicle must
// not be used after that world is gone.
struct Vehicle {
  GameObject* root = nullptr;
  AudioSource* engine = nullptr;
  std::vector<Light*> headlights;
  std::vector<Light*> indicators;
  MaterialPtr lamps;
};

// The base constructor has run before this one's body, which relies on it for keys, engine, power,
// crane and panel.
struct PowerRig : CraneRig {
  CarControllerTruck* truckDrive = nullptr;
  CarControllerCrane* craneDrive = nullptr;
  Vehicle truck, craneTruck;
  Camera* orbit = nullptr;
  Camera* cabin = nullptr;
  AudioSource* orbitAudio = nullptr;
  CameraOrbitCar* orbitControl = nullptr;
  BoxCollider* com1 = nullptr;
  Image* headlightsIcon = nullptr;
  Image* indicatorIcon = nullptr;

  PowerRig() {
    keys->cameraCraneA_B = kCameraKey;
    keys->headlinghts = kHeadlightKey;
    keys->turning = kIndicatorKey;
    keys->onOffCrane = kPowerKey;
    keys->onOffHook = kHookKey;

    // The base rig's engine object must already carry this drive, because the pointer is
    // dereferenced just below without a check.
    craneDrive = engine->gameObject().getComponent<CarControllerCrane>();
    craneTruck = vehicle(engine->gameObject(), "crane");
    fitDrive(*craneDrive, craneTruck);
    GameObject& hauler = world.createObject("Hauler");
    truck = vehicle(hauler, "truck");
    truckDrive = &hauler.addComponent<CarControllerTruck>();
    // The truck's drive starts disabled, while the crane truck's is left as the base rig set it.
    truckDrive->setEnabled(false);
    fitDrive(*truckDrive, truck);
    GameObject& coupling = world.createObject("Com1", &hauler.transform());
    com1 = &coupling.addComponent<BoxCollider>();
    com1->isTrigger = true;
    com1->setEnabled(false);

    GameObject& orbitObject = world.createObject("OrbitCamera");
    orbit = &orbitObject.addComponent<Camera>();
    orbitAudio = &orbitObject.addComponent<AudioSource>();
    orbitControl = &orbitObject.addComponent<CameraOrbitCar>();
    orbitControl->keyControllerScript = keys->refAs<KeyController>();
    GameObject& cabinObject = world.createObject("CabinCamera");
    cabin = &cabinObject.addComponent<Camera>();
    cabin->setEnabled(false);
    cabinObject.addComponent<CamCabine>().keyControllerScript = keys->refAs<KeyController>();

    headlightsIcon = &world.createObject("HeadlightsIcon").addComponent<Image>();
    indicatorIcon = &world.createObject("IndicatorIcon").addComponent<Image>();

    power->startEngine = Clip::load("sounds/engine_start.wav");
    power->stopEngine = Clip::load("sounds/engine_stop.wav");
    power->cameraCranTruck = orbit->refAs<Camera>();
    power->camCabine = cabin->refAs<Camera>();
    power->cameraOrbitCarScript = orbitControl->refAs<CameraOrbitCar>();
    power->materialTruck = truck.lamps;
    power->headlights_Truck = refs(truck.headlights);
    power->turnIndicatorTruck = refs(truck.indicators);
    power->carControllerTruck = truckDrive->refAs<CarControllerTruck>();
    power->sound_Truck = truck.engine->refAs<AudioSource>();
    // This field takes the coupling object, not the collider on it; the rig keeps the collider in
    // com1 so tests can look at it directly.
    power->com1 = coupling.ref();
    power->materialCrane = craneTruck.lamps;
    power->headlights_Crane = refs(craneTruck.headlights);
    power->turnIndicatorCrane = refs(craneTruck.indicators);
    power->carControllerCrane = craneDrive->refAs<CarControllerCrane>();
    power->sound_Crane = craneTruck.engine->refAs<AudioSource>();
    // The power component refers to the crane controller through two fields, this one and
    // craneController below, and both must be given the same one.
    power->craneControllerScript = crane->refAs<CraneController>();
    power->headlightsImage = headlightsIcon->refAs<Image>();
    power->turnIndicatorImage = indicatorIcon->refAs<Image>();
    power->turnIndicatorSound = Clip::load("sounds/indicator_tick.wav");
    power->craneController = crane->refAs<CraneController>();
    power->InfoPanelCraneScript = panel->refAs<InfoPanelCrane>();
  }

  // A vehicle body held still (kinematic), its engine sound and its lamps, all dark.
  Vehicle vehicle(GameObject& root, const std::string& name) {
    Vehicle v;
    v.root = &root;
    // Takes the body the root already has and adds one only if there is none, so a root that comes
    // with a body does not get a second. The engine sound below is handled the same way.
    auto& body = root.getComponent<RigidBody>() ? *root.getComponent<RigidBody>() : root.addComponent<RigidBody>();
    body.isKinematic = true;
    v.engine = root.getComponent<AudioSource>() ? root.getComponent<AudioSource>() : &root.addComponent<AudioSource>();
    v.engine->clip = Clip::load("sounds/engine_loop.wav");
    v.engine->loop = true;
    // Lamp names count from 0, so the truck gets "truck headlight 0" and "truck headlight 1", then
    // "truck indicator 0" to "truck indicator 3".
    for (int i = 0; i < 2; ++i) v.headlights.push_back(lamp(root, name + " headlight " + std::to_string(i)));
    for (int i = 0; i < 4; ++i) v.indicators.push_back(lamp(root, name + " indicator " + std::to_string(i)));
    v.lamps = std::make_shared<Material>(name + "Lamps");
    return v;
  }
  Light* lamp(GameObject& root, const std::string& name) {
    // As a child of the root the lamp moves along with the vehicle.
    auto& light = world.createObject(name, &root.transform()).addComponent<Light>();
    light.setEnabled(false);
    return &light;
  }
  static List<Ref<Light>> refs(const std::vector<Light*>& lights) {
    List<Ref<Light>> out;
    for (Light* l : lights) out.push_back(l->refAs<Light>());
    return out;
  }
  // What a drive needs to run without wheels: its body, centre of mass, engine sound, horn source.
  template <class Drive>
  void fitDrive(Drive& drive, Vehicle& v) {
    // Call this only on a result of vehicle(): the body and engine sound read below are
    // dereferenced unchecked, and vehicle() is what ensures they exist.
    drive.keyControllerScript = keys->refAs<KeyController>();
    drive.rg = v.root->getComponent<RigidBody>()->template refAs<RigidBody>();
    drive.COM = node(v.root->name() + " COM", v.root->transform()).gameObject().nodeRef();
    drive.audioSourceCar = v.engine->template refAs<AudioSource>();
    // The horn gets a child object with its own audio source, apart from the engine's, and the
    // drive is handed the object rather than the source.
    GameObject& horn = world.createObject(v.root->name() + " horn", &v.root->transform());
    horn.addComponent<AudioSource>();
    drive.SoundSus = horn.ref();
    drive.minPitch = 1.f;
    drive.maxPitch = 1.5f;
  }

  // Frames with the last frame's presses and releases cleared first, as the platform does.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world.input().newFrame();
      frame();
    }
  }
  // The press must come after newFrame, which would otherwise clear it before frame() could see
  // it. A tap therefore takes two frames, one in which the key goes down and one in which it comes
  // up.
  void tap(KeyCode k) {
    world.input().newFrame();
    press(k);
    frame();
    world.input().newFrame();
    release(k);
    frame();
  }
  void handler(const std::string& name) { call(*power, name); }
  // Throws if the component has no registered field of that name.
  Json field(Component& c, const std::string& name) { return FieldAccess::get(c, name); }
  bool poweredOn() const { return crane->onOffCrane_Bool; }
  std::string powerText() { return panel->textStartCrane->text; }
  // One lit lamp is enough for true, so false means the whole set is dark; an empty list also
  // gives false.
  static bool anyEnabled(const std::vector<Light*>& lights) {
    for (Light* l : lights)
      if (l->enabled()) return true;
    return false;
  }
};

}  // namespace ly
