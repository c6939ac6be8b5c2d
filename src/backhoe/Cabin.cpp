/*
 * Swings four cab parts between two poses. A key press changes only a part's target rotation and
 * its open flag; every frame then moves all four parts a fraction of the way to their targets.
 * onFirstFrame has to run before that, because the targets start from the poses the parts have in
 * the scene. Since presses build on the target and not on the moving part, a press in mid-swing
 * turns the part round without losing its end poses.
 */
#include "backhoe/Cabin.h"

#include <glm/gtc/quaternion.hpp>

#include "host/audio/AudioSource.h"
#include "host/audio/ClipField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

namespace {
// Used for the windows as well as the doors.
constexpr float kDoorVolume = 0.7f;
}  // namespace

void Cabin::describe(TypeBuilder<Cabin>& t) {
  t.about("The loader cab's doors and windows, each swung open and shut by a key press, with the door sound.");
  t.field("Door_Left", &Cabin::Door_Left).about("the left door")
      .field("keyLeftDoor", &Cabin::keyLeftDoor).about("opens and closes the left door")
      .field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor).about("how far the left door swings about its up axis", "deg")
      .field("smooth", &Cabin::smooth).about("easing of every part toward its target: smooth x 10 of the way per second").runtime()
      .field("a", &Cabin::a).about("the left door's next press opens it").runtime()
      .field("Door_Right", &Cabin::Door_Right).about("the right door")
      .field("keyRightDoor", &Cabin::keyRightDoor).about("opens and closes the right door")
      .field("angelFB_RightDoor", &Cabin::angelFB_RightDoor).about("how far the right door swings", "deg")
      .field("b", &Cabin::b).about("the right door's next press opens it").runtime()
      .field("Window_Left", &Cabin::Window_Left).about("the left window")
      .field("keyLeftWindow", &Cabin::keyLeftWindow).about("opens and closes the left window")
      .field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow).about("how far the left window swings", "deg")
      .field("c", &Cabin::c).about("the left window's next press opens it").runtime()
      .field("Window_Right", &Cabin::Window_Right).about("the right window")
      .field("keyRightWindow", &Cabin::keyRightWindow).about("opens and closes the right window")
      .field("angelFB_RightWindow", &Cabin::angelFB_RightWindow).about("how far the right window swings", "deg")
      .field("d", &Cabin::d).about("the right window's next press opens it").runtime()
      .field("sound_Door", &Cabin::sound_Door).about("this object's audio source, which plays the door sound").runtime()
      .field("doorS", &Cabin::doorS).about("the door sound");
}

// The scene pose becomes the first target. Without this the targets would be the identity rotation
// and the parts would drift to it with no key pressed.
void Cabin::onFirstFrame() {
  tRotationLeft_Door = Door_Left->localRotation();
  tRotationRight_Door = Door_Right->localRotation();
  tRotationLeft_Window = Window_Left->localRotation();
  tRotationRight_Window = Window_Right->localRotation();
  AudioSource* own = getComponent<AudioSource>();
  sound_Door = own ? own->refAs<AudioSource>() : Ref<AudioSource>{};
}

void Cabin::toggle(KeyCode key, Quat& target, bool& opens, float angle) {
  if (!world().input().pressed(key)) return;
  // Multiplying on the right turns about the part's own up axis. With an angle of 90 the first
  // press adds +90 and the next adds -90, which brings the target back to its start. The angle is
  // read at each press, so changing it while a part is open leaves that part off its shut pose.
  target = target * angleAxis(opens ? angle : -angle, kUp);
  opens = !opens;
  sound_Door->playOneShot(doorS, kDoorVolume);
}

void Cabin::ease(Transform& part, const Quat& target, float t) {
  Quat from = part.localRotation();
  // The short way round: a quaternion and its negative are the same rotation.
  Quat to = glm::dot(from, target) < 0.f ? -target : target;
  // The weighted sum of two unit quaternions is usually shorter than one, so it is normalized to
  // stay a pure rotation.
  part.setLocalRotation(glm::normalize(from * (1.f - t) + to * t));
}

void Cabin::onFrame() {
  // Targets change before the easing below, so a part starts moving in the frame of its press.
  toggle(keyLeftDoor, tRotationLeft_Door, a, angelFB_LeftDoor);
  toggle(keyRightDoor, tRotationRight_Door, b, angelFB_RightDoor);
  toggle(keyLeftWindow, tRotationLeft_Window, c, angelFB_LeftWindow);
  toggle(keyRightWindow, tRotationRight_Window, d, angelFB_RightWindow);
  // With smooth 0.3 and a frame of 1/60 s this is 0.05, so a part covers 5% of what remains and
  // slows as it nears its target. A frame of 0.5 s would give 1.5; the clamp makes that 1, which
  // lands on the target instead of swinging past it.
  float t = clamp01(smooth * 10.f * world().time().delta);
  ease(*Door_Right, tRotationRight_Door, t);
  ease(*Door_Left, tRotationLeft_Door, t);
  ease(*Window_Right, tRotationRight_Window, t);
  ease(*Window_Left, tRotationLeft_Window, t);
}

}  // namespace ly
