/*
 * Drives whole Game objects against a data folder and, in one test, an assets folder made for the
 * occasion. Each test gets a fresh temporary folder, and the games built from options() within a
 * test share its data subfolder, which is how a second game sees what the first one stored. Tests
 * that look at stored data therefore let the first Game go out of scope before they open it again.
 */
#include "app/Game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/core/Log.h"
#include "host/store/SaveStore.h"

namespace ly {
namespace {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X letters in place, so it needs a string it may
    // change, and dir is set only after the call.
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
    // The index in the table only tells listed from unlisted: a negative one expects -1, any other
    // expects the demo scene's place as the build list gives it now.
    EXPECT_EQ(game.world().activeSceneIndex(), c.index < 0 ? -1 : game.buildList().indexOf("demo"));
    EXPECT_EQ(game.world().activeSceneName(), c.name);
    EXPECT_NE(game.world().find(c.object), nullptr);
  }
}

TEST_F(GameTest, AFailedStartLeavesNoSceneActive) {
  // The numeric name makes the load fail inside the object list, after the scene's own name has
  // been found good.
  std::ofstream(dir / "bad.json") << R"({"name": "bad", "objects": [{"name": 3}]})";
  Game game(options());
  EXPECT_THROW(game.start((dir / "bad.json").string()), LoadError);
  EXPECT_EQ(game.world().activeSceneIndex(), -1);
  EXPECT_TRUE(game.world().roots().empty());
  EXPECT_THROW(game.start("no such scene"), std::runtime_error);
}

TEST_F(GameTest, PreferencesAreSavedAtQuit) {
  {
    // The inner block destroys the first game before the second one opens the same data folder.
    Game game(options());
    game.start("demo");
    preferences(game.world()).setString("GameMode", "TimeMode");
    game.quit();
  }
  Game again(options());
  EXPECT_EQ(preferences(again.world()).getString("GameMode"), "TimeMode");
}

TEST_F(GameTest, ALevelNamingNoSceneIsLeftOutWithOneMessage) {
  namespace fs = std::filesystem;
  // A small assets folder with a real scene and a levels.json of its own, whose second level,
  // "Crane 9", is not in its build list.
  fs::path assets = dir / "assets";
  fs::create_directories(assets / "scenes");
  fs::create_directories(assets / "prefabs");
  fs::copy_file(fs::path(LIFTYARD_SOURCE_DIR) / "assets/scenes/demo.json", assets / "scenes/demo.json");
  fs::copy_file(fs::path(LIFTYARD_SOURCE_DIR) / "assets/prefabs/demo_post.json", assets / "prefabs/demo_post.json");
  fs::copy_file(fs::path(LIFTYARD_SOURCE_DIR) / "assets/settings.json", assets / "settings.json");
  std::ofstream(assets / "levels.json")
      << R"({"build": [{"name": "demo", "file": "scenes/demo.json"}], "levels": ["demo", "Crane 9"]})";
  // Set before the Game is built, since the Game is what reads the assets folder. It is unset
  // again before the first ASSERT that follows, so a failing check cannot leave it set for later
  // tests.
  setenv("LIFTYARD_ASSETS", assets.c_str(), 1);
  LogCapture log;
  {
    Game game(options());
    game.start("demo");
    EXPECT_NE(game.world().find("Turntable"), nullptr);
    EXPECT_EQ(levelProgress(game.world()).levels(), std::vector<std::string>{"demo"});
  }
  unsetenv("LIFTYARD_ASSETS");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].text,
            "levels.json: /levels/1: no scene named \"Crane 9\" in the build list; the level is left out");
}

TEST_F(GameTest, DamagedProgressRecordsAreSaidOnceAndKept) {
  {
    // Three records are stored: two completed marks and one flag. No quit() is called, so they
    // must reach the database without it.
    Game game(options());
    levelProgress(game.world()).setCompleted("Crane 1", true);
    levelProgress(game.world()).setFlag("Crane 1", "star_1", true);
    levelProgress(game.world()).setCompleted("Crane 2", true);
  }
  std::string file = (dir / "data" / SaveDatabase::kFileName).string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Spoils the completed mark of "Crane 1" and the only flag, and leaves "Crane 2" as it was,
  // which gives the count of 2 in the message below.
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE level_progress SET completed = 'yes' WHERE level = 'Crane 1';"
                         "UPDATE level_flags SET value = 7;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // Capturing starts here, so only what the second game logs is counted.
  LogCapture log;
  Game again(options());
  again.start("demo");
  EXPECT_NE(again.world().find("Turntable"), nullptr);
  LevelProgress& progress = levelProgress(again.world());
  EXPECT_FALSE(progress.completed("Crane 1"));
  EXPECT_FALSE(progress.flag("Crane 1", "star_1"));
  EXPECT_TRUE(progress.completed("Crane 2"));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].text, file + ": 2 damaged level-progress records read as not set (level \"Crane 1\" completed holds \"yes\")");

  // Nothing was thrown away: the damaged rows are still in the file.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  int rows = 0;
  // sqlite3_exec calls the function once per result row and passes &rows as its first argument;
  // returning 0 lets the query go on. If the query fails, rows stays 0 and the check below fails.
  sqlite3_exec(db, "SELECT count(*) FROM level_flags", [](void* n, int, char** v, char**) { *static_cast<int*>(n) = std::atoi(v[0]); return 0; },
               &rows, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace ly
