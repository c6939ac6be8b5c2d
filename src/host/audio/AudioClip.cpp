#include "host/audio/AudioClip.h"

#include <atomic>
#include <map>

#include "host/content/Assets.h"
#include "host/core/Log.h"

namespace ly {

namespace {
std::atomic<uint64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string path, WavData data) : path_(std::move(path)), data_(std::move(data)), id_(nextClipId++) {}

float AudioClip::duration() const {
  return data_.sampleRate > 0 ? static_cast<float>(data_.frames()) / static_cast<float>(data_.sampleRate) : 0.f;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& relative) {
  // Failures are kept too, so a missing file is reported once.
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  if (auto it = cache.find(relative); it != cache.end()) return it->second;
  WavData data;
  std::string error;
  std::shared_ptr<const AudioClip> clip;
  if (readWav(ly::assetPath(relative).string(), data, &error))
    clip = std::make_shared<AudioClip>(relative, std::move(data));
  else
    Log::error("audio", "sound clip \"" + relative + "\": " + error + "; it stays silent");
  cache[relative] = clip;
  return clip;
}

void FieldTraits<Clip>::read(Clip& c, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    c = {};
    return;
  }
  if (!j.is_string()) ctx.fail(name, j);
  c = j.get<std::string>().empty() ? Clip{} : Clip::load(j.get<std::string>());
}

}  // namespace ly
