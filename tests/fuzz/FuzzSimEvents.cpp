// libFuzzer target: any bytes as a `liftyard sim --input` file. Parsing either gives events or a
// SimError; the events that parse are then applied to the demo scene and a few frames run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SceneRunner.h"
#include "host/content/BuildList.h"
#include "FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ly::prepareFuzzing();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ly::SimEvent> events;
  try {
    events = ly::parseSimEvents("input.json", text);
  } catch (const ly::SimError&) {
    return 0;
  }
  ly::World world;
  static const ly::BuildList list = ly::BuildList::load();
  ly::loadBuildScene(world, list, ly::ContentFiles::disk(), list.indexOf("demo"));
  ly::SceneRunner runner(world);
  for (auto& e : events) e.frame = e.frame % 4;
  runner.schedule(std::move(events));
  try {
    for (int i = 0; i < 4; ++i) runner.step();
  } catch (const ly::SimError&) {
  }
  return 0;
}
