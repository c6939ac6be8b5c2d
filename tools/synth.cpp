// Writes the game's sound clips (16-bit mono WAV) into a folder; the build runs it so the clips
// are made by our own code, never copied. Loops contain only partials with a whole number of
// cycles over the loop, so they repeat without a click; one-shots start and end at silence.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/audio/Wav.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Signal = std::vector<double>;

Signal silence(double seconds) { return Signal(static_cast<size_t>(std::lround(seconds * kRate)), 0.0); }

double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

// Adds a partial of `hz` whose amplitude follows envelope(t); the phase is integrated so sweeps are smooth.
void addPartial(Signal& s, const std::function<double(double)>& hz, const std::function<double(double)>& amplitude,
                double phase = 0.0) {
  for (size_t i = 0; i < s.size(); ++i) {
    double t = timeOf(i);
    s[i] += amplitude(t) * std::sin(phase);
    phase += kTau * hz(t) / kRate;
  }
}

void addTone(Signal& s, double hz, double amplitude, double phase = 0.0) {
  addPartial(s, [hz](double) { return hz; }, [amplitude](double) { return amplitude; }, phase);
}

// Noise low-passed by a one-pole filter, for hisses and bursts of one-shots.
void addNoise(Signal& s, double amplitude, double smoothing, const std::function<double(double)>& envelope, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double y = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    y += (u(rng) - y) * smoothing;
    s[i] += amplitude * envelope(timeOf(i)) * y;
  }
}

// A periodic rumble: many partials on whole-hertz frequencies with fixed random phases, so a
// one-second loop holds a whole number of cycles of each.
void addRumble(Signal& s, int loHz, int hiHz, int stepHz, double amplitude, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> phase(0.0, kTau);
  for (int hz = loHz; hz <= hiHz; hz += stepHz) addTone(s, hz, amplitude * 30.0 / hz, phase(rng));
}

double fadeInOut(double t, double length, double in, double out) {
  double a = in > 0 ? std::min(1.0, t / in) : 1.0;
  double b = out > 0 ? std::min(1.0, (length - t) / out) : 1.0;
  return std::max(0.0, std::min(a, b));
}

// 1 before `from`, 0 after `to`, a raised-cosine slope between: a sound that stops without a click.
double fadeOutBetween(double t, double from, double to) {
  if (t <= from) return 1.0;
  if (t >= to) return 0.0;
  return 0.5 * (1.0 + std::cos(kTau * 0.5 * (t - from) / (to - from)));
}

// The engine's firing: harmonics of the crank rate shaped by a pulse at the firing rate.
void addEngine(Signal& s, const std::function<double(double)>& rate, const std::function<double(double)>& level) {
  const double harmonics[][2] = {{1, 1.0}, {2, 0.6}, {3, 0.45}, {4, 0.25}, {6, 0.15}, {8, 0.08}};
  for (auto& h : harmonics) {
    double n = h[0], a = h[1];
    addPartial(s, [&rate, n](double t) { return rate(t) * n; }, [&level, a](double t) { return level(t) * a * 0.22; });
  }
}

void normalise(Signal& s, double peak) {
  double m = 0.0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m > 0.0)
    for (double& v : s) v *= peak / m;
}

