#include <gtest/gtest.h>

#include "app/Components.h"
#include "host/content/ContentLoader.h"
#include "host/render/Light.h"

namespace ly {
namespace {

// A component's "type" key names its class, so the light's kind needs a key of its own.
TEST(LightContentTest, SceneFileSetsTheLightsKind) {
  registerAllComponents();
  World world;
  ContentLoader loader(world, ContentFiles::memory({{"scenes/sun.json", R"({"name": "sun", "objects": [
      {"name": "Sun", "components": [{"type": "Light", "lightType": "directional", "intensity": 1.2}]},
      {"name": "Lamp", "components": [{"type": "Light", "lightType": "spot"}]}]})"}}));
  loader.loadScene("scenes/sun.json");
  EXPECT_EQ(world.find("Sun")->getComponent<Light>()->lightType, LightType::Directional);
  EXPECT_EQ(world.find("Lamp")->getComponent<Light>()->lightType, LightType::Spot);
}

}  // namespace
}  // namespace ly
