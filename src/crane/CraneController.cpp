#include "crane/CraneController.h"

#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/KeyController.h"
#include "crane/KinematicP.h"
#include "crane/ONOFFTruckCrane.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/ConstantForce.h"
#include "host/core/World.h"
#include "vehicles/CarControllerCrane.h"

namespace ly {

namespace {
constexpr float kWorkingPitch = 1.89f;
constexpr float kPitchFollow = 0.8f;
// The rope's anchor on the hook block, in the hook's own frame.
constexpr Vec3 kHookRopeAnchor{0.f, 0.62f, 0.f};
constexpr float kHangingHookDrag = 2.f;
// The second rope is drawn at one fixed width, whatever the scene set.
constexpr float kSecondRopeWidth = 0.017f;

void drawCable(Polyline& line, const Transform& from, const Transform& to) {
  line.points = {from.position(), to.position()};
}
}  // namespace

void CraneController::onFirstFrame() { myRotationArrow0 = arrow0->localEuler(); }

void CraneController::onFrame() {
  runHolds();
  CheckIsKin();
  ArrowCableLine();
  HookCableLine1();
  HookCableLine2();
  HookCableLine3();
  HookCableLine4();
  stopHook = !(limitHook < 0.f);
  craneKeys();
  OnOffHookKey();
  outriggerKeys();
}

void CraneController::runHolds() {
  // Opposite holds are not exclusive: both run, in this order.
  if (ayakgenislet) ayaksistemgenislet();
  if (ayakdaralt) ayaksistemdaralt();
  if (ayaklarac) ayaksistemac();
  if (ayaklarkapat) ayaksistemkapat();
  if (koluzat) kolsistemuzat();
  if (kolkisalt) kolsistemkisalt();
  if (kolindir) kolsistemindir();
  if (kolkaldir) kolsistemkaldir();
  if (kabinsag) kabinsagcalistir();
  if (kabinsol) kabinsolcalistir();
  if (halatindir) halatsistemindir();
  if (halatkaldir) halatsistemkaldir();
}

bool CraneController::held(KeyCode key) const { return world().input().held(key); }

void CraneController::craneKeys() {
  // The gate is read afresh for each group, as it stands at that moment.
  auto open = [this] { return onOffCrane_Bool && startArrow_Bool; };
  // The key named "left" turns the turret the same way as the turn-right button.
  if (open()) {
    if (held(keyControllerScript->rotationCraneLeft))
      kabinsagcalistir();
    else if (held(keyControllerScript->rotationCraneRight))
      kabinsolcalistir();
  }
  if (open()) {
    if (held(keyControllerScript->arrowUp))
      kolsistemkaldir();
    else if (held(keyControllerScript->arrowDown))
      kolsistemindir();
  }
  if (open()) {
    if (held(keyControllerScript->arrowForward_A) && held(keyControllerScript->arrow_AB))
      kolsistemuzat();
    else if (held(keyControllerScript->arrowBack_B) && held(keyControllerScript->arrow_AB))
      kolsistemkisalt();
  }
  if (open()) {
    if (held(keyControllerScript->hookUp_A) && held(keyControllerScript->hook_AB))
      halatsistemindir();
    else if (held(keyControllerScript->hookDown_B) && held(keyControllerScript->hook_AB) && stopHook)
      halatsistemkaldir();
  }
}

void CraneController::outriggerKeys() {
  KeyController& keys = *keyControllerScript;
  outriggerKeyGroup(keys.supportsFL_A, keys.supportsFL_B, keys.supportsFL_AB, rackFL_Bool, &CraneController::RackFL);
  outriggerKeyGroup(keys.supportsFR_A, keys.supportsFR_B, keys.supportsFR_AB, rackFR_Bool, &CraneController::RackFR);
  outriggerKeyGroup(keys.supportsBL_A, keys.supportsBL_B, keys.supportsBL_AB, rackBL_Bool, &CraneController::RackBL);
  outriggerKeyGroup(keys.supportsBR_A, keys.supportsBR_B, keys.supportsBR_AB, rackBR_Bool, &CraneController::RackBR);
  outriggerKeyGroup(keys.supportsLiftFL_A, keys.supportsLiftFL_B, keys.supportsLiftFL_AB, supportFL_Bool,
                    &CraneController::SupportFL);
  outriggerKeyGroup(keys.supportsLiftFR_A, keys.supportsLiftFR_B, keys.supportsLiftFR_AB, supportFR_Bool,
                    &CraneController::SupportFR);
  outriggerKeyGroup(keys.supportsLiftBL_A, keys.supportsLiftBL_B, keys.supportsLiftBL_AB, supportBL_Bool,
                    &CraneController::SupportBL);
  outriggerKeyGroup(keys.supportsLiftBR_A, keys.supportsLiftBR_B, keys.supportsLiftBR_AB, supportBR_Bool,
                    &CraneController::SupportBR);
}

void CraneController::outriggerKeyGroup(KeyCode towardFirst, KeyCode towardSecond, KeyCode chord, bool& direction,
                                        void (CraneController::*step)()) {
  if (!onOffCrane_Bool || !held(chord)) return;
  if (held(towardFirst))
    direction = true;
  else if (held(towardSecond))
    direction = false;
  else
    return;
  (this->*step)();
  SoundPitchCraneON();
}

void CraneController::onLateFrame() {
  // The luffing cylinder's halves stay on one line whatever the boom angle.
  if (pisA && pisB) KinematicP::aimAtEachOther(*pisA, *pisB);
}

void CraneController::kabinsagcalistir() {
  float dt = world().time().delta;
  rotationCrane->rotate(kUp, speedRotationCrane * dt, Space::World);
  SoundPitchCraneON();
  panelRotation += dt;
  InfoPanelCraneScript->rotZ -= InfoPanelCraneScript->speesRotation * dt;
  InfoPanelCraneScript->IndicatorCraneRot();
}

void CraneController::kabinsolcalistir() {
  float dt = world().time().delta;
  rotationCrane->rotate(kUp, -speedRotationCrane * dt, Space::World);
  SoundPitchCraneON();
  panelRotation -= dt;
  InfoPanelCraneScript->rotZ += InfoPanelCraneScript->speesRotation * dt;
  InfoPanelCraneScript->IndicatorCraneRot();
}

void CraneController::Arron0UP() {
  myRotationArrow0.x =
      clamp(myRotationArrow0.x + speedArrow0 * world().time().delta, minValueArrow0, maxValueArrow0);
  arrow0->setLocalEuler(myRotationArrow0);
}

void CraneController::Arron0DOWN() {
  myRotationArrow0.x =
      clamp(myRotationArrow0.x - speedArrow0 * world().time().delta, minValueArrow0, maxValueArrow0);
  arrow0->setLocalEuler(myRotationArrow0);
}

// The angle meter counts frames of command, one per frame, and runs on at the boom's end stops.
void CraneController::kolsistemkaldir() {
  Arron0UP();
  SoundPitchCraneON();
  InfoPanelCrane& panel = *InfoPanelCraneScript;
  panel.IndicatorCranePos2();
  panel.arrowPos2 -= panel.speesArrowPos2 * world().time().delta;
  panel.InMeter();
  panel.IndicatorCranePos2();
  panel.meterArrowPos2 -= 1;
}

void CraneController::kolsistemindir() {
  Arron0DOWN();
  SoundPitchCraneON();
  InfoPanelCrane& panel = *InfoPanelCraneScript;
  panel.IndicatorCranePos2();
  panel.arrowPos2 += panel.speesArrowPos2 * world().time().delta;
  panel.InMeter();
  panel.IndicatorCranePos2();
  panel.meterArrowPos2 += 1;
}

void CraneController::ArrowFor() {
  // All sections move at once, each at the same speed toward its own end position.
  float step = speedArrowFor * world().time().delta;
  const Vec3 targets[4][2] = {
      {forArrow_0, backArrow_0}, {forArrow_1, backArrow_1}, {forArrow_2, backArrow_2}, {forArrow_3, backArrow_3}};
  for (size_t i = 0; i < 4; ++i) {
    Transform& section = *arrowFor[i];
    Vec3 target = arrowFor_Bool ? targets[i][0] : targets[i][1];
    section.setLocalPosition(stepToward(section.localPosition(), target, step));
  }
}

void CraneController::kolsistemuzat() {
  arrowFor_Bool = true;
  ArrowFor();
  SoundPitchCraneON();
  InfoPanelCrane& panel = *InfoPanelCraneScript;
  panel.arrowPos1 -= panel.speesArrowPos1 * world().time().delta;
  panel.InMeter();
  panel.IndicatorCranePos1();
  panel.meterArrowPos1 -= 1;
}

void CraneController::kolsistemkisalt() {
  arrowFor_Bool = false;
  ArrowFor();
  SoundPitchCraneON();
  InfoPanelCrane& panel = *InfoPanelCraneScript;
  panel.arrowPos1 += panel.speesArrowPos1 * world().time().delta;
  panel.InMeter();
  panel.IndicatorCranePos1();
  panel.meterArrowPos1 += 1;
}

void CraneController::halatsistemindir() {
  limitHook += speedHoock * world().time().delta;
  hookCraneScript->UpDownHook();
  SoundPitchCraneON();
}

void CraneController::halatsistemkaldir() {
  // The last step may leave the payout a little below zero; hauling in stops there.
  if (limitHook < 0.f) return;
  limitHook -= speedHoock * world().time().delta;
  hookCraneScript->UpDownHook();
  SoundPitchCraneON();
}

void CraneController::SoundPitchCraneON() {
  // Only pulls up: the drive controller's own sound step brings the pitch back to idle.
  AudioSource& engine = *carControllerCraneScript->audioSourceCar;
  engine.pitch = lerp(engine.pitch, kWorkingPitch, world().time().delta * kPitchFollow);
}

void CraneController::slide(Ref<Transform>& part, Vec3 first, Vec3 second, bool towardFirst, float speed) {
  part->setLocalPosition(stepToward(part->localPosition(), towardFirst ? first : second, speed * world().time().delta));
}

void CraneController::RackFL() { slide(rackFL, uPRackFL, downRackFL, rackFL_Bool, speedRack); }
void CraneController::RackFR() { slide(rackFR, uPRackFR, downRackFR, rackFR_Bool, speedRack); }
void CraneController::RackBL() { slide(rackBL, uPRackBL, downRackBL, rackBL_Bool, speedRack); }
void CraneController::RackBR() { slide(rackBR, uPRackBR, downRackBR, rackBR_Bool, speedRack); }
void CraneController::SupportFL() { slide(supportFL, forSupportFL, backSupportFL, supportFL_Bool, speedSupport); }
void CraneController::SupportFR() { slide(supportFR, forSupportFR, backSupportFR, supportFR_Bool, speedSupport); }
void CraneController::SupportBL() { slide(supportBL, forSupportBL, backSupportBL, supportBL_Bool, speedSupport); }
void CraneController::SupportBR() { slide(supportBR, forSupportBR, backSupportBR, supportBR_Bool, speedSupport); }

void CraneController::openRack(bool& direction, void (CraneController::*step)(), bool open) {
  direction = open;
  (this->*step)();
  SoundPitchCraneON();
}

void CraneController::ayaksistemac() {
  openRack(rackFL_Bool, &CraneController::RackFL, true);
  openRack(rackFR_Bool, &CraneController::RackFR, true);
  openRack(rackBL_Bool, &CraneController::RackBL, true);
  openRack(rackBR_Bool, &CraneController::RackBR, true);
}

void CraneController::ayaksistemkapat() {
  openRack(rackFL_Bool, &CraneController::RackFL, false);
  openRack(rackFR_Bool, &CraneController::RackFR, false);
  openRack(rackBL_Bool, &CraneController::RackBL, false);
  openRack(rackBR_Bool, &CraneController::RackBR, false);
}

// Widening and narrowing leave the supports' own direction flags and the engine sound alone.
void CraneController::ayaksistemgenislet() {
  slide(supportFL, forSupportFL, backSupportFL, true, speedSupport);
  slide(supportFR, forSupportFR, backSupportFR, true, speedSupport);
  slide(supportBL, forSupportBL, backSupportBL, true, speedSupport);
  slide(supportBR, forSupportBR, backSupportBR, true, speedSupport);
}

void CraneController::ayaksistemdaralt() {
  slide(supportFL, forSupportFL, backSupportFL, false, speedSupport);
  slide(supportFR, forSupportFR, backSupportFR, false, speedSupport);
  slide(supportBL, forSupportBL, backSupportBL, false, speedSupport);
  slide(supportBR, forSupportBR, backSupportBR, false, speedSupport);
}

void CraneController::OnOffHook() {
  if (onHook_Bool)
    hokac();
  else
    hokkapat();
}

void CraneController::hokac() {
  GameObject& hookObject = *hook;
  RigidBody* body = hookObject.getComponent<RigidBody>();
  if (!body) throw MissingReference("the hook has no rigid body");
  body->isKinematic = false;
  // A hook already on its rope keeps that one joint, set up afresh from where it hangs now.
  AxisJoint* rope = hookObject.getComponent<AxisJoint>();
  if (!rope) rope = &hookObject.addComponent<AxisJoint>();
  rope->axis = kRight;
  rope->secondaryAxis = kUp;
  rope->xMotion = AxisMotion::Locked;
  rope->yMotion = AxisMotion::Limited;
  rope->zMotion = AxisMotion::Locked;
  rope->angularXMotion = AxisMotion::Free;
  rope->angularYMotion = AxisMotion::Locked;
  rope->angularZMotion = AxisMotion::Free;
  rope->anchor = kHookRopeAnchor;
  rope->autoConfigureConnectedAnchor = true;
  rope->setLinearLimit({});
  rope->setConnectedBody(arrowToHook);
  body->drag = kHangingHookDrag;
  if (!hookObject.getComponent<ConstantForce>()) hookObject.addComponent<ConstantForce>();
}

void CraneController::hokkapat() {
  GameObject& hookObject = *hook;
  RigidBody* body = hookObject.getComponent<RigidBody>();
  if (!body) throw MissingReference("the hook has no rigid body");
  if (AxisJoint* rope = hookObject.getComponent<AxisJoint>()) world().destroy(*rope);
  if (ConstantForce* lift = hookObject.getComponent<ConstantForce>()) world().destroy(*lift);
  body->isKinematic = true;
  hookObject.transform().setPosition(onHookPoint->position());
  hookObject.transform().setRotation(onHookPoint->rotation());
}

void CraneController::CheckIsKin() {
  RigidBody* body = hook->getComponent<RigidBody>();
  if (!body) throw MissingReference("the hook has no rigid body");
  oNOFFTruckCraneScripr->checkOoOffCraneTruck = body->isKinematic;
}

void CraneController::ArrowCableLine() { drawCable(*cableArrow1, *pointCable_1A, *pointCable_2A); }
void CraneController::HookCableLine1() { drawCable(*cableHook1, *pointHook1A, *pointHook2A); }
void CraneController::HookCableLine2() {
  drawCable(*cableHook2, *pointHook1B, *pointHook2B);
  cableHook2->widthMultiplier = kSecondRopeWidth;
}
void CraneController::HookCableLine3() { drawCable(*cableHook3, *pointHook1C, *pointHook2C); }
void CraneController::HookCableLine4() { drawCable(*cableHook4, *pointHook1D, *pointHook2D); }

void CraneController::OnOffHookKey() {
  if (!world().input().pressed(keyControllerScript->onOffHook)) return;
  if (onHook_Bool && onOffCrane_Bool) {
    OnOffHook();
    dopCable->setActive(false);
    startArrow_Bool = true;
    onHook_Bool = false;
  } else if (!onHook_Bool && onOffCrane_Bool && InfoPanelCraneScript->OnOffHoohIndicator_Bool) {
    OnOffHook();
    dopCable->setActive(true);
    startArrow_Bool = false;
    onHook_Bool = true;
  }
}

void CraneController::describe(TypeBuilder<CraneController>& t) {
  using C = CraneController;
  t.field("keyControllerScript", &C::keyControllerScript)
      .field("oNOFFTruckCraneScripr", &C::oNOFFTruckCraneScripr)
      .field("InfoPanelCraneScript", &C::InfoPanelCraneScript)
      .field("carControllerCraneScript", &C::carControllerCraneScript)
      .field("rotationCrane", &C::rotationCrane)
      .field("speedRotationCrane", &C::speedRotationCrane)
      .field("panelRotation", &C::panelRotation)
      .field("arrow0", &C::arrow0)
      .field("minValueArrow0", &C::minValueArrow0)
      .field("maxValueArrow0", &C::maxValueArrow0)
      .field("speedArrow0", &C::speedArrow0)
      .field("myRotationArrow0", &C::myRotationArrow0)
      .field("pisA", &C::pisA)
      .field("pisB", &C::pisB)
      .field("arrowFor", &C::arrowFor)
      .field("forArrow_0", &C::forArrow_0)
      .field("backArrow_0", &C::backArrow_0)
      .field("forArrow_1", &C::forArrow_1)
      .field("backArrow_1", &C::backArrow_1)
      .field("forArrow_2", &C::forArrow_2)
      .field("backArrow_2", &C::backArrow_2)
      .field("forArrow_3", &C::forArrow_3)
      .field("backArrow_3", &C::backArrow_3)
      .field("speedArrowFor", &C::speedArrowFor)
      .field("arrowFor_Bool", &C::arrowFor_Bool)
      .field("onHook_Bool", &C::onHook_Bool)
      .field("arrowToHook", &C::arrowToHook)
      .field("dopCable", &C::dopCable)
      .field("hook", &C::hook)
      .field("onHookPoint", &C::onHookPoint)
      .field("limitHook", &C::limitHook)
      .field("stopHook", &C::stopHook)
      .field("speedHoock", &C::speedHoock)
      .field("hookCraneScript", &C::hookCraneScript)
      .field("startArrow_Bool", &C::startArrow_Bool)
      .field("rackFL", &C::rackFL)
      .field("uPRackFL", &C::uPRackFL)
      .field("downRackFL", &C::downRackFL)
      .field("rackFL_Bool", &C::rackFL_Bool)
      .field("rackFR", &C::rackFR)
      .field("uPRackFR", &C::uPRackFR)
      .field("downRackFR", &C::downRackFR)
      .field("rackFR_Bool", &C::rackFR_Bool)
      .field("rackBL", &C::rackBL)
      .field("uPRackBL", &C::uPRackBL)
      .field("downRackBL", &C::downRackBL)
      .field("rackBL_Bool", &C::rackBL_Bool)
      .field("rackBR", &C::rackBR)
      .field("uPRackBR", &C::uPRackBR)
      .field("downRackBR", &C::downRackBR)
      .field("rackBR_Bool", &C::rackBR_Bool)
      .field("supportFL", &C::supportFL)
      .field("forSupportFL", &C::forSupportFL)
      .field("backSupportFL", &C::backSupportFL)
      .field("supportFL_Bool", &C::supportFL_Bool)
      .field("supportFR", &C::supportFR)
      .field("forSupportFR", &C::forSupportFR)
      .field("backSupportFR", &C::backSupportFR)
      .field("supportFR_Bool", &C::supportFR_Bool)
      .field("supportBL", &C::supportBL)
      .field("forSupportBL", &C::forSupportBL)
      .field("backSupportBL", &C::backSupportBL)
      .field("supportBL_Bool", &C::supportBL_Bool)
      .field("supportBR", &C::supportBR)
      .field("forSupportBR", &C::forSupportBR)
      .field("backSupportBR", &C::backSupportBR)
      .field("supportBR_Bool", &C::supportBR_Bool)
      .field("speedRack", &C::speedRack)
      .field("speedSupport", &C::speedSupport)
      .field("onOffCrane_Bool", &C::onOffCrane_Bool)
      .field("cableArrow1", &C::cableArrow1)
      .field("cableHook1", &C::cableHook1)
      .field("cableHook2", &C::cableHook2)
      .field("cableHook3", &C::cableHook3)
      .field("cableHook4", &C::cableHook4)
      .field("pointCable_1A", &C::pointCable_1A)
      .field("pointCable_2A", &C::pointCable_2A)
      .field("pointHook1A", &C::pointHook1A)
      .field("pointHook2A", &C::pointHook2A)
      .field("pointHook1B", &C::pointHook1B)
      .field("pointHook2B", &C::pointHook2B)
      .field("pointHook1C", &C::pointHook1C)
      .field("pointHook2C", &C::pointHook2C)
      .field("pointHook1D", &C::pointHook1D)
      .field("pointHook2D", &C::pointHook2D)
      .field("kolindir", &C::kolindir)
      .field("kolkaldir", &C::kolkaldir)
      .field("kabinsag", &C::kabinsag)
      .field("kabinsol", &C::kabinsol)
      .field("halatindir", &C::halatindir)
      .field("halatkaldir", &C::halatkaldir)
      .field("koluzat", &C::koluzat)
      .field("kolkisalt", &C::kolkisalt)
      .field("ayaklarac", &C::ayaklarac)
      .field("ayaklarkapat", &C::ayaklarkapat)
      .field("ayakgenislet", &C::ayakgenislet)
      .field("ayakdaralt", &C::ayakdaralt);
  t.handler("hokac", &C::hokac)
      .handler("hokkapat", &C::hokkapat)
      .handler("kabinsagac", &C::kabinsagac)
      .handler("kabinsagacdur", &C::kabinsagacdur)
      .handler("kabinsolac", &C::kabinsolac)
      .handler("kabinsolacdur", &C::kabinsolacdur)
      .handler("kolukaldir", &C::kolukaldir)
      .handler("kolkaldirdur", &C::kolkaldirdur)
      .handler("koluindir", &C::koluindir)
      .handler("kolindirdur", &C::kolindirdur)
      .handler("koluzatac", &C::koluzatac)
      .handler("koluzaltdur", &C::koluzaltdur)
      .handler("kolkisaltac", &C::kolkisaltac)
      .handler("kolkisaltdur", &C::kolkisaltdur)
      .handler("halatindirac", &C::halatindirac)
      .handler("halatindiracdur", &C::halatindiracdur)
      .handler("halatkaldirac", &C::halatkaldirac)
      .handler("halatkaldiracdur", &C::halatkaldiracdur)
      .handler("ayaklariactir", &C::ayaklariactir)
      .handler("ayaklaractirdur", &C::ayaklaractirdur)
      .handler("ayaklarikapattir", &C::ayaklarikapattir)
      .handler("ayaklarkapattirdur", &C::ayaklarkapattirdur)
      .handler("ayakgenisac", &C::ayakgenisac)
      .handler("ayakgenisacdur", &C::ayakgenisacdur)
      .handler("ayakdaraltkapat", &C::ayakdaraltkapat)
      .handler("ayakdaraltkapatdur", &C::ayakdaraltkapatdur);
}

}  // namespace ly
