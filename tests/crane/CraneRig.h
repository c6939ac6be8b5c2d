/*
 * Assembles a small crane in an empty world and wires it to a CraneController, so that tests can
 * drive it without a scene file. The constructor builds the parents before the children and the
 * key and panel components before the crane that refers to them, and leaves the hook for last
 * because its cables need the boom. Tests then open the key gate, press keys or call handlers by
 * name, advance frames and read the transforms back. The pointers refer to objects inside the
 * rig's own world, so they are good only as long as the rig lives.
 */
#pragma once
// A crane truck's superstructure built in code: turret, boom with its cylinder and four sections,
// four outriggers, the HUD with its images and texts, the engine sound and the key bindings.
#include <array>
#include <string>

#include "PanelRig.h"
#include "crane/CraneController.h"
#include "crane/HookCrane.h"
#include "crane/KeyController.h"
#include "crane/ONOFFTruckCrane.h"
#include "host/core/Registry.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/render/Polyline.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "vehicles/CarControllerCrane.h"

namespace ly {

struct CraneRig {
  World world;
  KeyController* keys = nullptr;
  CraneController* crane = nullptr;
  InfoPanelCrane* panel = nullptr;
  AudioSource* engine = nullptr;
  Transform* turret = nullptr;
  Transform* boom = nullptr;
  Transform* cylinderA = nullptr;
  Transform* cylinderB = nullptr;
  // Entries past the requested section count stay null, so a test that asks for fewer sections
  // must not touch the rest.
  std::array<Transform*, 4> sections{};
  std::array<Transform*, 4> racks{};     // FL, FR, BL, BR
  std::array<Transform*, 4> supports{};  // FL, FR, BL, BR
  // The hook: a body stowed at its rest point 1.5 m under a kinematic boom tip, its cables, and
  // the power component that hears whether it is stowed.
  GameObject* hookObject = nullptr;
  RigidBody* hookBody = nullptr;
  RigidBody* tipBody = nullptr;
  Transform* hookRest = nullptr;
  GameObject* dopCable = nullptr;
  std::array<Polyline*, 5> cables{};
  ONOFFTruckCrane* power = nullptr;

  // The count may run from 0 to 4: both the section array and the table of extended positions have
  // four places, and the loop does not check. A smaller count gives a shorter arrowFor list, while
  // all four target positions are still set.
  explicit CraneRig(int sectionCount = 4) {
    registerAllComponents();
    keys = &world.createObject("Keys").addComponent<KeyController>();
    // Needs the key component from the line above, since it writes straight into its fields.
    bindKeys();

    GameObject& truck = world.createObject("Truck");
    engine = &truck.addComponent<AudioSource>();
    auto& drive = truck.addComponent<CarControllerCrane>();
    drive.audioSourceCar = engine->refAs<AudioSource>();
    drive.setEnabled(false);  // engine off: nothing pulls the pitch back to idle

    panel = &buildPanel(world);

    GameObject& root = world.createObject("Crane");
    crane = &root.addComponent<CraneController>();
    crane->keyControllerScript = keys->refAs<KeyController>();
    crane->InfoPanelCraneScript = panel->refAs<InfoPanelCrane>();
    crane->carControllerCraneScript = drive.refAs<CarControllerCrane>();

    turret = &node("Turret", root.transform());
    // Boom, sections and the lower cylinder end all hang below this node, so turning it carries
    // them round, while racks and supports hang on the root and stay put.
    crane->rotationCrane = nodeRef(*turret);
    crane->speedRotationCrane = 30.f;

    boom = &node("Boom", *turret, {0.f, 2.f, 0.f});
    // Starts between the two stops set below, leaving room both ways: at 10 degrees a second the
    // upper stop at 60 is four seconds away and the lower one at 0 two seconds.
    boom->setLocalEuler({20.f, 0.f, 0.f});
    crane->arrow0 = nodeRef(*boom);
    crane->minValueArrow0 = 0.f;
    crane->maxValueArrow0 = 60.f;
    crane->speedArrow0 = 10.f;
    // The cylinder's two ends have different parents, turret and boom, so the line between them
    // changes length and direction whenever the boom is raised or lowered.
    cylinderA = &node("CylinderA", *turret, {0.f, 1.f, 1.f});
    cylinderB = &node("CylinderB", *boom, {0.f, 0.f, 2.f});
    crane->pisA = nodeRef(*cylinderA);
    crane->pisB = nodeRef(*cylinderB);

    // The sections start at z = 2, so their ways out differ: 1, 4, 7 and 2. At the 1.2 a second
    // set below they arrive after about 0.8, 3.3, 5.8 and 1.7 seconds, which lets a test see one
    // section stopped while others still move.
    const Vec3 extended[4] = {{0, 0, 3}, {0, 0, 6}, {0, 0, 9}, {0, 0, 4}};
    for (int i = 0; i < sectionCount; ++i) {
      sections[i] = &node("Section" + std::to_string(i), *boom, {0.f, 0.f, 2.f});
      crane->arrowFor.push_back(nodeRef(*sections[i]));
    }
    crane->forArrow_0 = extended[0];
    crane->forArrow_1 = extended[1];
    crane->forArrow_2 = extended[2];
    crane->forArrow_3 = extended[3];
    // One behind the starting z of 2, so retracting has somewhere to go from the first frame too.
    crane->backArrow_0 = crane->backArrow_1 = crane->backArrow_2 = crane->backArrow_3 = {0.f, 0.f, 1.f};
    crane->speedArrowFor = 1.2f;

    // The order of the names fixes the array indexes, and the eight assignments below rely on it:
    // 0 is FL, 1 FR, 2 BL and 3 BR.
    const char* corners[4] = {"FL", "FR", "BL", "BR"};
    for (int i = 0; i < 4; ++i) {
      racks[i] = &node(std::string("Rack") + corners[i], root.transform());
      // Halfway between the back position at x = 0 and the forward one at x = 1, so a support can
      // move either way from the start. The racks at 0 likewise lie between their stops at -1 and
      // 1.
      supports[i] = &node(std::string("Support") + corners[i], root.transform(), {0.5f, 0.f, 0.f});
    }
    crane->rackFL = nodeRef(*racks[0]);
    crane->rackFR = nodeRef(*racks[1]);
    crane->rackBL = nodeRef(*racks[2]);
    crane->rackBR = nodeRef(*racks[3]);
    crane->supportFL = nodeRef(*supports[0]);
    crane->supportFR = nodeRef(*supports[1]);
    crane->supportBL = nodeRef(*supports[2]);
    crane->supportBR = nodeRef(*supports[3]);
    crane->uPRackFL = crane->uPRackFR = crane->uPRackBL = crane->uPRackBR = {0.f, 1.f, 0.f};
    crane->downRackFL = crane->downRackFR = crane->downRackBL = crane->downRackBR = {0.f, -1.f, 0.f};
    crane->forSupportFL = crane->forSupportFR = crane->forSupportBL = crane->forSupportBR = {1.f, 0.f, 0.f};
    crane->backSupportFL = crane->backSupportFR = crane->backSupportBL = crane->backSupportBR = {0.f, 0.f, 0.f};
    crane->speedRack = 0.6f;
    crane->speedSupport = 0.6f;

    GameObject& hook = world.createObject("Hook");
    auto& hookCrane = hook.addComponent<HookCrane>();
    // Hook and crane refer to each other, so both components must exist before either reference is
    // set.
    hookCrane.craneControllerScript = crane->refAs<CraneController>();
    crane->hookCraneScript = hookCrane.refAs<HookCrane>();
    crane->speedHoock = 1.f;
    // With a speed of one a second, 30 frames of paying out take this from 1 to 1.5.
    crane->limitHook = 1.f;
    buildHook(hook);
  }

