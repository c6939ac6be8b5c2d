#pragma once
// A sound source on an object: one clip played with `pitch`, `volume` and `loop`, and any number
// of one-shots on top of it that overlap each other and the clip. Fields changed by code take
// effect at the end of the frame. `spatial` sources sound from their node's position, heard from
// the listener; others play at full level wherever they are. Without a sound device everything
// works and nothing is heard: is-playing still follows the clip's length and the pitch.
#include <cstdint>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class AudioSystem;

// The mixer group a source plays in; each group has its own volume and mute (AudioSystem).
enum class AudioGroup { Effects, Music };

// One playing sound; the audio system keeps it in step with the device.
struct Voice {
  unsigned source = 0;  // the device's source, 0 without a device
  uint32_t device = 0;  // which opening of the device made `source`
  Clip clip;
  double position = 0.0;  // seconds into the clip
  float volume = 1.f;
  bool loop = false;
  bool playing = false;
};

class AudioSource : public Component {
 public:
  Clip clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool playOnStart = false;
  bool mute = false;
  bool spatial = false;
  AudioGroup group = AudioGroup::Effects;
  // Full level up to `minDistance` metres, fading out toward `maxDistance`.
  float minDistance = 2.f;
  float maxDistance = 150.f;

  static void describe(TypeBuilder<AudioSource>& t);
  void onCreate() override;
  void onActiveChanged(bool active) override;
  void onDestroy() override;

  // Plays `clip` from its start (restarting it when it is already playing).
  void play();
  // Stops the clip; one-shots already started play out.
  void stop();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const { return static_cast<float>(main_.position); }
  void playOneShot(const Clip& oneShot, float volumeScale = 1.f);
  int oneShotsPlaying() const;
  void setMute(bool muted) { mute = muted; }

  // Audio system internals.
  Voice& mainVoice() { return main_; }
  std::vector<Voice>& oneShots() { return oneShots_; }

 private:
  AudioSystem& audio();
  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace ly
