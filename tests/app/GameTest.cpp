#include "app/Game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/store/SaveStore.h"

namespace ly {
namespace {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  GameOptions options() { return GameOptions{(dir / "data").string(), 1}; }
  std::filesystem::path dir;
};

TEST_F(GameTest, StartsAScene) {
  std::ofstream(dir / "own.json") << R"({"name": "own", "objects": [{"name": "Only"}]})";
  struct Case {
    const char* label;
    std::string scene;
    int index;  // -1: not in the build list
    const char* name;
    const char* object;
  };
  for (const Case& c : {Case{"build-list name", "demo", 0, "demo", "Turntable"},
                        Case{"asset path", "scenes/demo.json", 0, "demo", "Turntable"},
                        Case{"file in the working folder", (dir / "own.json").string(), -1, "own", "Only"}}) {
    SCOPED_TRACE(c.label);
    Game game(options());
    game.start(c.scene);
    EXPECT_EQ(game.world().activeSceneIndex(), c.index < 0 ? -1 : game.buildList().indexOf("demo"));
    EXPECT_EQ(game.world().activeSceneName(), c.name);
    EXPECT_NE(game.world().find(c.object), nullptr);
  }
}

TEST_F(GameTest, AFailedStartLeavesNoSceneActive) {
  std::ofstream(dir / "bad.json") << R"({"name": "bad", "objects": [{"name": 3}]})";
  Game game(options());
  EXPECT_THROW(game.start((dir / "bad.json").string()), LoadError);
  EXPECT_EQ(game.world().activeSceneIndex(), -1);
  EXPECT_TRUE(game.world().roots().empty());
  EXPECT_THROW(game.start("no such scene"), std::runtime_error);
}

TEST_F(GameTest, PreferencesAreSavedAtQuit) {
  {
    Game game(options());
    game.start("demo");
    preferences(game.world()).setString("GameMode", "TimeMode");
    game.quit();
  }
  Game again(options());
  EXPECT_EQ(preferences(again.world()).getString("GameMode"), "TimeMode");
}

}  // namespace
}  // namespace ly
