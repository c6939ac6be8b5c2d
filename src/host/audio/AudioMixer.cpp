#include "host/audio/AudioMixer.h"

#include "host/audio/AudioSystem.h"
#include "host/core/World.h"

namespace ly {

void AudioMixer::describe(TypeBuilder<AudioMixer>& t) {
  t.field("soundSwitch", &AudioMixer::soundSwitch)
      .field("musicSwitch", &AudioMixer::musicSwitch)
      .handler("soundOn", &AudioMixer::soundOn)
      .handler("musicOn", &AudioMixer::musicOn)
      .handler("soundVolume", &AudioMixer::soundVolume)
      .handler("musicVolume", &AudioMixer::musicVolume);
}

void AudioMixer::onFirstFrame() {
  if (Switch* s = soundSwitch.get()) soundOn(s->isOn());
  if (Switch* s = musicSwitch.get()) musicOn(s->isOn());
}

void AudioMixer::soundOn(bool on) { world().system<AudioSystem>().setGroupMuted(AudioGroup::Effects, !on); }

void AudioMixer::musicOn(bool on) { world().system<AudioSystem>().setGroupMuted(AudioGroup::Music, !on); }

void AudioMixer::soundVolume(float volume) { world().system<AudioSystem>().setGroupVolume(AudioGroup::Effects, volume); }

void AudioMixer::musicVolume(float volume) { world().system<AudioSystem>().setGroupVolume(AudioGroup::Music, volume); }

}  // namespace ly
