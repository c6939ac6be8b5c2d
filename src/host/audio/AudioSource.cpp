/*
 * Turns a source's fields and calls into voices for the audio system to play. The source owns one
 * main voice for its clip and a list of one-shot voices; it fills them in and then tells the
 * system to start or stop them. It joins the system on creation and silences all its voices when
 * deactivated or destroyed.
 */
#include "host/audio/AudioSource.h"

#include "host/audio/AudioSystem.h"
#include "host/audio/ClipField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/NamedValues.h"

namespace ly {

// Declared ahead of describe(), because a specialization has to be seen before the group field
// first uses it.
template <>
struct FieldTraits<AudioGroup> {
  static constexpr const char* name = "\"effects\" or \"music\"";
  static Json write(const AudioGroup& g);
  static void read(AudioGroup& g, const Json& j, LoadContext& ctx);
  static void copy(AudioGroup& to, const AudioGroup& from, const CloneMap&) { to = from; }
};

namespace {
// Reading and writing share this table, so a new group needs one entry here, and its name added to
// the message above.
constexpr std::pair<AudioGroup, const char*> kGroups[] = {{AudioGroup::Effects, "effects"}, {AudioGroup::Music, "music"}};
}  // namespace

Json FieldTraits<AudioGroup>::write(const AudioGroup& g) { return writeNamedValue(kGroups, g); }
void FieldTraits<AudioGroup>::read(AudioGroup& g, const Json& j, LoadContext& ctx) {
  if (!readNamedValue(kGroups, g, j)) ctx.fail(name, j);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.about("A sound source: clip, volume, pitch, loop and overlapping one-shots.");
  t.field("clip", &AudioSource::clip).about("the sound played")
      .field("volume", &AudioSource::volume).about("loudness").range(0, 1)
      .field("pitch", &AudioSource::pitch).about("playback speed and pitch").range(0, 3)
      .field("loop", &AudioSource::loop).about("play the clip over and over")
      .field("playOnStart", &AudioSource::playOnStart).about("start playing before the first frame")
      .field("mute", &AudioSource::mute).about("silenced")
      .field("spatial", &AudioSource::spatial).about("fades with distance from the listener")
      .field("group", &AudioSource::group).about("the mixer group whose volume and mute it follows: effects or music")
      .field("minDistance", &AudioSource::minDistance).about("full loudness within this distance", "m").range(0, 10000)
      .field("maxDistance", &AudioSource::maxDistance).about("silent beyond this distance", "m").range(0, 10000)
      .handler("play", &AudioSource::play).about("play the clip from its start")
      .handler("stop", &AudioSource::stop).about("stop playing")
      .handler("setMute", &AudioSource::setMute).about("mute or unmute");
}

AudioSystem& AudioSource::audio() { return world().system<AudioSystem>(); }

void AudioSource::onCreate() { audio().add(*this); }

// Activation starts the clip from its beginning, and only with playOnStart set. Deactivation
// passes true to stop the one-shots too, whereas stop() passes false and lets them play out.
void AudioSource::onActiveChanged(bool active) {
  if (active && playOnStart)
    play();
  else if (!active)
    audio().stopVoices(*this, true);
}

void AudioSource::onDestroy() { audio().stopVoices(*this, true); }

void AudioSource::play() {
  main_.clip = clip;
  main_.position = 0.0;
  // The voice's own scale stays at 1 for the main clip; a one-shot puts its volumeScale here.
  main_.volume = 1.f;
  main_.loop = loop;
  main_.playing = clip.valid();
  audio().startVoice(*this, false);
}

void AudioSource::stop() { audio().stopVoices(*this, false); }

bool AudioSource::isPlaying() const { return main_.playing; }

void AudioSource::playOneShot(const Clip& oneShot, float volumeScale) {
  if (!oneShot.valid()) return;
  Voice v;
  v.clip = oneShot;
  v.volume = volumeScale;
  v.playing = true;
  // The voice must be in the list before startVoice(), which is given just the source and a flag.
  // Growing the list can move its voices, so a reference taken from oneShots() does not survive
  // this call.
  oneShots_.push_back(std::move(v));
  audio().startVoice(*this, true);
}

// This class only adds voices, so the count falls when they are taken out through oneShots().
int AudioSource::oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

}  // namespace ly
