// libFuzzer target: any bytes as content paths. The first line is a path as content would write it
// (a prefab, or a sound clip); the rest is the text of a scene placed beside the game's assets.
// Every path must resolve inside the fuzzing assets folder or be refused with a message, and no
// message or load may ever show the file kept outside it; the scene must load or fail within the
// content limits.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSetup.h"
#include "host/audio/AudioClip.h"
#include "host/content/Assets.h"
#include "host/content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "OUTSIDE-THE-ASSETS";

// An assets folder with every kind of entry a path may meet, and a file beside it never to be read.
const fs::path& fuzzRoot() {
  static const fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "liftyard-fuzz-paths-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    fs::path r = pattern;
    fs::create_directories(r / "assets/prefabs");
    fs::create_directories(r / "assets/scenes");
    fs::create_directories(r / "assets/sounds");
    fs::create_directories(r / "generated/sounds");
    std::ofstream(r / "secret.json") << "{\"name\": \"" << kSecret << "\"}";
    std::ofstream(r / "assets/prefabs/box.json") << R"({"name": "Box", "children": [{"name": "Lid"}]})";
    std::ofstream(r / "assets/prefabs/double.json") << R"({"name": "D", "children": [{"prefab": "prefabs/box.json"}, {"prefab": "prefabs/double.json"}]})";
    fs::create_symlink(r / "secret.json", r / "assets/prefabs/out.json");
    fs::create_symlink("../../secret.json", r / "assets/prefabs/up.json");
    fs::create_symlink("box.json", r / "assets/prefabs/alias.json");
    fs::create_symlink("loop.json", r / "assets/prefabs/loop.json");
    fs::create_symlink("/dev/zero", r / "assets/sounds/zero.wav");
    fs::create_directory_symlink("..", r / "assets/prefabs/parent");
    mkfifo((r / "assets/prefabs/pipe.json").c_str(), 0644);
    setenv("LIFTYARD_ASSETS", (r / "assets").c_str(), 1);
    setenv("LIFTYARD_GENERATED_ASSETS", (r / "generated").c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fuzzRoot(), ec);
    });
    return r;
  }();
  return root;
}

void mustNotShowTheSecret(const std::string& text) {
  if (text.find(kSecret) != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ly::prepareFuzzing();
  const fs::path& root = fuzzRoot();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Messages may quote the paths and names the content itself wrote; only the outside file's
  // text is never to be shown, so an input that spells the marker proves nothing either way.
  if (bytes.find(kSecret) != std::string::npos) return 0;
  size_t newline = bytes.find('\n');
  std::string path = bytes.substr(0, newline);
  std::string scene = newline == std::string::npos ? "" : bytes.substr(newline + 1);

  try {
    if (std::optional<std::string> text = ly::readAsset(path, 1 << 16)) mustNotShowTheSecret(*text);
  } catch (const ly::RefusedFile& e) {
    mustNotShowTheSecret(e.what());
  }
  std::string clipProblem;
  if (ly::assetPathProblem(path).empty()) ly::AudioClip::load(path, &clipProblem);
  mustNotShowTheSecret(clipProblem);

  ly::World world;
  auto placing = ly::Json::object({{"name", "s"}, {"objects", ly::Json::array({ly::Json::object({{"prefab", path}})})}});
  std::ofstream(root / "assets/scenes/place.json") << placing.dump(-1, ' ', false, ly::Json::error_handler_t::replace);
  std::ofstream(root / "assets/scenes/fuzz.json", std::ios::trunc) << scene;
  for (const char* file : {"scenes/place.json", "scenes/fuzz.json"}) {
    try {
      ly::ContentLoader(world).loadScene(file);
      if (world.find(kSecret)) std::abort();
    } catch (const ly::LoadError& e) {
      mustNotShowTheSecret(e.what());
    }
    world.clear();
  }
  return 0;
}
