/*
 * Forwards switch and slider events to the world's AudioSystem as mute flags and volumes for the
 * effects and music groups. The component stores no level itself, so several mixers in one world
 * would act on the same two groups.
 */
#include "host/audio/AudioMixer.h"

#include "host/audio/AudioSystem.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void AudioMixer::describe(TypeBuilder<AudioMixer>& t) {
  t.about("The scene's handle on the sound-effect and music groups, for the menu's switches and sliders.")
      .field("soundSwitch", &AudioMixer::soundSwitch)
      .about("switch whose state the sound effects take before the first frame (optional)")
      .field("musicSwitch", &AudioMixer::musicSwitch)
      .about("switch whose state the music takes before the first frame (optional)")
      .handler("soundOn", &AudioMixer::soundOn)
      .about("switch event: sound effects on (true) or muted")
      .handler("musicOn", &AudioMixer::musicOn)
      .about("switch event: music on (true) or muted")
      .handler("soundVolume", &AudioMixer::soundVolume)
      .about("slider event: volume of the sound effects, 0 to 1")
      .handler("musicVolume", &AudioMixer::musicVolume)
      .about("slider event: volume of the music, 0 to 1");
}

// Goes through the same handlers as a live event. A switch that is not set leaves its group's mute
// untouched.
void AudioMixer::onFirstFrame() {
  if (Switch* s = soundSwitch.get()) soundOn(s->isOn());
  if (Switch* s = musicSwitch.get()) musicOn(s->isOn());
}

// On is the opposite of muted, hence the negation: soundOn(true) sends false.
void AudioMixer::soundOn(bool on) { world().system<AudioSystem>().setGroupMuted(AudioGroup::Effects, !on); }

void AudioMixer::musicOn(bool on) { world().system<AudioSystem>().setGroupMuted(AudioGroup::Music, !on); }

// The value is passed on as it comes, so a slider bound here should run from 0 to 1.
void AudioMixer::soundVolume(float volume) { world().system<AudioSystem>().setGroupVolume(AudioGroup::Effects, volume); }

void AudioMixer::musicVolume(float volume) { world().system<AudioSystem>().setGroupVolume(AudioGroup::Music, volume); }

}  // namespace ly
