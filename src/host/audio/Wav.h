#pragma once
// 16-bit PCM WAV files: the game's clips are written by the synthesiser tool and read here.
#include <cstdint>
#include <string>
#include <vector>

namespace ly {

struct WavData {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

// Reads 8- or 16-bit PCM, mono or stereo. On failure returns false with a reason in *error.
bool readWav(const std::string& path, WavData& out, std::string* error);
// The same from the bytes of a file already read.
bool parseWav(const std::string& bytes, WavData& out, std::string* error);
bool writeWav(const std::string& path, const WavData& data, std::string* error);

}  // namespace ly
