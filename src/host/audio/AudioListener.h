#pragma once
// The game is heard from the rendering camera; without one, from the first active AudioListener,
// else from the audio system's fallback node. The first active listener's `volume` scales every
// sound (the sound switch binds `setSoundOn`).
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class AudioListener : public Component {
 public:
  float volume = 1.f;

  static void describe(TypeBuilder<AudioListener>& t);
  void setSoundOn(bool on) { volume = on ? 1.f : 0.f; }
};

}  // namespace ly
