#pragma once
// The loader cab's two doors and two windows: each key press swings its part open by its angle
// about its own up axis, the next press swings it back, with the door sound; the parts ease toward
// where they are going.
#include "host/audio/AudioClip.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class AudioSource;

class Cabin : public Component {
 public:
  static void describe(TypeBuilder<Cabin>& t);

  void onFirstFrame() override;
  void onFrame() override;

  Ref<Transform> Door_Left;
  KeyCode keyLeftDoor = KeyCode::None;
  float angelFB_LeftDoor = 0.f;

 private:
  float smooth = 0.3f;  // easing: a part covers smooth × 10 of the way to its target per second
  Quat tRotationLeft_Door{1.f, 0.f, 0.f, 0.f};
  bool a = true;  // the next press opens (turns by +angle)

 public:
  Ref<Transform> Door_Right;
  KeyCode keyRightDoor = KeyCode::None;
  float angelFB_RightDoor = 0.f;

 private:
  Quat tRotationRight_Door{1.f, 0.f, 0.f, 0.f};
  bool b = true;

 public:
  Ref<Transform> Window_Left;
  KeyCode keyLeftWindow = KeyCode::None;
  float angelFB_LeftWindow = 0.f;

 private:
  Quat tRotationLeft_Window{1.f, 0.f, 0.f, 0.f};
  bool c = true;

 public:
  Ref<Transform> Window_Right;
  KeyCode keyRightWindow = KeyCode::None;
  float angelFB_RightWindow = 0.f;

 private:
  Quat tRotationRight_Window{1.f, 0.f, 0.f, 0.f};
  bool d = true;
  Ref<AudioSource> sound_Door;

 public:
  Clip doorS;

 private:
  // A press of `key` flips the part between opening and closing and turns its target by the angle.
  void toggle(KeyCode key, Quat& target, bool& opens, float angle);
  void ease(Transform& part, const Quat& target, float t);
};

}  // namespace ly
