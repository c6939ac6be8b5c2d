#include "host/audio/AudioSource.h"

#include "host/audio/AudioSystem.h"
#include "host/core/World.h"
#include "host/ui/NamedValues.h"

namespace ly {

namespace {
constexpr std::pair<AudioGroup, const char*> kGroups[] = {{AudioGroup::Effects, "effects"}, {AudioGroup::Music, "music"}};
}  // namespace

Json FieldTraits<AudioGroup>::write(const AudioGroup& g) { return writeNamedValue(kGroups, g); }
void FieldTraits<AudioGroup>::read(AudioGroup& g, const Json& j, LoadContext& ctx) {
  if (!readNamedValue(kGroups, g, j)) ctx.fail(name, j);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart)
      .field("mute", &AudioSource::mute)
      .field("spatial", &AudioSource::spatial)
      .field("group", &AudioSource::group)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .handler("play", &AudioSource::play)
      .handler("stop", &AudioSource::stop)
      .handler("setMute", &AudioSource::setMute);
}

AudioSystem& AudioSource::audio() { return world().system<AudioSystem>(); }

void AudioSource::onCreate() { audio().add(*this); }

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
  oneShots_.push_back(std::move(v));
  audio().startVoice(*this, true);
}

int AudioSource::oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

}  // namespace ly
