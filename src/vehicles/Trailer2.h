#pragma once
// The second trailer body: its left, right and back covers swing open on the cover key and shut
// on the next press, easing toward where they are going, so a press mid-swing turns them back.
// Each press plays the door sound on the body's audio source, when it has one.
#include "host/audio/AudioClip.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"

namespace ly {

class AudioSource;
class KeyController;

class Trailer2 : public Component {
 public:
  static void describe(TypeBuilder<Trailer2>& t);

  void onFirstFrame() override;
  void onFrame() override;

  Ref<KeyController> keyControllerScript;
  Ref<Transform> cover0;  // left
  Ref<Transform> cover1;  // right
  Ref<Transform> cover2;  // back
  float angelFB_coverLeft = 0.f;   // degrees the left cover opens
  float angelFB_coverRight = 0.f;  // degrees the right cover opens
  float angelFB_coverBack = 0.f;   // degrees the back cover opens
  Ref<AudioSource> coverSound;     // optional: plays coverClip as the covers start to swing
  Clip coverClip;

 private:
  float smooth = 0.3f;  // each frame a cover goes smooth × 10 × frame delta of the way to its target
  Quat tRotation_coverLeft{1.f, 0.f, 0.f, 0.f};
  Quat tRotation_coverRight{1.f, 0.f, 0.f, 0.f};
  Quat tRotation_coverBack{1.f, 0.f, 0.f, 0.f};
  bool a = true;  // the covers are closed: the next press opens them
};

}  // namespace ly