  // Runs at the end of the constructor because it reads the crane, the boom and the key component.
  void buildHook(GameObject& hook) {
    world.system<PhysicsWorld>();
    GameObject& tip = world.createObject("BoomTipBody");
    tip.transform().setPosition({0.f, 10.f, 0.f});
    tipBody = &tip.addComponent<RigidBody>();
    // A kinematic body is moved by its transform and not by forces, so the weight of a hanging
    // hook cannot drag the tip down.
    tipBody->isKinematic = true;
    tipBody->useGravity = false;
    crane->arrowToHook = tipBody->refAs<RigidBody>();

    hookObject = &hook;
    hook.transform().setPosition({0.f, 8.5f, 0.f});
    hookBody = &hook.addComponent<RigidBody>();
    hookBody->mass = 40.f;
    // Kinematic from the start, which is how a stowed hook is held; releasing it hands the body
    // over to the physics.
    hookBody->isKinematic = true;
    GameObject& block = world.createObject("Block", &hook.transform());
    // Tag and collider sit on a child of the hook, so code that meets this collider must go up to
    // the parent to reach the rigid body.
    block.setTag("Hook");
    block.addComponent<BoxCollider>().size = {0.4f, 0.45f, 0.3f};
    crane->hook = hook.ref();
    // Has the hook's starting position but a holder of its own, so it stays in place when the hook
    // swings away or the boom moves, and a stowed hook has a fixed point to return to.
    hookRest = &node("HookRest", world.createObject("RestHolder").transform(), {0.f, 8.5f, 0.f});
    crane->onHookPoint = nodeRef(*hookRest);
    dopCable = &world.createObject("DopCable");
    crane->dopCable = dopCable->ref();

    Ref<Polyline>* fields[5] = {&crane->cableArrow1, &crane->cableHook1, &crane->cableHook2, &crane->cableHook3,
                                &crane->cableHook4};
    // Laid out in pairs: cable i runs from entry 2i to entry 2i + 1, so cable 3 takes entries 6
    // and 7, pointHook1C and pointHook2C. Reordering one table without the other would cross the
    // cables.
    Ref<Transform>* ends[10] = {&crane->pointCable_1A, &crane->pointCable_2A, &crane->pointHook1A, &crane->pointHook2A,
                                &crane->pointHook1B,   &crane->pointHook2B,   &crane->pointHook1C, &crane->pointHook2C,
                                &crane->pointHook1D,   &crane->pointHook2D};
    for (int i = 0; i < 5; ++i) {
      cables[i] = &world.createObject("Cable" + std::to_string(i)).addComponent<Polyline>();
      cables[i]->widthMultiplier = 0.5f;
      *fields[i] = cables[i]->refAs<Polyline>();
      // Cable 0 runs from the boom to the tip, the other four from the tip to the hook. The offset
      // of 0.1 per index keeps the end points apart, so a cable tied to a wrong node can be told
      // by its position.
      Transform& from = node("From" + std::to_string(i), i == 0 ? *boom : tip.transform(), {0.1f * i, 0.f, 0.f});
      Transform& to = node("To" + std::to_string(i), i == 0 ? tip.transform() : hook.transform(), {0.f, 0.2f, 0.1f * i});
      *ends[2 * i] = nodeRef(from);
      *ends[2 * i + 1] = nodeRef(to);
    }

    power = &world.createObject("Power").addComponent<ONOFFTruckCrane>();
    power->keyControllerScript = keys->refAs<KeyController>();
    crane->oNOFFTruckCraneScripr = power->refAs<ONOFFTruckCrane>();
  }

