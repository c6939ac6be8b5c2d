/*
 * Plays the game's sounds through OpenAL. One process-wide device owns the context, a buffer per
 * clip and a generation number, and each voice stores its source id with the generation it came
 * from. Starting a voice fetches a source and buffer, sets its parameters and plays it. Once a
 * frame the listener is placed and every registered source is synced: play positions advance on
 * the world's clock rather than being asked of OpenAL, so voices also end when there is no device.
 * Ids of an earlier generation are never handed to OpenAL.
 */
#include "host/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/render/Camera.h"

namespace ly {

AudioDevice& AudioDevice::instance() {
  static AudioDevice device;
  return device;
}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::ensureOpen() {
  if (context_) return true;
  if (triedDefault_) return false;
  // Set before the attempt, so a failure is logged once and not tried again. It also stays set
  // after close(), which means the default device is opened at most once per process.
  triedDefault_ = true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::info("audio", "no sound device: the game runs without sound");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::info("audio", "the sound device cannot be used: the game runs without sound");
    return false;
  }
  device_ = device;
  context_ = context;
  loopback_ = false;
  ++generation_;
  // The distance model is state of the current context, so it is set anew after each opening.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return true;
}

// The old device is closed first, so a failure here leaves no device open at all.
bool AudioDevice::openLoopback(int sampleRate) {
  close();
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL plays through Web Audio only; sound is checked on the desktop build.
  return false;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  // Extension functions are not linked directly; their addresses are looked up by name at run
  // time.
  auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!openLoop) return false;
  ALCdevice* device = openLoop(nullptr);
  if (!device) return false;
  // Pairs of key and value, ended by the 0. HRTF is switched off so that its filtering does not
  // colour the rendered samples.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  loopback_ = true;
  ++generation_;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return true;
#endif
}

std::vector<float> AudioDevice::render(int frames) {
  // Two floats a frame, so 100 frames give 200 values. They start at zero: without a loopback
  // device the caller gets silence of the length asked for, and a negative count gives an empty
  // vector.
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.f);
  if (!loopback_ || !device_ || frames <= 0) return out;
#ifndef __EMSCRIPTEN__
  auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(static_cast<ALCdevice*>(device_), "alcRenderSamplesSOFT"));
  if (renderSamples) renderSamples(static_cast<ALCdevice*>(device_), out.data(), frames);
#endif
  return out;
}

// Moves the generation on as opening does. Opening the default device takes it from 1 to 2,
// closing to 3, and a loopback opening to 4, so a voice stamped 2 no longer matches and its id is
// left alone.
void AudioDevice::close() {
  if (!context_) return;
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = device_ = nullptr;
  loopback_ = false;
  ++generation_;
}

// Looks the clip up by id and uploads it only on a miss. alBufferData copies the samples, and the
// buffer then stays in the list until close().
unsigned AudioDevice::buffer(const AudioClip& clip) {
  if (!context_) return 0;
  for (auto& [id, buffer] : buffers_)
    if (id == clip.id()) return buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const WavData& d = clip.data();
  alBufferData(buffer, d.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.samples.data(),
               static_cast<ALsizei>(d.samples.size() * sizeof(int16_t)), d.sampleRate);
  buffers_.push_back({clip.id(), buffer});
  return buffer;
}

// Also gives 0 when OpenAL reports an error, for example when it has no sources left; startVoice()
// then leaves the voice without sound.
unsigned AudioDevice::newSource() {
  if (!context_) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  return alGetError() == AL_NO_ERROR ? source : 0;
}

// A later context may hand out the same id numbers again, so an id from an older generation is
// only forgotten, not deleted.
void AudioDevice::release(unsigned& source, uint32_t& device) {
  if (source && device == generation_ && context_) {
    ALuint s = source;
    alSourceStop(s);
    alDeleteSources(1, &s);
  }
  source = 0;
  device = 0;
}

AudioSystem::AudioSystem(World& world) : world_(world) { AudioDevice::instance().ensureOpen(); }

// The device outlives the world, so sources still held by voices are given back here. References
// whose source is already gone are skipped.
AudioSystem::~AudioSystem() {
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get()) stopVoices(*s, true);
}

bool AudioSystem::hasDevice() const { return AudioDevice::instance().isOpen(); }

void AudioSystem::add(AudioSource& source) { sources_.push_back(source.refAs<AudioSource>()); }

