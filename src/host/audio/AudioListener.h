#pragma once
// Where the game is heard from: spatial sources are heard relative to the listener's node. The
// active listener on the rendering camera wins; without one the audio system's fallback node is
// used. `volume` scales every sound (the sound switch binds `setSoundOn`).
#include "host/core/Component.h"
#include "host/core/Registry.h"

namespace ly {

class AudioListener : public Component {
 public:
  float volume = 1.f;

  static void describe(TypeBuilder<AudioListener>& t);
  void setSoundOn(bool on) { volume = on ? 1.f : 0.f; }
};

}  // namespace ly
