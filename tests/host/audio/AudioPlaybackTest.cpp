/*
 * Plays generated sine tones through a loopback audio device and measures the rendered samples for
 * pitch, loudness and stereo balance. The fixture opens the device and owns a world with one
 * source; each frame ticks the world and then renders the same span of sound. Tests change a
 * source, mixer or camera, usually throw one frame away, and measure the frames after it. The last
 * test uses no device and checks only play state and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Components.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"

namespace ly {
namespace {

constexpr int kRate = 48000;

// The peak of 12000 is about 0.37 of the 16-bit range, so two tones at full volume still sum
// without clipping. The looped tones last a whole number of cycles (440 Hz for 2 s is 880), so the
// loop point adds no click.
Clip sine(double hz, double seconds) {
  WavData wav;
  wav.sampleRate = kRate;
  wav.samples.resize(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < wav.samples.size(); ++i)
    wav.samples[i] = static_cast<int16_t>(std::lround(12000.0 * std::sin(6.283185307179586 * hz * i / kRate)));
  return Clip(std::make_shared<AudioClip>("test sine", std::move(wav)));
}

// The rendered samples are interleaved left, right, so the left channel sits at the even indexes.
std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out;
  for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

// Frequency from the first and last rising zero crossings, interpolated between samples.
double frequency(const std::vector<float>& s) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0.f && s[i] >= 0.f) {
      // The fraction is how far past sample i - 1 the line between the two samples meets zero:
      // -0.2 then 0.6 gives -0.2 / -0.8 = 0.25. The divisor can't be zero, because the first
      // sample is negative and the second is not.
      double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  // N crossings enclose N - 1 periods. Fewer than two give no period to measure, so the result is
  // 0 instead of a division by zero.
  return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

// Strength of one frequency in a stretch of samples (Goertzel).
double strength(const std::vector<float>& s, double hz) {
  double w = 6.283185307179586 * hz / kRate, c = 2 * std::cos(w), a = 0, b = 0;
  for (float x : s) {
    double y = x + c * a - b;
    b = a;
    a = y;
  }
  // Dividing by the length makes stretches of different lengths comparable; a pure tone at hz
  // gives about half its amplitude.
  return std::sqrt(a * a + b * b - c * a * b) / s.size();
}

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

class AudioLoopback : public ::testing::Test {
 protected:
  // A skip here leaves world and source null; the test body doesn't run, but TearDown still does
  // and copes with the empty pointer.
  void SetUp() override {
    registerAllComponents();
    if (!AudioDevice::instance().openLoopback(kRate)) GTEST_SKIP() << "no loopback device";
    world = std::make_unique<World>();
    source = &world->createObject("Speaker").addComponent<AudioSource>();
  }
  void TearDown() override {
    // The world goes first, so its sources are gone before the device they play on closes.
    world.reset();
    AudioDevice::instance().close();
  }
  // One game frame, then that frame's worth of sound.
  std::vector<float> frame(float dt = 0.05f) {
    // Ticking before rendering lets settings changed since the last frame reach the sound being
    // rendered. At 0.05 s that is 2400 samples per channel.
    world->tick(dt);
    return left(AudioDevice::instance().render(static_cast<int>(dt * kRate)));
  }
  std::vector<float> frames(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      auto f = frame();
      out.insert(out.end(), f.begin(), f.end());
    }
    return out;
  }
  std::unique_ptr<World> world;
  AudioSource* source = nullptr;
};

TEST_F(AudioLoopback, PitchScalesTheFrequency) {
  source->clip = sine(440, 2.0);
  source->loop = true;
  source->play();
  // This frame is discarded so that the start of playback, or the change of pitch further down,
  // doesn't blur the measurement.
  frame();
  double base = frequency(frames(6));
  EXPECT_NEAR(base, 440.0, 440.0 * 0.02);
  source->pitch = 1.5f;
  frame();
  double raised = frequency(frames(6));
  EXPECT_NEAR(raised / base, 1.5, 1.5 * 0.02);
}

TEST_F(AudioLoopback, OneShotsOverlapEachOtherAndTheClip) {
  Clip low = sine(300, 0.6), high = sine(700, 0.6);
  source->playOneShot(low, 1.f);
  frames(2);
  source->playOneShot(high, 1.f);
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  auto both = frames(4);
  EXPECT_GT(strength(both, 300), 0.05);
  EXPECT_GT(strength(both, 700), 0.05);
  // A control frequency that neither tone contains. The 0.2 s stretch holds whole cycles of 300,
  // 500 and 700 Hz, so the real tones don't leak into it.
  EXPECT_LT(strength(both, 500), 0.01);
  // The main clip plays under them, and a stop of the clip leaves them sounding.
  source->clip = sine(440, 1.0);
  source->play();
  source->stop();
  EXPECT_GT(strength(frames(1), 700), 0.05);
  // By now 0.95 s have been rendered since the low tone began and 0.85 s since the high one, past
  // the 0.6 s that each lasts.
  frames(12);
  EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioLoopback, AStoppedSourceIsSilent) {
  source->clip = sine(440, 1.0);
  source->loop = true;
  source->play();
  EXPECT_GT(rms(frames(4)), 0.05);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  frame();
  EXPECT_LT(rms(frames(4)), 1e-4);
}

TEST_F(AudioLoopback, IsPlayingFollowsTheClipLengthAndPitch) {
  source->clip = sine(440, 0.5);
  source->pitch = 2.f;
  source->play();
  EXPECT_TRUE(source->isPlaying());
  int frameCount = 0;
  // The limit of 100 turns a clip that never ends into a failed count instead of a hang. Here 0.5
  // s / 2 = 0.25 s, which is five frames of 0.05 s.
  for (; frameCount < 100 && source->isPlaying(); ++frameCount) frame(0.05f);
  EXPECT_EQ(frameCount, 5);  // 0.5 s of clip at twice the speed
  EXPECT_LT(rms(frames(2)), 1e-4);
}

TEST_F(AudioLoopback, VolumeAndMuteScaleTheLevel) {
  source->clip = sine(440, 2.0);
  source->loop = true;
  source->play();
  frame();
  double full = rms(frames(4));
  source->volume = 0.5f;
  frame();
  EXPECT_NEAR(rms(frames(4)) / full, 0.5, 0.05);
  source->mute = true;
  frame();
  EXPECT_LT(rms(frames(4)), 1e-4);
}

TEST_F(AudioLoopback, GroupsMuteAndScaleTheirOwnSourcesThroughTheMixer) {
  source->clip = sine(440, 2.0);
  source->loop = true;
  source->play();
  auto& music = world->createObject("Radio").addComponent<AudioSource>();
  music.group = AudioGroup::Music;
  music.clip = sine(660, 2.0);
  music.loop = true;
  music.play();
  auto& mixer = world->createObject("Mixer").addComponent<AudioMixer>();
  frame();
  // The two sources play different frequencies, so each one's level can be read separately from
  // the same mix.
  auto levels = [&] {
    std::vector<float> s = frames(4);
    return std::pair{strength(s, 440), strength(s, 660)};
  };
  auto [effects, tune] = levels();
  ASSERT_GT(effects, 0.01);
  ASSERT_GT(tune, 0.01);

  mixer.musicOn(false);
  frame();
  auto [effectsAlone, tuneMuted] = levels();
  EXPECT_NEAR(effectsAlone / effects, 1.0, 0.05);
  EXPECT_LT(tuneMuted / tune, 0.01);

  mixer.musicOn(true);
  mixer.soundVolume(0.5f);
  frame();
  auto [effectsHalf, tuneBack] = levels();
  EXPECT_NEAR(effectsHalf / effects, 0.5, 0.05);
  EXPECT_NEAR(tuneBack / tune, 1.0, 0.05);

  // The groups outlive the scene: the next scene's mixer takes the state of its switches.
  mixer.soundOn(false);
  // Clearing removes the mixer and both sources, yet the mute and the 0.5 volume must still be
  // found in the audio system.
  world->clear();
  AudioSystem& audio = world->system<AudioSystem>();
  EXPECT_TRUE(audio.groupMuted(AudioGroup::Effects));
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Effects), 0.5f);
  auto& sound = world->createObject("Sound").addComponent<Switch>();
  auto& next = world->createObject("Mixer").addComponent<AudioMixer>();
  next.soundSwitch = sound.refAs<Switch>();
  // The new mixer needs a frame to read its switch, whose initial state counts as on and so lifts
  // the mute.
  frame();
  EXPECT_FALSE(audio.groupMuted(AudioGroup::Effects));
  // A volume that is not a number must leave the group at full volume and not spread into the mix.
  next.soundVolume(NAN);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Effects), 1.f);
}

TEST_F(AudioLoopback, PlayOnStartAndAnInactiveObjectFallsSilent) {
  world->beginLoad();
  auto& engine = world->createObject("Engine").addComponent<AudioSource>();
  engine.clip = sine(440, 1.0);
  engine.loop = true;
  engine.playOnStart = true;
  // playOnStart takes effect when loading ends, so the clip and flags have to be set before this
  // call; playback is expected without a tick.
  world->endLoad();
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_GT(rms(frames(3)), 0.05);
  engine.playOneShot(sine(700, 1.0));
  // Deactivation must stop the loop and the one-shot at once, before another tick.
  engine.gameObject().setActive(false);
  EXPECT_FALSE(engine.isPlaying());
  EXPECT_EQ(engine.oneShotsPlaying(), 0);
  frame();
  EXPECT_LT(rms(frames(3)), 1e-4);
}

// A spatial source to the world's right is heard on the right while the rendering camera looks
// along +Z, and on the left once that camera turns round.
TEST_F(AudioLoopback, TheListenerFollowsTheRenderingCamera) {
  auto& camera = world->createObject("Camera").addComponent<Camera>();
  source->spatial = true;
  source->transform().setPosition({5.f, 0.f, 0.f});
  source->clip = sine(440, 2.0);
  source->loop = true;
  source->play();
  // Gives the right channel's share of the energy, where 0.5 is centred. Silence would give 0 / 0,
  // and that fails both comparisons below. The discarded frame and extra tick let a turned camera
  // reach the listener first.
  auto balance = [&] {
    frame();
    world->tick(0.05f);
    auto stereo = AudioDevice::instance().render(kRate / 5);
    double l = 0, r = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
      l += stereo[i] * stereo[i];
      r += stereo[i + 1] * stereo[i + 1];
    }
    return r / (l + r);
  };
  EXPECT_GT(balance(), 0.7);
  camera.transform().setEuler({0.f, 180.f, 0.f});
  EXPECT_LT(balance(), 0.3);
}

// A plain test without the fixture, so it also runs where no loopback device can be opened.
TEST(AudioWithoutLoopback, MissingClipIsLoggedOnceAndStaysSilent) {
  registerAllComponents();
  LogCapture log;
  World world;
  auto& s = world.createObject("Horn").addComponent<AudioSource>();
  s.clip = Clip::load("sounds/no_such_horn.wav");
  // The same missing path is loaded a second time, and both clips are then played, to show that
  // repeats add no further log line.
  Clip again = Clip::load("sounds/no_such_horn.wav");
  s.play();
  s.playOneShot(again);
  world.tick(0.02f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  int lines = 0;
  for (auto& l : log.lines()) lines += l.text.find("sounds/no_such_horn.wav") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace ly
