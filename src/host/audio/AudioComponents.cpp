/*
 * Adds the audio source, the listener and the mixer to the shared registry, each under its own
 * class name.
 */
#include "host/audio/AudioComponents.h"

#include "host/audio/AudioListener.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"

namespace ly {

void registerAudioComponents() {
  Registry& r = Registry::instance();
  r.add<AudioSource>("AudioSource");
  r.add<AudioListener>("AudioListener");
  r.add<AudioMixer>("AudioMixer");
}

}  // namespace ly
