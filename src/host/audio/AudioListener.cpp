#include "host/audio/AudioListener.h"

namespace ly {

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
  t.field("volume", &AudioListener::volume).handler("setSoundOn", &AudioListener::setSoundOn);
}

}  // namespace ly
