/*
 * Moves the crane's turret, boom, rope, hook and outriggers from on-screen hold buttons and from
 * keys. Both routes end in the same motion methods, which step the parts by frame time, update the
 * HUD panel and count the motions of the frame for the sounds. Two flags gate the work: crane
 * power for everything, and the hook being out as well for turret, boom and rope. The hook itself
 * changes between a kinematic body on its rest point and a free body on a joint under the boom
 * tip. A load moment indicator, if there is one, can refuse some of the motions.
 */
#include "crane/CraneController.h"

#include <algorithm>

#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/KeyController.h"
#include "crane/KinematicP.h"
#include "crane/LoadMomentIndicator.h"
#include "crane/ONOFFTruckCrane.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/ConstantForce.h"
#include "shell/HintLine.h"
#include "vehicles/CarControllerCrane.h"

namespace ly {

namespace {
constexpr float kWorkingPitch = 1.89f;
constexpr float kPitchFollow = 0.8f;
// The rope's anchor on the hook block, in the hook's own frame.
constexpr Vec3 kHookRopeAnchor{0.f, 0.62f, 0.f};
constexpr float kHangingHookDrag = 2.f;
// The hook block hangs upright, so a load slung under it hangs level and swings as one pendulum of
// the rope's length; a swing dies down within about ten seconds. The damping acts relative to the
// boom tip, so it never holds back the slewing itself.
constexpr float kHookSwingDamping = 0.8f;  // 1/s
// The second rope is drawn at one fixed width, whatever the scene set.
constexpr float kSecondRopeWidth = 0.017f;

// Replaces both points with the current world positions, so a line follows its ends only as long
// as it is redrawn every frame.
void drawCable(Polyline& line, const Transform& from, const Transform& to) {
  line.points = {from.position(), to.position()};
}
}  // namespace

// The luff keeps its own copy of the pivot's angles from here on. Reading Euler angles back from a
// rotation can give a different set for the same pose, and clamping X would then go wrong.
void CraneController::onFirstFrame() { myRotationArrow0 = arrow0->localEuler(); }

void CraneController::onFrame() {
  // Both counters are cleared before anything moves, since the holds and the keys add to them, and
  // workSounds reads them at the end of the frame. Moving either end of that order would leave the
  // sounds with stale or empty counts.
  motionsThisFrame_ = 0;
  ropeMovedThisFrame_ = false;
  // Buttons run before keys and neither shuts the other out, so a held button together with the
  // key for the same motion steps that motion twice in the frame.
  runHolds();
  // Runs before the hook key is read, so a hook released or stowed by that key is reported to the
  // power component in the next frame.
  CheckIsKin();
  ArrowCableLine();
  HookCableLine1();
  HookCableLine2();
  HookCableLine3();
  HookCableLine4();
  // Worked out after the buttons have moved the rope and before the keys ask for it. A payout of
  // exactly 0 still gives true, and one of -0.01 gives false.
  stopHook = !(limitHook < 0.f);
  craneKeys();
  OnOffHookKey();
  outriggerKeys();
  workSounds();
}

void CraneController::workSounds() {
  // One motion hums at the clip's own pitch; each more at once works the pump harder.
  constexpr float kPitchPerExtraMotion = 0.12f;
  // Five motions at once give 1 + 4 * 0.12 = 1.48; a sixth would give 1.6 and is cut to 1.5.
  constexpr float kMostPitch = 1.5f;
  if (AudioSource* pump = hydraulicSound.get()) {
    if (motionsThisFrame_ > 0) {
      pump->pitch = std::min(kMostPitch, 1.f + kPitchPerExtraMotion * static_cast<float>(motionsThisFrame_ - 1));
      // Started only when silent, so the loop isn't begun again on every frame of a long motion,
      // while the pitch above is still updated each frame.
      if (!pump->isPlaying()) pump->play();
    } else if (pump->isPlaying()) {
      pump->stop();
    }
  }
  // The winch follows rope steps that were really taken: hauling in that is refused or already at
  // its stop doesn't set the flag, so the winch falls silent.
  if (AudioSource* winch = winchSound.get()) {
    if (ropeMovedThisFrame_ && !winch->isPlaying())
      winch->play();
    else if (!ropeMovedThisFrame_ && winch->isPlaying())
      winch->stop();
  }
}

void CraneController::runHolds() {
  // Opposite holds are not exclusive: both run, in this order. The buttons answer to the same
  // gates as the keys, so no button moves a crane whose power is off or slews a stowed hook away.
  if (onOffCrane_Bool) {
    // Beams and jacks need only crane power. They can be worked with the hook still stowed, unlike
    // the motions after the next gate.
    if (ayakgenislet) ayaksistemgenislet();
    if (ayakdaralt) ayaksistemdaralt();
    if (ayaklarac) ayaksistemac();
    if (ayaklarkapat) ayaksistemkapat();
  }
  if (!onOffCrane_Bool || !startArrow_Bool) return;
  if (koluzat) kolsistemuzat();
  if (kolkisalt) kolsistemkisalt();
  if (kolindir) kolsistemindir();
  if (kolkaldir) kolsistemkaldir();
  if (kabinsag) kabinsagcalistir();
  if (kabinsol) kabinsolcalistir();
  if (halatindir) halatsistemindir();
  if (halatkaldir) halatsistemkaldir();
}

// Without an indicator nothing is refused. The motions that ask are slewing both ways, lowering
// the boom, extending it and hauling the rope in; raising, retracting and paying out never ask, so
// those stay open when the others are refused.
bool CraneController::limited(CraneMotion motion) {
  LoadMomentIndicator* indicator = loadMomentIndicatorScript.get();
  return indicator && indicator->refuses(motion);
}

bool CraneController::held(KeyCode key) const { return world().input().held(key); }

// Tells when a key, or a key with its chord, goes down, as opposed to being held. For a pair
// either key may come first: with the chord held since an earlier frame, the result is true in the
// frame the other key is pressed and false while both stay down. The hints rely on this to appear
// once per attempt.
bool CraneController::started(KeyCode key, KeyCode chord) const {
  const Input& input = world().input();
  if (chord == KeyCode::None) return input.pressed(key);
  return (input.pressed(key) && input.held(chord)) || (input.pressed(chord) && input.held(key));
}

// Names the first thing in the way, in the order the player has to deal with them: engine, crane
// power, hook. An empty string means nothing is in the way. Without a power component the engine
// can't be asked about, and the advice is to switch the power on.
std::string CraneController::refusal(bool needsHookOut) const {
  const KeyController& keys = *keyControllerScript;
  if (!onOffCrane_Bool) {
    const ONOFFTruckCrane* power = oNOFFTruckCraneScripr.get();
    if (power && !power->craneEngineRunning()) return "Start the crane truck's engine first";
    return "Switch crane power on (" + std::string(keyName(keys.onOffCrane)) + ")";
  }
  if (needsHookOut && !startArrow_Bool) return "Release the hook (" + std::string(keyName(keys.onOffHook)) + ")";
  return {};
}

void CraneController::sayWhyNot(bool needsHookOut) {
  std::string why = refusal(needsHookOut);
  if (!why.empty()) HintLine::show(world(), "crane", why);
}

void CraneController::craneKeys() {
  const KeyController& keys = *keyControllerScript;
  // This part only explains. With the gate closed no motion below can run, and the hint is given
  // on the press that would have started one.
  if (!onOffCrane_Bool || !startArrow_Bool) {
    if (started(keys.rotationCraneLeft, KeyCode::None) || started(keys.rotationCraneRight, KeyCode::None) ||
        started(keys.arrowUp, KeyCode::None) || started(keys.arrowDown, KeyCode::None) ||
        started(keys.arrowForward_A, keys.arrow_AB) || started(keys.arrowBack_B, keys.arrow_AB) ||
        started(keys.hookUp_A, keys.hook_AB) || started(keys.hookDown_B, keys.hook_AB))
      sayWhyNot(true);
  }
  // The gate is read afresh for each group, as it stands at that moment.
  auto open = [this] { return onOffCrane_Bool && startArrow_Bool; };
  // The key named "left" turns the turret the same way as the turn-right button.
  if (open()) {
    // When both keys of a pair are held the first one tested wins, whereas opposite on-screen
    // buttons both run. The four groups are independent, so slewing, luffing, telescoping and the
    // rope can all move in the same frame.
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
    // Paying out doesn't look at stopHook. A payout that has ended slightly below zero can
    // therefore still be let out again, while hauling in is barred.
    if (held(keyControllerScript->hookUp_A) && held(keyControllerScript->hook_AB))
      halatsistemindir();
    else if (held(keyControllerScript->hookDown_B) && held(keyControllerScript->hook_AB) && stopHook)
      halatsistemkaldir();
  }
}

// Each call hands over the part's own direction flag by reference and the method that moves it, so
// one routine serves all eight parts. The flag and the method must belong to the same part, as the
// method reads that flag to choose its end position.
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
  // With the power off this can only give a hint; neither the flag nor the part changes. The hint
  // doesn't mention the hook, because outriggers work without it.
  if (!onOffCrane_Bool) {
    if (started(towardFirst, chord) || started(towardSecond, chord)) sayWhyNot(false);
    return;
  }
  if (!held(chord)) return;
  // The flag is written before the step, which reads it. It keeps its value after the keys are let
  // go, but the part stops, since a step is made only in frames where the chord and one of the
  // keys are held.
  if (held(towardFirst))
    direction = true;
  else if (held(towardSecond))
    direction = false;
  else
    return;
  (this->*step)();
  // The step methods only slide the part, so the motion is counted for the pump and the engine
  // here.
  SoundPitchCraneON();
}