  // Calls a handler by name, as a bound on-screen button does.
  void call(Component& c, const std::string& handler) {
    const HandlerInfo* h = c.type()->handler(handler);
    // A misspelt handler name stops the test here; otherwise the call would do nothing and a check
    // for "no change" would pass by mistake.
    if (!h) throw std::runtime_error("no handler " + handler);
    h->call(c, Json::array());
  }
  void call(const std::string& handler) { call(*crane, handler); }

  // Takes the world from the parent, which is why it can be static. The position is relative to
  // that parent.
  static Transform& node(const std::string& name, Transform& parent, Vec3 localPosition = Vec3(0.f)) {
    GameObject& o = parent.gameObject().world().createObject(name, &parent);
    o.transform().setLocalPosition(localPosition);
    return o.transform();
  }
  static Ref<Transform> nodeRef(Transform& t) { return t.gameObject().nodeRef(); }

  // Every crane and outrigger binding on a key of its own.
  void bindKeys() {
    // No key appears twice, so a single press cannot move two joints and a test can tell which
    // binding acted.
    keys->rotationCraneLeft = KeyCode::Q;
    keys->rotationCraneRight = KeyCode::E;
    keys->arrowUp = KeyCode::R;
    keys->arrowDown = KeyCode::F;
    keys->arrowForward_A = KeyCode::T;
    keys->arrowBack_B = KeyCode::G;
    keys->arrow_AB = KeyCode::LeftShift;
    keys->hookUp_A = KeyCode::Y;
    keys->hookDown_B = KeyCode::H;
    keys->hook_AB = KeyCode::LeftControl;
    keys->supportsFL_A = KeyCode::Alpha1;
    keys->supportsFL_B = KeyCode::Alpha2;
    keys->supportsFL_AB = KeyCode::Z;
    keys->supportsFR_A = KeyCode::Alpha3;
    keys->supportsFR_B = KeyCode::Alpha4;
    keys->supportsFR_AB = KeyCode::X;
    keys->supportsBL_A = KeyCode::Alpha5;
    keys->supportsBL_B = KeyCode::Alpha6;
    keys->supportsBL_AB = KeyCode::C;
    keys->supportsBR_A = KeyCode::Alpha7;
    keys->supportsBR_B = KeyCode::Alpha8;
    keys->supportsBR_AB = KeyCode::V;
    keys->supportsLiftFL_A = KeyCode::U;
    keys->supportsLiftFL_B = KeyCode::J;
    keys->supportsLiftFL_AB = KeyCode::B;
    keys->supportsLiftFR_A = KeyCode::I;
    keys->supportsLiftFR_B = KeyCode::K;
    keys->supportsLiftFR_AB = KeyCode::N;
    keys->supportsLiftBL_A = KeyCode::O;
    keys->supportsLiftBL_B = KeyCode::L;
    keys->supportsLiftBL_AB = KeyCode::M;
    keys->supportsLiftBR_A = KeyCode::P;
    keys->supportsLiftBR_B = KeyCode::Semicolon;
    keys->supportsLiftBR_AB = KeyCode::Comma;
  }

  // Crane power and a released hook, as the power component and the hook key leave them.
  void openKeyGate(bool power = true, bool hookOut = true) {
    crane->onOffCrane_Bool = power;
    // Sets the flag by its field name without running the release itself: the hook body stays
    // kinematic and gets no rope joint. A test that needs a really hanging hook has to add the
    // joint or go through the release.
    FieldAccess::set(*crane, "startArrow_Bool", hookOut);
  }

  // Only records that the key is down; nothing reacts before the next frame, and the key stays
  // down until release() is called.
  void press(KeyCode k) { world.input().setKey(k, true); }
  void release(KeyCode k) { world.input().setKey(k, false); }
  void frame(float dt = kFrame) { world.tick(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  float boomAngle() const { return boom->localEuler().x; }
  // The turret's heading about the vertical, signed degrees.
  float heading() const { return deltaAngle(0.f, turret->localEuler().y); }
};

}  // namespace ly
