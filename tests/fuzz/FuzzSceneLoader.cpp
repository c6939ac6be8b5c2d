// libFuzzer target: any bytes as a scene file, with a small prefab beside it, must load or fail
// with a LoadError, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/content/ContentLoader.h"
#include "FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ly::prepareFuzzing();
  std::string text(reinterpret_cast<const char*>(data), size);
  ly::World world;
  auto files = ly::ContentFiles::memory({
      {"scenes/fuzz.json", text},
      {"prefabs/box.json", R"({"name": "Box", "children": [{"name": "Lid"}]})"},
      {"prefabs/self.json", R"({"prefab": "prefabs/self.json", "name": "Loop"})"},
  });
  ly::ContentLoader loader(world, files);
  try {
    loader.loadScene("scenes/fuzz.json");
    world.tick(1.f / 60.f);
  } catch (const ly::LoadError&) {
  }
  return 0;
}