// Done in the late step, once the boom has its angle for this frame. With either half unset the
// aiming is skipped.
void CraneController::onLateFrame() {
  // The luffing cylinder's halves stay on one line whatever the boom angle.
  if (pisA && pisB) KinematicP::aimAtEachOther(*pisA, *pisB);
}

void CraneController::kabinsagcalistir() {
  // A refused slew returns before anything changes: the turret, the HUD and the motion count all
  // stay as they were, so the pump doesn't run for it.
  if (limited(CraneMotion::SlewRight)) return;
  float dt = world().time().delta;
  rotationCrane->rotate(kUp, speedRotationCrane * dt, Space::World);
  SoundPitchCraneON();
  // This adds up seconds and not degrees: two seconds to the right and half a second to the left
  // leave 1.5.
  panelRotation += dt;
  InfoPanelCraneScript->rotZ -= InfoPanelCraneScript->speesRotation * dt;
  InfoPanelCraneScript->IndicatorCraneRot();
}

// Mirrors the slew to the right with every sign turned round. The turret step, panelRotation and
// the panel's rotZ must keep matching signs and speeds in both methods, or equal times each way
// would no longer bring the HUD back to its home reading, which stowing the hook depends on.
void CraneController::kabinsolcalistir() {
  if (limited(CraneMotion::SlewLeft)) return;
  float dt = world().time().delta;
  rotationCrane->rotate(kUp, -speedRotationCrane * dt, Space::World);
  SoundPitchCraneON();
  panelRotation -= dt;
  InfoPanelCraneScript->rotZ += InfoPanelCraneScript->speesRotation * dt;
  InfoPanelCraneScript->IndicatorCraneRot();
}

