/*
 * Reads the generated sound clips and checks their length, peak level and ends, then tests the WAV
 * reader and writer on a temporary file. Looping clips are judged by how the wave bends across the
 * seam, the others by quiet ends and the absence of sudden steps. The clips have to exist before
 * the test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/audio/Wav.h"
#include "host/content/Assets.h"

namespace ly {
namespace {

// The clips the build synthesises: their lengths, and which of them loop.
TEST(SynthClips, RightLengthsCleanEndsAndSeamlessLoops) {
  struct Row {
    const char* name;
    double seconds;
    bool loops;
  };
  const Row rows[] = {{"engine_loop", 1.0, true},      {"engine_start", 1.4, false},  {"engine_stop", 0.9, false},
                      {"horn", 0.7, false},            {"hydraulic_loop", 1.0, true}, {"winch_loop", 1.0, true},
                      {"suspension", 1.0, true},
                      {"suspension_stop", 0.6, false}, {"coupling", 0.5, false},      {"indicator_tick", 0.7, true},
                      {"door", 0.8, false},            {"menu_music", 8.0, true},     {"level_music", 8.0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WavData wav;
    std::string error;
    std::string path = (generatedAssetsRoot() / "sounds" / (std::string(row.name) + ".wav")).string();
    // A failed read ends the whole test, so the rows after it are not checked either.
    ASSERT_TRUE(readWav(path, wav, &error)) << path << ": " << error;
    EXPECT_EQ(wav.channels, 1);
    EXPECT_NEAR(static_cast<double>(wav.frames()) / wav.sampleRate, row.seconds, 0.001);
    const auto& s = wav.samples;
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 12000) << "audible";
    EXPECT_LT(peak, 32000) << "no clipping";
    if (row.loops) {
      // Across the seam the wave bends no more sharply than anywhere inside the clip.
      int inside = 0;
      // The bend is the second difference: samples 100, 300, 400 give |600 - 100 - 400| = 100.
      for (size_t i = 1; i + 1 < s.size(); ++i) inside = std::max(inside, std::abs(2 * s[i] - s[i - 1] - s[i + 1]));
      size_t n = s.size();
      EXPECT_LE(std::abs(2 * s[n - 1] - s[n - 2] - s[0]), inside);
      EXPECT_LE(std::abs(2 * s[0] - s[n - 1] - s[1]), inside);
    } else {
      EXPECT_LT(std::abs(int(s.front())), 330) << "starts at silence";
      EXPECT_LT(std::abs(int(s.back())), 330) << "ends at silence";
      // No click inside: a step between neighbouring samples three times steeper than any
      // within 5 ms either side is a sound cut off or started without a fade.
      const int window = wav.sampleRate / 200;
      auto step = [&](size_t i) { return std::abs(int(s[i]) - int(s[i - 1])); };
      // The smallest j is 1, so step(j) never reads before s[0].
      for (size_t i = 1 + window; i + window < s.size(); ++i) {
        int around = 0;
        for (size_t j = i - window; j <= i + window; ++j)
          if (j != i) around = std::max(around, step(j));
        // A step of 1500 beside a largest neighbour of 400 is a click (1500 > 1200), beside 600 it
        // is not. Steps up to 1000 are ignored.
        if (step(i) > 1000 && step(i) > 3 * around) {
          ADD_FAILURE() << "a click at " << static_cast<double>(i) / wav.sampleRate << " s";
          break;
        }
      }
    }
  }
}

TEST(Wav, RoundTripAndBadFiles) {
  std::string path = (std::filesystem::temp_directory_path() / "liftyard_wav_test.wav").string();
  WavData out;
  out.sampleRate = 22050;
  out.channels = 2;
  out.samples = {0, 100, -100, 32767, -32768, 5};
  ASSERT_TRUE(writeWav(path, out, nullptr));
  WavData in;
  ASSERT_TRUE(readWav(path, in, nullptr));
  EXPECT_EQ(in.sampleRate, 22050);
  EXPECT_EQ(in.channels, 2);
  EXPECT_EQ(in.samples, out.samples);
  {
    // The inner block closes the stream, so the bytes are on disk before the file is read again.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    const char bytes[] = "RIFF\x0c\0\0\0WAVEjunk\0\0\0\0";
    // The text holds zero bytes, so the length comes from sizeof, less the terminator.
    f.write(bytes, sizeof bytes - 1);
  }
  std::string error;
  EXPECT_FALSE(readWav(path, in, &error));
  EXPECT_EQ(error, "no format chunk");
  EXPECT_FALSE(readWav(path + ".missing", in, &error));
  EXPECT_EQ(error, "cannot open the file");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ly
