#pragma once
// The game's sound: one OpenAL Soft device for the process, and the world's part of the frame that
// keeps sources and the listener in step with it. A machine without a sound device runs silent
// after one log line. Tests render sound through a loopback device on demand.
#include <cstdint>
#include <vector>

#include "host/audio/AudioSource.h"
#include "host/core/World.h"

namespace ly {

class AudioClip;

class AudioDevice {
 public:
  static AudioDevice& instance();
  ~AudioDevice();

  // Opens the default device once; false (logged once) when there is none.
  bool ensureOpen();
  // Replaces the device with a loopback device rendering stereo floats at `sampleRate`.
  bool openLoopback(int sampleRate);
  // Renders the next frames of a loopback device (stereo, interleaved).
  std::vector<float> render(int frames);
  void close();
  bool isOpen() const { return context_ != nullptr; }
  bool isLoopback() const { return loopback_; }

  // The device's buffer for a clip, made on first use; 0 without a device.
  unsigned buffer(const AudioClip& clip);
  // A new device source; 0 without a device.
  unsigned newSource();
  // Deletes a voice's source if it belongs to the device as now opened; clears it either way.
  void release(unsigned& source, uint32_t& device);
  // Grows with every opening, so sources of a closed device are never touched.
  uint32_t generation() const { return generation_; }

 private:
  AudioDevice() = default;
  void* device_ = nullptr;
  void* context_ = nullptr;
  bool loopback_ = false;
  bool triedDefault_ = false;
  uint32_t generation_ = 1;
  std::vector<std::pair<uint64_t, unsigned>> buffers_;
};

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  bool hasDevice() const;
  // The sound-effects and music groups: a volume (0 to 1) and a mute each, kept from scene to
  // scene; every source plays at its own volume times its group's.
  void setGroupVolume(AudioGroup group, float volume);
  void setGroupMuted(AudioGroup group, bool muted);
  float groupVolume(AudioGroup group) const { return groups_[index(group)].volume; }
  bool groupMuted(AudioGroup group) const { return groups_[index(group)].muted; }
  // The listener when no active AudioListener is in the scene.
  void setFallbackListener(Ref<Transform> node) { fallbackListener_ = node; }

  void afterLatePhase() override;
  void componentFreed(Component& c) override;
  void sceneCleared() override;

  // Audio source internals.
  void add(AudioSource& source);
  void startVoice(AudioSource& owner, bool oneShot);
  void stopVoices(AudioSource& owner, bool oneShotsToo);

 private:
  struct GroupLevel {
    float volume = 1.f;
    bool muted = false;
  };
  static size_t index(AudioGroup g) { return g == AudioGroup::Music ? 1 : 0; }
  float groupGain(AudioGroup g) const { return groups_[index(g)].muted ? 0.f : groups_[index(g)].volume; }
  void sync(AudioSource& s, float dt, float listenerVolume);
  World& world_;
  GroupLevel groups_[2];
  std::vector<Ref<AudioSource>> sources_;
  Ref<Transform> fallbackListener_;
};

}  // namespace ly