// Raising the boom adds to the pivot's local X angle. The clamp is applied to the stored angle, so
// nothing builds up beyond the limit: with a highest angle of 80, a step of 0.1 from 79.95 stores
// 80, and lowering takes effect at once from there.
void CraneController::Arron0UP() {
  myRotationArrow0.x =
      clamp(myRotationArrow0.x + speedArrow0 * world().time().delta, minValueArrow0, maxValueArrow0);
  arrow0->setLocalEuler(myRotationArrow0);
}

// The same step downwards. Both limits are applied in either direction, so an angle that starts
// outside the range is brought into it by the first step.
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
  // The needle's change is taken from the time the command runs and not from the angle the boom
  // really turned, and the sign is the opposite of the one used for lowering.
  panel.arrowPos2 -= panel.speesArrowPos2 * world().time().delta;
  panel.InMeter();
  panel.IndicatorCranePos2();
  panel.meterArrowPos2 -= 1;
}

void CraneController::kolsistemindir() {
  // Lowering the boom carries the hook further out, so it asks the limiter before moving. Raising
  // doesn't ask.
  if (limited(CraneMotion::LuffDown)) return;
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
  // Each row belongs to one section, with the extended position first and the retracted one
  // second; the flag picks the column. The rows must stay in the order of arrowFor.
  const Vec3 targets[4][2] = {
      {forArrow_0, backArrow_0}, {forArrow_1, backArrow_1}, {forArrow_2, backArrow_2}, {forArrow_3, backArrow_3}};
  for (size_t i = 0; i < 4; ++i) {
    Transform& section = *arrowFor[i];
    Vec3 target = arrowFor_Bool ? targets[i][0] : targets[i][1];
    section.setLocalPosition(stepToward(section.localPosition(), target, step));
  }
}

void CraneController::kolsistemuzat() {
  if (limited(CraneMotion::TelescopeOut)) return;
  // ArrowFor reads this flag for its direction, so it is set first. The limiter is asked before
  // that, so a refused extension leaves the last direction in place.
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
  // Retracting isn't put to the limiter, so the boom can be brought in when extending it is
  // refused. The panel values change with the opposite signs to those in kolsistemuzat, and the
  // two must stay paired for the read-out to return to where it started.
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
  ropeMovedThisFrame_ = true;
  // The payout is changed before UpDownHook is called, because that call applies it to the rope
  // joint. No upper limit is tested in this method.
  limitHook += speedHoock * world().time().delta;
  hookCraneScript->UpDownHook();
  SoundPitchCraneON();
}

