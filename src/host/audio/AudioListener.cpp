/*
 * Describes the listener's volume, with a range of 0 to 1, and the switch handler that sets it to
 * either end.
 */
#include "host/audio/AudioListener.h"

#include "host/core/Registry.h"

namespace ly {

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
  t.about("The ears of the scene: sounds are heard from its node.");
  t.field("volume", &AudioListener::volume)
          .about("master loudness").range(0, 1).handler("setSoundOn", &AudioListener::setSoundOn)
          .about("sound on or off (a settings switch)");
}

}  // namespace ly
