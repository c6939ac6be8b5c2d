#pragma once
// Sound clips. Content names a clip by its asset path ("sounds/horn.wav"); each file is read once
// and shared. A clip that cannot be read is logged once, naming the file, and plays as silence.
#include <cstdint>
#include <memory>
#include <string>

#include "host/audio/Wav.h"

namespace ly {

class AudioClip {
 public:
  AudioClip(std::string path, WavData data);
  const std::string& path() const { return path_; }
  const WavData& data() const { return data_; }
  float duration() const;
  // Unique for the life of the process (sound buffers are keyed by it).
  uint64_t id() const { return id_; }

  // The clip at an asset path, read on first use; nullptr (logged once, the reason in *problem)
  // when it cannot be read.
  static std::shared_ptr<const AudioClip> load(const std::string& assetPath, std::string* problem = nullptr);

 private:
  std::string path_;
  WavData data_;
  uint64_t id_;
};

// A clip field: the asset path as written in content, and the clip when it could be read.
struct Clip {
  std::string path;
  std::shared_ptr<const AudioClip> data;

  Clip() = default;
  explicit Clip(std::shared_ptr<const AudioClip> clip) : path(clip ? clip->path() : ""), data(std::move(clip)) {}
  static Clip load(const std::string& assetPath) {
    Clip c(AudioClip::load(assetPath));
    c.path = assetPath;
    return c;
  }
  bool valid() const { return data != nullptr; }
  float duration() const { return data ? data->duration() : 0.f; }
  bool operator==(const Clip& o) const { return data == o.data && path == o.path; }
};

}  // namespace ly