void CraneController::halatsistemkaldir() {
  // The last step may leave the payout a little below zero; hauling in stops there.
  if (limitHook < 0.f || limited(CraneMotion::HoistUp)) return;
  // Set only after the stop and the limiter have let the step through, so the winch sounds only
  // for rope that moves.
  ropeMovedThisFrame_ = true;
  // From a payout of 0.01 m a step of 0.02 m leaves -0.01 m; the next call then returns at the
  // test above. On-screen buttons don't look at stopHook, so that test is what stops them.
  limitHook -= speedHoock * world().time().delta;
  hookCraneScript->UpDownHook();
  SoundPitchCraneON();
}

void CraneController::SoundPitchCraneON() {
  // Only pulls up: the drive controller's own sound step brings the pitch back to idle.
  ++motionsThisFrame_;
  // Each call closes part of the gap to the working pitch. From 1.0 with a frame of 0.02 s the
  // share is 0.016, and the pitch becomes 1 + 0.89 * 0.016, about 1.014. Several motions in one
  // frame pull it up several times.
  AudioSource& engine = *carControllerCraneScript->audioSourceCar;
  engine.pitch = lerp(engine.pitch, kWorkingPitch, world().time().delta * kPitchFollow);
}

// Holds no state of its own: the part's present position is the starting point of every step, so a
// slide can stop or turn back anywhere along its way.
void CraneController::slide(Ref<Transform>& part, Vec3 first, Vec3 second, bool towardFirst, float speed) {
  part->setLocalPosition(stepToward(part->localPosition(), towardFirst ? first : second, speed * world().time().delta));
}

// These eight take their direction from the part's own flag, so a caller sets the flag before
// calling. They neither check crane power nor count a motion; both are left to the callers.
void CraneController::RackFL() { slide(rackFL, uPRackFL, downRackFL, rackFL_Bool, speedRack); }
void CraneController::RackFR() { slide(rackFR, uPRackFR, downRackFR, rackFR_Bool, speedRack); }
void CraneController::RackBL() { slide(rackBL, uPRackBL, downRackBL, rackBL_Bool, speedRack); }
void CraneController::RackBR() { slide(rackBR, uPRackBR, downRackBR, rackBR_Bool, speedRack); }
void CraneController::SupportFL() { slide(supportFL, forSupportFL, backSupportFL, supportFL_Bool, speedSupport); }
void CraneController::SupportFR() { slide(supportFR, forSupportFR, backSupportFR, supportFR_Bool, speedSupport); }
void CraneController::SupportBL() { slide(supportBL, forSupportBL, backSupportBL, supportBL_Bool, speedSupport); }
void CraneController::SupportBR() { slide(supportBR, forSupportBR, backSupportBR, supportBR_Bool, speedSupport); }

// Sets the direction, makes the step that reads it, then counts one motion. A call for all four
// jacks therefore counts four, which alone puts the pump at 1 + 3 * 0.12 = 1.36.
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

// Runs once per frame while the button is held, and leaves all four flags at false afterwards. The
// jack keys write their flag again before each step, so they aren't affected by what is left here.
void CraneController::ayaksistemkapat() {
  openRack(rackFL_Bool, &CraneController::RackFL, false);
  openRack(rackFR_Bool, &CraneController::RackFR, false);
  openRack(rackBL_Bool, &CraneController::RackBL, false);
  openRack(rackBR_Bool, &CraneController::RackBR, false);
}

// Widening and narrowing leave the supports' own direction flags and the engine sound alone.
void CraneController::ayaksistemgenislet() {
  // All four beams count as one motion, so sliding them on their own keeps the pump at its normal
  // pitch.
  ++motionsThisFrame_;
  slide(supportFL, forSupportFL, backSupportFL, true, speedSupport);
  slide(supportFR, forSupportFR, backSupportFR, true, speedSupport);
  slide(supportBL, forSupportBL, backSupportBL, true, speedSupport);
  slide(supportBR, forSupportBR, backSupportBR, true, speedSupport);
}

// The direction is passed straight to slide, so the beams travel to their second position whatever
// the supports' flags say.
void CraneController::ayaksistemdaralt() {
  ++motionsThisFrame_;
  slide(supportFL, forSupportFL, backSupportFL, false, speedSupport);
  slide(supportFR, forSupportFR, backSupportFR, false, speedSupport);
  slide(supportBL, forSupportBL, backSupportBL, false, speedSupport);
  slide(supportBR, forSupportBR, backSupportBR, false, speedSupport);
}

void CraneController::OnOffHook() {
  if (onHook_Bool)
    releaseHook();
  else
    stowHook();
}