bool write(const std::filesystem::path& folder, const char* name, Signal s, double peak) {
  normalise(s, peak);
  ly::WavData wav;
  wav.sampleRate = kRate;
  wav.channels = 1;
  wav.samples.reserve(s.size());
  for (double v : s) wav.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
  std::string error;
  std::string path = (folder / name).string();
  if (!ly::writeWav(path, wav, &error)) {
    std::fprintf(stderr, "synth: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

Signal engineLoop() {
  Signal s = silence(1.0);
  addEngine(s, [](double) { return 36.0; }, [](double) { return 1.0; });
  addRumble(s, 40, 400, 3, 0.02, 11);
  return s;
}

Signal engineStart() {
  const double length = 1.4;
  Signal s = silence(length);
  // The starter cranks for half a second, then lets go as the engine catches and settles at idle.
  addPartial(s, [](double t) { return 14.0 + 10.0 * t; },
             [](double t) { return 0.5 * (0.6 + 0.4 * std::sin(kTau * 9.0 * t)) * fadeOutBetween(t, 0.45, 0.6); });
  addPartial(s, [](double t) { return 220.0 + 80.0 * t; }, [](double t) { return 0.08 * fadeOutBetween(t, 0.45, 0.6); });
  addEngine(s, [](double t) { return t < 0.5 ? 0.0 : 36.0 + 30.0 * std::exp(-(t - 0.5) * 5.0); },
            [](double t) { return t < 0.5 ? 0.0 : std::min(1.0, (t - 0.5) * 8.0); });
  for (size_t i = 0; i < s.size(); ++i) s[i] *= fadeInOut(timeOf(i), length, 0.01, 0.25);
  return s;
}

Signal engineStop() {
  const double length = 0.9;
  Signal s = silence(length);
  addEngine(s, [](double t) { return 36.0 * std::max(0.25, 1.0 - t); }, [length](double t) { return std::max(0.0, 1.0 - t / length); });
  for (size_t i = 0; i < s.size(); ++i) s[i] *= fadeInOut(timeOf(i), length, 0.01, 0.1);
  return s;
}

Signal horn() {
  const double length = 0.7;
  Signal s = silence(length);
  for (double base : {330.0, 415.0})
    for (int n = 1; n <= 7; n += 2) addTone(s, base * n, 0.5 / n);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= fadeInOut(timeOf(i), length, 0.015, 0.06);
  return s;
}

Signal hydraulicLoop() {
  Signal s = silence(1.0);
  for (int n = 1; n <= 6; ++n) addTone(s, 180.0 * n, 0.4 / n, n * 0.7);
  addRumble(s, 600, 3000, 19, 0.03, 23);
  return s;
}

// The rope winch: an electric motor's whine over the drum's gear mesh, looped while the rope moves.
Signal winchLoop() {
  Signal s = silence(1.0);
  for (int n = 1; n <= 4; ++n) addTone(s, 310.0 * n, 0.3 / n, n * 0.9);
  for (int n = 1; n <= 8; ++n) addTone(s, 48.0 * n, 0.12 / n, n * 0.4);
  addRumble(s, 1200, 3600, 29, 0.02, 61);
  return s;
}

Signal suspension() {
  Signal s = silence(1.0);
  for (int n = 1; n <= 5; ++n) addTone(s, 120.0 * n, 0.35 / n, n * 1.3);
  addRumble(s, 900, 4000, 23, 0.04, 37);
  return s;
}

Signal suspensionStop() {
  const double length = 0.6;
  Signal s = silence(length);
  addNoise(s, 0.8, 0.35, [length](double t) { return std::exp(-t * 7.0) * fadeInOut(t, length, 0.005, 0.05); }, 41);
  addPartial(s, [](double t) { return 120.0 - 60.0 * t; }, [length](double t) { return 0.4 * std::max(0.0, 1.0 - t / 0.3) * fadeInOut(t, length, 0.005, 0.05); });
  return s;
}

// A struck piece of steel: inharmonic partials dying away quickly, with a thud under them.
void addClunk(Signal& s, double at, double level, double pitch) {
  const double partials[][3] = {{1.0, 1.0, 18.0}, {2.76, 0.6, 26.0}, {5.4, 0.35, 40.0}, {8.9, 0.2, 55.0}};
  for (auto& p : partials) {
    double hz = pitch * p[0], a = p[1] * level, decay = p[2];
    addPartial(s, [hz](double) { return hz; },
               [at, a, decay](double t) { return t < at ? 0.0 : a * std::exp(-(t - at) * decay) * std::min(1.0, (t - at) * 400.0); });
  }
  addPartial(s, [](double) { return 70.0; },
             [at, level](double t) { return t < at ? 0.0 : level * std::exp(-(t - at) * 20.0) * std::min(1.0, (t - at) * 300.0); });
}

Signal coupling() {
  const double length = 0.5;
  Signal s = silence(length);
  addClunk(s, 0.0, 1.0, 210.0);
  addClunk(s, 0.09, 0.5, 260.0);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= fadeInOut(timeOf(i), length, 0.0, 0.05);
  return s;
}

// Two relay clicks, tick and tock, one per 0.35 s blink phase, looped with the lamps.
Signal indicatorTick() {
  const double length = 0.7;
  Signal s = silence(length);
  for (auto [at, hz] : {std::pair{0.002, 2400.0}, std::pair{0.352, 1800.0}})
    addPartial(s, [hz = hz](double) { return hz; },
               [at = at](double t) { return t < at ? 0.0 : std::exp(-(t - at) * 180.0) * std::min(1.0, (t - at) * 2000.0); });
  return s;
}

// The crane's overload alarm: two short high beeps each half second, urgent over the engine and
// the pump, looped while the load is past its rating.
Signal overloadAlarm() {
  const double length = 0.5;
  Signal s = silence(length);
  for (double at : {0.0, 0.16})
    addPartial(s, [](double) { return 2900.0; },
               [at](double t) { return t < at || t > at + 0.1 ? 0.0 : std::min(1.0, std::min(t - at, at + 0.1 - t) * 400.0); });
  return s;
}

Signal door() {
  const double length = 0.8;
  Signal s = silence(length);
  // The handle's latch, then the door meeting its frame.
  addClunk(s, 0.05, 0.35, 900.0);
  addClunk(s, 0.3, 1.0, 120.0);
  addNoise(s, 0.2, 0.2, [](double t) { return t < 0.3 ? 0.0 : std::exp(-(t - 0.3) * 25.0); }, 53);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= fadeInOut(timeOf(i), length, 0.0, 0.1);
  return s;
}

// A note that rises from silence and dies back to silence within its length, so a loop built of
// such notes has no seam.
void addNote(Signal& s, double start, double length, double hz, double level) {
  size_t first = static_cast<size_t>(std::lround(start * kRate));
  size_t count = static_cast<size_t>(std::lround(length * kRate));
  for (size_t i = 0; i < count && first + i < s.size(); ++i) {
    double t = timeOf(i);
    double u = t / length;
    double env = std::min(1.0, t / 0.012) * (1.0 - u) * (1.0 - u);
    s[first + i] += level * env * (std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2.0 * hz * t));
  }
}

// The menu's music: eight seconds at 120 beats a minute, four bars of C, A minor, F and G, a soft
// pad and bass under an arpeggio of eighth notes, every note ending inside the loop.
Signal menuMusic() {
  const double bar = 2.0, eighth = 0.25;
  auto hz = [](int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); };
  // Chord tones as semitones from A4: C major, A minor, F major, G major.
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  Signal s = silence(4 * bar);
  for (int b = 0; b < 4; ++b) {
    double at = b * bar;
    for (int n : chords[b]) addNote(s, at, bar, hz(n), 0.10);
    addNote(s, at, bar / 2, hz(chords[b][0] - 12), 0.22);
    addNote(s, at + bar / 2, bar / 2, hz(chords[b][0] - 12), 0.18);
    for (int e = 0; e < 8; ++e)
      addNote(s, at + e * eighth, eighth * 1.8 < bar - e * eighth ? eighth * 1.8 : bar - e * eighth,
              hz(chords[b][arpeggio[e]] + 12), e % 2 == 0 ? 0.16 : 0.11);
  }
  return s;
}

// The levels' music: eight seconds at 120 beats a minute over G, E minor, C and D, a bass on every
// beat and a rising arpeggio in eighths, brighter than the menu's; every note ends inside the loop.
Signal levelMusic() {
  const double beat = 0.5;
  auto hz = [](int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); };
  const int chords[4][3] = {{-2, 2, 5}, {-5, -2, 2}, {-9, -5, -2}, {-7, -3, 0}};
  const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  Signal s = silence(16 * beat);
  for (int b = 0; b < 4; ++b) {
    double at = b * 4 * beat;
    for (int q = 0; q < 4; ++q) addNote(s, at + q * beat, beat, hz(chords[b][0] - 24), q % 2 == 0 ? 0.26 : 0.2);
    for (int e = 0; e < 8; ++e)
      addNote(s, at + e * beat / 2, beat / 2, hz(chords[b][arpeggio[e]] + (e >= 4 ? 12 : 0)), e % 2 == 0 ? 0.14 : 0.1);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth OUTPUT_FOLDER\n");
    return 2;
  }
  std::filesystem::path folder(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "synth: cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = write(folder, "engine_loop.wav", engineLoop(), 0.7) && write(folder, "engine_start.wav", engineStart(), 0.8) &&
            write(folder, "engine_stop.wav", engineStop(), 0.7) && write(folder, "horn.wav", horn(), 0.8) &&
            write(folder, "hydraulic_loop.wav", hydraulicLoop(), 0.6) && write(folder, "winch_loop.wav", winchLoop(), 0.5) && write(folder, "suspension.wav", suspension(), 0.6) &&
            write(folder, "suspension_stop.wav", suspensionStop(), 0.7) && write(folder, "coupling.wav", coupling(), 0.8) &&
            write(folder, "indicator_tick.wav", indicatorTick(), 0.6) && write(folder, "door.wav", door(), 0.8) &&
            write(folder, "overload_alarm.wav", overloadAlarm(), 0.5) &&
            write(folder, "menu_music.wav", menuMusic(), 0.6) && write(folder, "level_music.wav", levelMusic(), 0.6);
  return ok ? 0 : 1;
}
