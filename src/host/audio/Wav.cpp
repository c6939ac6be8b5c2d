/*
 * Converts between WAV bytes and 16-bit samples in memory. Reading loads the whole file and walks
 * its chunks, taking the format first and then the samples, and stops at the first data chunk.
 * Writing builds a 44-byte header and the samples in one string before the file is opened. Numbers
 * are put together byte by byte, so the machine's own byte order does not matter.
 */
#include "host/audio/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace ly {

namespace {
// Low byte first: 44 AC 00 00 in hex gives 44100. The top byte is widened to unsigned before the
// shift, since 0x80 or more would run into the sign bit of an int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Returns false in every case, so callers can report and leave in one statement; error may be
// null.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

bool readWav(const std::string& path, WavData& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot open the file");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseWav(bytes, out, error);
}

// Nothing is written to out until the data chunk has passed its checks, so a failed parse leaves
// it as it was.
bool parseWav(const std::string& bytes, WavData& out, std::string* error) {
  auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return fail(error, "not a WAV file");
  int channels = 0, bits = 0, rate = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= n;) {
    uint32_t size = le32(b + at + 4);
    const unsigned char* body = b + at + 8;
    // The size is compared with the bytes left, not added to the position, so a huge value cannot
    // wrap round. With 50 bytes and a chunk at 36, 6 remain and a size of 10 is refused.
    if (size > n - at - 8) return fail(error, "the file is cut short");
    if (std::memcmp(b + at, "fmt ", 4) == 0) {
      if (size < 16) return fail(error, "a broken format chunk");
      if (le16(body) != 1) return fail(error, "not PCM samples");
      channels = le16(body + 2);
      rate = static_cast<int>(le32(body + 4));
      bits = le16(body + 14);
      if (channels < 1 || channels > 2) return fail(error, "only mono and stereo clips are played");
      if (bits != 8 && bits != 16) return fail(error, "only 8- and 16-bit samples are played");
      // A rate too large for an int turns negative in the cast and is refused here as well.
      if (rate <= 0) return fail(error, "a sample rate of 0");
      haveFormat = true;
    } else if (std::memcmp(b + at, "data", 4) == 0) {
      if (!haveFormat) return fail(error, "samples before the format");
      out.sampleRate = rate;
      out.channels = channels;
      out.samples.clear();
      if (bits == 16) {
        // An odd last byte is dropped by the division.
        out.samples.resize(size / 2);
        for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(le16(body + 2 * i));
      } else {
        out.samples.resize(size);
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < size; ++i) out.samples[i] = static_cast<int16_t>((body[i] - 128) << 8);
      }
      // Keeps whole frames only: 5 stereo samples are cut to 4.
      out.samples.resize(out.samples.size() - out.samples.size() % channels);
      return true;
    }
    // Chunks are padded to an even length, so one of 5 bytes moves the position on by 14.
    at += 8 + size + (size & 1);
  }
  return fail(error, haveFormat ? "no samples" : "no format chunk");
}

bool writeWav(const std::string& path, const WavData& data, std::string* error) {
  std::string out;
  uint32_t dataBytes = static_cast<uint32_t>(data.samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 100 mono samples are 200 data bytes, 236 here
  // and 244 in the file.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint16_t>(data.channels));
  put32(out, static_cast<uint32_t>(data.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put32(out, static_cast<uint32_t>(data.sampleRate * data.channels * 2));
  put16(out, static_cast<uint16_t>(data.channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (int16_t s : data.samples) put16(out, static_cast<uint16_t>(s));
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) return fail(error, "cannot write the file");
  return true;
}

}  // namespace ly