namespace {
// Our world is left-handed, OpenAL's right-handed: z turns round.
void toAl(Vec3 v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

bool usable(const Voice& v) { return v.source && v.device == AudioDevice::instance().generation(); }

// Copies the owner's current settings to the device source. The gain is a product: source volume
// 0.5, voice volume 0.8 and listener volume 0.5 give 0.2. Callers have already multiplied the
// group's gain into listenerVolume.
void applyVoice(const Voice& v, const AudioSource& s, float listenerVolume) {
  if (!usable(v)) return;
  ALuint id = v.source;
  float gain = s.mute ? 0.f : std::max(0.f, s.volume * v.volume * listenerVolume);
  alSourcef(id, AL_GAIN, gain);
  // OpenAL accepts only pitches above zero, hence the lower bound.
  alSourcef(id, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.f));
  alSourcei(id, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
  ALfloat p[3] = {0.f, 0.f, 0.f};
  if (s.spatial) {
    toAl(s.transform().position(), p);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(id, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
    // Keeps the range from turning inside out: a minimum of 5 with a maximum of 2 gives 5 for
    // both.
    alSourcef(id, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
  } else {
    // Position zero relative to the listener puts the sound at the listener itself, so distance
    // does not weaken it.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  alSourcefv(id, AL_POSITION, p);
}

// Moves a voice's play position on by `seconds` of clip time; false when it has ended.
bool advance(Voice& v, double seconds) {
  if (!v.playing) return false;
  double length = v.clip.duration();
  v.position += seconds;
  // A looping clip of 2 s at 1.9 s, moved on by 0.3 s, wraps to 0.2 s. A clip of length zero skips
  // the fmod and ends below, even when it loops.
  if (v.loop && length > 0.0) {
    v.position = std::fmod(v.position, length);
    return true;
  }
  if (v.position >= length) v.playing = false;
  return v.playing;
}

// Places the listener (the rendering camera, else an active AudioListener, else the fallback
// node) and returns the listener's volume.
float listenerVolume(World& world, Ref<Transform> fallback) {
  Transform* node = fallback.get();
  float volume = 1.f;
  if (auto listeners = world.active<AudioListener>(); !listeners.empty()) {
    node = &listeners.front()->transform();
    volume = listeners.front()->volume;
  }
  // The camera replaces only the place; the volume still comes from the first active
  // AudioListener.
  if (Camera* camera = Camera::rendering(world)) node = &camera->transform();
  if (node && AudioDevice::instance().isOpen()) {
    // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
    ALfloat p[3], orientation[6];
    toAl(node->position(), p);
    toAl(node->forward(), orientation);
    toAl(node->up(), orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
  }
  return volume;
}
}  // namespace

// For a one-shot the caller must already have appended the voice, as the last entry is the one
// started. Neither playing nor position is set here, though sync() depends on both.
void AudioSystem::startVoice(AudioSource& owner, bool oneShot) {
  AudioDevice& device = AudioDevice::instance();
  Voice& v = oneShot ? owner.oneShots().back() : owner.mainVoice();
  if (!v.clip.valid()) return;
  if (!usable(v)) {
    v.source = device.newSource();
    v.device = v.source ? device.generation() : 0;
  }
  if (!usable(v)) return;
  ALuint id = v.source;
  // OpenAL refuses a new buffer on a source that is playing, so a reused source is stopped first.
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, static_cast<ALint>(device.buffer(*v.clip.data)));
  // Applied before playing, so the first samples already have the right gain and place.
  applyVoice(v, owner, listenerVolume(world_, fallbackListener_) * groupGain(owner.group));
  alSourcePlay(id);
}

void AudioSystem::stopVoices(AudioSource& owner, bool oneShotsToo) {
  AudioDevice& device = AudioDevice::instance();
  Voice& main = owner.mainVoice();
  main.playing = false;
  main.position = 0.0;
  if (usable(main)) alSourceStop(main.source);
  // A plain stop keeps the main voice's source for the next start and lets one-shots ring out.
  if (!oneShotsToo) return;
  device.release(main.source, main.device);
  for (Voice& v : owner.oneShots()) device.release(v.source, v.device);
  owner.oneShots().clear();
}

void AudioSystem::afterLatePhase() {
  float volume = listenerVolume(world_, fallbackListener_);
  // Unscaled time, because the device plays on in real time whatever the game's time scale.
  float dt = world_.time().unscaledDelta;
  // Dead references must go first, as the loop below dereferences each one unchecked.
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r.get(); }),
                 sources_.end());
  for (auto& ref : sources_) sync(*ref.get(), dt, volume);
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
  // 1.5 becomes 1 and -0.2 becomes 0. NaN would pass through the clamp, so anything not finite
  // becomes 1.
  groups_[index(group)].volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

void AudioSystem::setGroupMuted(AudioGroup group, bool muted) { groups_[index(group)].muted = muted; }

void AudioSystem::sync(AudioSource& s, float dt, float listenerVolume) {
  float volume = listenerVolume * groupGain(s.group);
  // Pitch changes how fast the clip is used up: a frame of 0.02 s at pitch 1.5 consumes 0.03 s.
  double clipSeconds = static_cast<double>(dt) * std::max(0.f, s.pitch);
  Voice& main = s.mainVoice();
  if (main.playing) {
    // Copied each frame, so changing loop on the source takes effect while it plays.
    main.loop = s.loop;
    if (!advance(main, clipSeconds) && usable(main)) alSourceStop(main.source);
    applyVoice(main, s, volume);
  }
  auto& shots = s.oneShots();
  for (Voice& v : shots) {
    if (advance(v, clipSeconds))
      applyVoice(v, s, volume);
    else
      AudioDevice::instance().release(v.source, v.device);
  }
  // Ended one-shots gave back their device sources in the loop above, while their ids were still
  // at hand.
  shots.erase(std::remove_if(shots.begin(), shots.end(), [](const Voice& v) { return !v.playing; }), shots.end());
}

// The reference in sources_ is left for the next afterLatePhase() to drop.
void AudioSystem::componentFreed(Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) stopVoices(*s, true);
}

void AudioSystem::sceneCleared() { sources_.clear(); }

}  // namespace ly