void CraneController::hokac() {
  // A hook that is already out makes this a silent no-op, so a repeated press doesn't set the
  // joint up again or give a hint.
  if (!onHook_Bool) return;
  if (!onOffCrane_Bool) {
    sayWhyNot(false);
    return;
  }
  // Comes before the flags are changed: if the hook has no rigid body this throws, and the crane
  // still counts the hook as stowed.
  releaseHook();
  dopCable->setActive(false);
  // Opens the gate for turret, boom and rope. Here and in hokkapat this flag and onHook_Bool are
  // set as opposites, and they must stay so, because one decides what the hook key does and the
  // other whether the crane keys work.
  startArrow_Bool = true;
  onHook_Bool = false;
}

void CraneController::hokkapat() {
  if (onHook_Bool) return;
  if (!onOffCrane_Bool) {
    sayWhyNot(false);
    return;
  }
  // Stowing puts the hook straight onto its rest point from wherever it hangs, so it is allowed
  // only once the panel reports the crane back in its home position.
  if (!InfoPanelCraneScript->OnOffHoohIndicator_Bool) {
    HintLine::show(world(), "crane", "To stow the hook, bring the turret home and the boom fully up and in (the HUD reads 0 0 0)");
    return;
  }
  stowHook();
  dopCable->setActive(true);
  startArrow_Bool = false;
  onHook_Bool = true;
}

void CraneController::releaseHook() {
  GameObject& hookObject = *hook;
  RigidBody* body = hookObject.getComponent<RigidBody>();
  if (!body) throw MissingReference("the hook has no rigid body");
  // The body must stop being kinematic before it can hang from a joint and be moved by forces.
  body->isKinematic = false;
  // A hook already on its rope keeps that one joint, set up afresh from where it hangs now.
  AxisJoint* rope = hookObject.getComponent<AxisJoint>();
  if (!rope) rope = &hookObject.addComponent<AxisJoint>();
  // These two axes line the joint's X up with the hook's right and its Y with the hook's up, which
  // gives the motion settings below their meaning.
  rope->axis = kRight;
  rope->secondaryAxis = kUp;
  rope->xMotion = AxisMotion::Locked;
  // Only the vertical travel has play, up to the joint's limit, and that is what acts as the
  // rope's length. Sideways travel at the anchor is locked, so the hook moves sideways by
  // swinging.
  rope->yMotion = AxisMotion::Limited;
  rope->zMotion = AxisMotion::Locked;
  // Free turning about X and Z lets the hook swing both ways under the boom tip; turning about Y
  // is locked, so it doesn't spin on the rope.
  rope->angularXMotion = AxisMotion::Free;
  rope->angularYMotion = AxisMotion::Locked;
  rope->angularZMotion = AxisMotion::Free;
  rope->anchor = kHookRopeAnchor;
  rope->hangUpright = true;
  rope->swingDamping = kHookSwingDamping;
  // Set before the boom tip is connected, so that the anchor on that side is worked out from the
  // present pose and not left from an earlier connection.
  rope->autoConfigureConnectedAnchor = true;
  rope->setLinearLimit({});
  rope->setConnectedBody(arrowToHook);
  body->drag = kHangingHookDrag;
  // Looked for first, so that releasing a hook that already has one doesn't add a second force.
  // stowHook takes it away again.
  if (!hookObject.getComponent<ConstantForce>()) hookObject.addComponent<ConstantForce>();
}

void CraneController::stowHook() {
  GameObject& hookObject = *hook;
  RigidBody* body = hookObject.getComponent<RigidBody>();
  if (!body) throw MissingReference("the hook has no rigid body");
  // The joint and the force belong to the hanging hook only. Left in place, the joint would still
  // tie the stowed hook to the boom tip. Either may be absent, for example when the hook was never
  // released, and is then passed over.
  if (AxisJoint* rope = hookObject.getComponent<AxisJoint>()) world().destroy(*rope);
  if (ConstantForce* lift = hookObject.getComponent<ConstantForce>()) world().destroy(*lift);
  // CheckIsKin takes this flag as the sign of a stowed hook. It also keeps the hook where the next
  // two lines put it, out of reach of gravity and other forces.
  body->isKinematic = true;
  hookObject.transform().setPosition(onHookPoint->position());
  hookObject.transform().setRotation(onHookPoint->rotation());
}

// Reads the body itself and not onHook_Bool, so the power component learns the hook's real state
// even when it was released or stowed by a route that doesn't change that flag.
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

// Acts on the press alone, so holding the key doesn't release and stow the hook in turn. Crane
// power isn't tested here, because both methods test it themselves and show the reason when they
// refuse.
void CraneController::OnOffHookKey() {
  if (!world().input().pressed(keyControllerScript->onOffHook)) return;
  if (onHook_Bool)
    hokac();
  else
    hokkapat();
}

