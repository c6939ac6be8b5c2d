#pragma once
// A world for the game shell's components: every component registered, the saved data in memory,
// the running scene named, and the scene loads the components ask for recorded instead of made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Components.h"
#include "host/core/World.h"
#include "host/store/SaveStore.h"

namespace ly {

class ShellFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  ShellFixture() {
    registerAllComponents();
    world.setActiveScene(kSceneIndex, kSceneName);
    world.setSceneLoader([this](World& w, const SceneRequest& r) {
      loads.push_back(r.buildIndex >= 0 ? "#" + std::to_string(r.buildIndex) : r.name);
      w.setActiveScene(kSceneIndex, kSceneName);
    });
  }

  void frame() { world.tick(kDt); }
  Preferences& prefs() { return preferences(world); }
  LevelProgress& progress() { return levelProgress(world); }

  static constexpr int kSceneIndex = 4;
  static constexpr const char* kSceneName = "Vinç 1";
  World world;
  // "#4" for a load by build index, the name for a load by name.
  std::vector<std::string> loads;
};

}  // namespace ly
