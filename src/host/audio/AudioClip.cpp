/*
 * Loads sound files into a cache shared by the whole process and reads clip fields from content. A
 * field's path is checked first, then resolved through AudioClip::load(), which returns the same
 * clip object for the same path. Entries are not removed, so a file changed on disk is not read
 * again.
 */
#include "host/audio/AudioClip.h"

#include <atomic>
#include <map>

#include "host/audio/ClipField.h"
#include "host/content/Assets.h"
#include "host/content/ContentLimits.h"
#include "host/core/Log.h"

namespace ly {

namespace {
std::atomic<uint64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string path, WavData data) : path_(std::move(path)), data_(std::move(data)), id_(nextClipId++) {}

// 22050 frames at 44100 per second give 0.5 seconds; a rate of zero gives 0 instead of a division
// by zero.
float AudioClip::duration() const {
  return data_.sampleRate > 0 ? static_cast<float>(data_.frames()) / static_cast<float>(data_.sampleRate) : 0.f;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& relative, std::string* problem) {
  struct Loaded {
    std::shared_ptr<const AudioClip> clip;
    std::string problem;
  };
  // Failures are kept too, so a missing file is reported once.
  static std::map<std::string, Loaded> cache;
  auto it = cache.find(relative);
  if (it == cache.end()) {
    Loaded loaded;
    WavData data;
    try {
      std::optional<std::string> bytes = readAsset(relative, limits::kClipFileBytes);
      if (!bytes)
        loaded.problem = "no such file (looked for " + assetPath(relative).string() + ")";
      else if (parseWav(*bytes, data, &loaded.problem))
        loaded.clip = std::make_shared<AudioClip>(relative, std::move(data));
    } catch (const RefusedFile& e) {
      loaded.problem = e.what();
    }
    if (!loaded.clip) Log::error("audio", "sound clip \"" + relative + "\": " + loaded.problem + "; it stays silent");
    it = cache.emplace(relative, std::move(loaded)).first;
  }
  if (problem) *problem = it->second.problem;
  return it->second.clip;
}

// Null and an empty string both clear the field. A malformed path throws, while a well-formed one
// that cannot be loaded is reported and leaves a silent clip.
void FieldTraits<Clip>::read(Clip& c, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    c = {};
    return;
  }
  if (!j.is_string()) ctx.fail(name, j);
  std::string path = j.get<std::string>();
  if (path.empty()) {
    c = {};
    return;
  }
  if (std::string problem = assetPathProblem(path); !problem.empty()) throw ContentError(ctx.pointer, problem);
  std::string problem;
  c = Clip(AudioClip::load(path, &problem));
  // Clip's constructor leaves the path empty when there is no data, so it is set again to keep
  // what the content named.
  c.path = path;
  if (!c.valid()) ctx.assetProblem("sound clip \"" + path + "\": " + problem);
}

}  // namespace ly