// Ties each member to a name string and a description. A change to a member's unit, range or
// meaning has to be carried over to its entry here by hand.
void CraneController::describe(TypeBuilder<CraneController>& t) {
  t.about(
      "The truck crane's superstructure: slewing turret (kabin), luffing and telescoping boom (kol), hoist rope (halat), hook and the four outriggers (ayak).");
  using C = CraneController;
  // The calls form one chain, in which about, range and runtime apply to the field named just
  // before them, so a new field must go in after the last of these for the entry above it.
  t.field("keyControllerScript", &C::keyControllerScript).about("the key bindings record the crane keys are read from")
      .field("oNOFFTruckCraneScripr", &C::oNOFFTruckCraneScripr)
          .about("the power component, told every frame whether the hook is stowed")
      .field("InfoPanelCraneScript", &C::InfoPanelCraneScript)
          .about("the crane HUD panel whose read-outs the motions move")
      .field("carControllerCraneScript", &C::carControllerCraneScript)
          .about("the crane truck's drive, whose engine pitch the crane raises while it works")
      .field("rotationCrane", &C::rotationCrane).about("the turret node the slew turns about its up axis")
      .field("speedRotationCrane", &C::speedRotationCrane).about("slewing speed of the turret", "deg/s").range(0, 90)
      .field("panelRotation", &C::panelRotation)
          .about("time slewed so far, right positive; drives the HUD slew needle", "s").runtime()
      .field("arrow0", &C::arrow0).about("the boom pivot node the luff turns about its local X")
      .field("minValueArrow0", &C::minValueArrow0)
          .about("lowest luffing angle of the boom, as the pivot's local X", "deg").range(0, 360)
      .field("maxValueArrow0", &C::maxValueArrow0)
          .about("highest luffing angle of the boom, as the pivot's local X", "deg").range(0, 360)
      .field("speedArrow0", &C::speedArrow0).about("luffing speed of the boom", "deg/s").range(0, 90)
      .field("myRotationArrow0", &C::myRotationArrow0)
          .about("the boom pivot's local Euler angles as the luff keeps them", "deg").runtime()
      .field("pisA", &C::pisA).about("first half of the luffing cylinder (kept aimed at the second)")
      .field("pisB", &C::pisB).about("second half of the luffing cylinder")
      .field("arrowFor", &C::arrowFor).about("the four telescoping boom sections, innermost first")
      .field("forArrow_0", &C::forArrow_0).about("section 0's local position fully extended", "m")
      .field("backArrow_0", &C::backArrow_0).about("section 0's local position fully retracted", "m")
      .field("forArrow_1", &C::forArrow_1).about("section 1's local position fully extended", "m")
      .field("backArrow_1", &C::backArrow_1).about("section 1's local position fully retracted", "m")
      .field("forArrow_2", &C::forArrow_2).about("section 2's local position fully extended", "m")
      .field("backArrow_2", &C::backArrow_2).about("section 2's local position fully retracted", "m")
      .field("forArrow_3", &C::forArrow_3).about("section 3's local position fully extended", "m")
      .field("backArrow_3", &C::backArrow_3).about("section 3's local position fully retracted", "m")
      .field("speedArrowFor", &C::speedArrowFor).about("telescoping speed of every section", "m/s").range(0, 10)
      .field("arrowFor_Bool", &C::arrowFor_Bool).about("the sections travel toward their extended positions").runtime()
      .field("onHook_Bool", &C::onHook_Bool).about("the hook sits stowed on its rest point")
      .field("arrowToHook", &C::arrowToHook).about("the boom-tip body the rope joint hangs from")
      .field("dopCable", &C::dopCable).about("the hanging rope object, shown while the hook is out")
      .field("hook", &C::hook).about("the hook block object")
      .field("onHookPoint", &C::onHookPoint).about("where the hook rests when stowed")
      .field("limitHook", &C::limitHook).about("rope paid out: the hook joint's linear limit", "m").range(0, 60)
      .field("stopHook", &C::stopHook).about("the payout is not negative, so hauling in may go on").runtime()
      .field("speedHoock", &C::speedHoock).about("speed of paying out and hauling in the rope", "m/s").range(0, 10)
      .field("hookCraneScript", &C::hookCraneScript)
          .about("the hook's component that applies the payout to the rope joint")
      .field("startArrow_Bool", &C::startArrow_Bool).about("the hook is out, so the crane keys work").runtime()
      .field("rackFL", &C::rackFL).about("the front-left outrigger jack (the foot that lowers)")
      .field("uPRackFL", &C::uPRackFL).about("the front-left jack's local position raised", "m")
      .field("downRackFL", &C::downRackFL).about("the front-left jack's local position lowered", "m")
      .field("rackFL_Bool", &C::rackFL_Bool).about("the front-left jack travels down next").runtime()
      .field("rackFR", &C::rackFR).about("the front-right outrigger jack (the foot that lowers)")
      .field("uPRackFR", &C::uPRackFR).about("the front-right jack's local position raised", "m")
      .field("downRackFR", &C::downRackFR).about("the front-right jack's local position lowered", "m")
      .field("rackFR_Bool", &C::rackFR_Bool).about("the front-right jack travels down next").runtime()
      .field("rackBL", &C::rackBL).about("the back-left outrigger jack (the foot that lowers)")
      .field("uPRackBL", &C::uPRackBL).about("the back-left jack's local position raised", "m")
      .field("downRackBL", &C::downRackBL).about("the back-left jack's local position lowered", "m")
      .field("rackBL_Bool", &C::rackBL_Bool).about("the back-left jack travels down next").runtime()
      .field("rackBR", &C::rackBR).about("the back-right outrigger jack (the foot that lowers)")
      .field("uPRackBR", &C::uPRackBR).about("the back-right jack's local position raised", "m")
      .field("downRackBR", &C::downRackBR).about("the back-right jack's local position lowered", "m")
      .field("rackBR_Bool", &C::rackBR_Bool).about("the back-right jack travels down next").runtime()
      .field("supportFL", &C::supportFL).about("the front-left outrigger beam (slides out sideways)")
      .field("forSupportFL", &C::forSupportFL).about("the front-left beam's local position slid out", "m")
      .field("backSupportFL", &C::backSupportFL).about("the front-left beam's local position slid in", "m")
      .field("supportFL_Bool", &C::supportFL_Bool).about("the front-left beam slides out next").runtime()
      .field("supportFR", &C::supportFR).about("the front-right outrigger beam (slides out sideways)")
      .field("forSupportFR", &C::forSupportFR).about("the front-right beam's local position slid out", "m")
      .field("backSupportFR", &C::backSupportFR).about("the front-right beam's local position slid in", "m")
      .field("supportFR_Bool", &C::supportFR_Bool).about("the front-right beam slides out next").runtime()
      .field("supportBL", &C::supportBL).about("the back-left outrigger beam (slides out sideways)")
      .field("forSupportBL", &C::forSupportBL).about("the back-left beam's local position slid out", "m")
      .field("backSupportBL", &C::backSupportBL).about("the back-left beam's local position slid in", "m")
      .field("supportBL_Bool", &C::supportBL_Bool).about("the back-left beam slides out next").runtime()
      .field("supportBR", &C::supportBR).about("the back-right outrigger beam (slides out sideways)")
      .field("forSupportBR", &C::forSupportBR).about("the back-right beam's local position slid out", "m")
      .field("backSupportBR", &C::backSupportBR).about("the back-right beam's local position slid in", "m")
      .field("supportBR_Bool", &C::supportBR_Bool).about("the back-right beam slides out next").runtime()
      .field("speedRack", &C::speedRack).about("speed of the outrigger jacks going down or up", "m/s").range(0, 5)
      .field("speedSupport", &C::speedSupport)
          .about("speed of the outrigger beams sliding out or in", "m/s").range(0, 5)
      .field("onOffCrane_Bool", &C::onOffCrane_Bool).about("crane power, switched by the power component")
      .field("cableArrow1", &C::cableArrow1).about("the rope line drawn along the boom")
      .field("cableHook1", &C::cableHook1).about("hook cable line 1, drawn between its two end points")
      .field("cableHook2", &C::cableHook2).about("hook cable line 2, drawn between its two end points")
      .field("cableHook3", &C::cableHook3).about("hook cable line 3, drawn between its two end points")
      .field("cableHook4", &C::cableHook4).about("hook cable line 4, drawn between its two end points")
      .field("pointCable_1A", &C::pointCable_1A).about("boom-tip end of the rope line")
      .field("pointCable_2A", &C::pointCable_2A).about("hook end of the rope line")
      .field("pointHook1A", &C::pointHook1A).about("first end of hook cable 1")
      .field("pointHook2A", &C::pointHook2A).about("second end of hook cable 1")
      .field("pointHook1B", &C::pointHook1B).about("first end of hook cable 2")
      .field("pointHook2B", &C::pointHook2B).about("second end of hook cable 2")
      .field("pointHook1C", &C::pointHook1C).about("first end of hook cable 3")
      .field("pointHook2C", &C::pointHook2C).about("second end of hook cable 3")
      .field("pointHook1D", &C::pointHook1D).about("first end of hook cable 4")
      .field("pointHook2D", &C::pointHook2D).about("second end of hook cable 4")
      .field("hydraulicSound", &C::hydraulicSound)
          .about("optional: the pump's loop, played while any crane or outrigger motion runs")
      .field("winchSound", &C::winchSound).about("optional: the winch's loop, played while the rope moves")
      .field("loadMomentIndicatorScript", &C::loadMomentIndicatorScript)
          .about("optional: the load moment indicator, whose limiter may stop a motion that would overload the crane")
      .field("kolindir", &C::kolindir).about("hold flag of the boom down (kol indir) button").runtime()
      .field("kolkaldir", &C::kolkaldir).about("hold flag of the boom up (kol kaldir) button").runtime()
      .field("kabinsag", &C::kabinsag).about("hold flag of the slew right (kabin sag) button").runtime()
      .field("kabinsol", &C::kabinsol).about("hold flag of the slew left (kabin sol) button").runtime()
      .field("halatindir", &C::halatindir).about("hold flag of the rope out (halat indir) button").runtime()
      .field("halatkaldir", &C::halatkaldir).about("hold flag of the rope in (halat kaldir) button").runtime()
      .field("koluzat", &C::koluzat).about("hold flag of the boom extend (kol uzat) button").runtime()
      .field("kolkisalt", &C::kolkisalt).about("hold flag of the boom retract (kol kisalt) button").runtime()
      .field("ayaklarac", &C::ayaklarac).about("hold flag of the jacks down (ayaklar ac) button").runtime()
      .field("ayaklarkapat", &C::ayaklarkapat).about("hold flag of the jacks up (ayaklar kapat) button").runtime()
      .field("ayakgenislet", &C::ayakgenislet).about("hold flag of the beams out (ayak genislet) button").runtime()
      .field("ayakdaralt", &C::ayakdaralt).about("hold flag of the beams in (ayak daralt) button").runtime();
  // The hook handlers act at once, while the hold handlers come in press and release pairs around
  // a flag. The motion itself is made by runHolds for as long as that flag stays set, so a button
  // needs both of its handlers connected or the motion won't stop.
  t.handler("hokac", &C::hokac)
      .about("as the hook key: with crane power on, let the stowed hook out onto its rope under the boom tip")
      .handler("hokkapat", &C::hokkapat)
      .about("as the hook key: with crane power on and the HUD at 0 0 0, stow the hook on its rest point")
      .handler("kabinsagac", &C::kabinsagac)
          .about("hold button press: start slewing the turret clockwise seen from above")
      .handler("kabinsagacdur", &C::kabinsagacdur)
          .about("hold button release: stop slewing the turret clockwise seen from above")
      .handler("kabinsolac", &C::kabinsolac).about("hold button press: start slewing the turret anticlockwise")
      .handler("kabinsolacdur", &C::kabinsolacdur).about("hold button release: stop slewing the turret anticlockwise")
      .handler("kolukaldir", &C::kolukaldir).about("hold button press: start raising the boom")
      .handler("kolkaldirdur", &C::kolkaldirdur).about("hold button release: stop raising the boom")
      .handler("koluindir", &C::koluindir).about("hold button press: start lowering the boom")
      .handler("kolindirdur", &C::kolindirdur).about("hold button release: stop lowering the boom")
      .handler("koluzatac", &C::koluzatac).about("hold button press: start extending the boom sections")
      .handler("koluzaltdur", &C::koluzaltdur).about("hold button release: stop extending the boom sections")
      .handler("kolkisaltac", &C::kolkisaltac).about("hold button press: start retracting the boom sections")
      .handler("kolkisaltdur", &C::kolkisaltdur).about("hold button release: stop retracting the boom sections")
      .handler("halatindirac", &C::halatindirac).about("hold button press: start paying the rope out")
      .handler("halatindiracdur", &C::halatindiracdur).about("hold button release: stop paying the rope out")
      .handler("halatkaldirac", &C::halatkaldirac).about("hold button press: start hauling the rope in")
      .handler("halatkaldiracdur", &C::halatkaldiracdur).about("hold button release: stop hauling the rope in")
      .handler("ayaklariactir", &C::ayaklariactir).about("hold button press: start lowering all four jacks")
      .handler("ayaklaractirdur", &C::ayaklaractirdur).about("hold button release: stop lowering all four jacks")
      .handler("ayaklarikapattir", &C::ayaklarikapattir).about("hold button press: start raising all four jacks")
      .handler("ayaklarkapattirdur", &C::ayaklarkapattirdur).about("hold button release: stop raising all four jacks")
      .handler("ayakgenisac", &C::ayakgenisac).about("hold button press: start sliding all four beams out")
      .handler("ayakgenisacdur", &C::ayakgenisacdur).about("hold button release: stop sliding all four beams out")
      .handler("ayakdaraltkapat", &C::ayakdaraltkapat).about("hold button press: start sliding all four beams in")
      .handler("ayakdaraltkapatdur", &C::ayakdaraltkapatdur)
          .about("hold button release: stop sliding all four beams in");
}

}  // namespace ly
