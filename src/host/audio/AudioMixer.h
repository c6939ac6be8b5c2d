#pragma once
// The scene's handle on the two mixer groups: switches and sliders bind their events to its
// handlers. Before its first frame it takes the state of the switches it is given, so the groups
// agree with what the switches show however they came to show it.
#include "host/audio/AudioSource.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Switch.h"

namespace ly {

class AudioMixer : public Component {
 public:
  Ref<Switch> soundSwitch;  // optional
  Ref<Switch> musicSwitch;  // optional

  static void describe(TypeBuilder<AudioMixer>& t);
  void onFirstFrame() override;

  void soundOn(bool on);
  void musicOn(bool on);
  void soundVolume(float volume);
  void musicVolume(float volume);
};

}  // namespace ly
