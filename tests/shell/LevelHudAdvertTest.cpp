// The interstitial advert between levels: the level-success panel's buttons that leave the level
// show it over the next scene; nothing shows it while the level is played.
#include <gtest/gtest.h>

#include "host/ads/HouseAdView.h"
#include "host/render/Quality.h"
#include "shell/InterstitialHolder.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

// The house advert loads in a second of real time; this is comfortably more.
constexpr int kLoadFrames = 90;

bool advertShowing(HeadlessScene& scene) { return scene.world().find(HouseAdView::kInterstitialName) != nullptr; }

// The level end's token reaching its trigger, as a full delivery counter brings it.
void winTheLevel(HeadlessScene& scene) {
  scene.object("LevelEnd/WinToken").setActive(true);
  scene.run(3);
  ASSERT_EQ(scene.watch("LevelHud/levelbasarili.active"), true);
}

// The quality buttons set the process's quality level; every test starts and ends on the default.
class LevelHudAdvertTest : public ::testing::Test {
 protected:
  void SetUp() override { Quality::setLevel(Quality::defaultLevel(), true); }
  void TearDown() override { Quality::setLevel(Quality::defaultLevel(), true); }
};

TEST_F(LevelHudAdvertTest, NoAdvertShowsDuringPlay) {
  HeadlessScene scene("Crane 1");
  scene.run(kLoadFrames);
  auto& holder = scene.component<InterstitialHolder>("GameManager");
  ASSERT_TRUE(holder.reklamObjesi());
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Ready) << "loaded in the background, waiting";
  // Pausing and resuming is play too.
  scene.key("Escape", true);
  scene.run(1);
  scene.key("Escape", false);
  scene.run(kLoadFrames);
  EXPECT_FALSE(advertShowing(scene));
}

TEST_F(LevelHudAdvertTest, TheSuccessPanelsWaysOutShowTheInterstitialOverTheNextScene) {
  struct Case {
    const char* button;
    const char* nextScene;  // empty: the button keeps the level on screen
    bool advert;
  };
  const Case cases[] = {
      {"Next", "Level Select", true},
      {"Replay", "Crane 1", true},
      {"Levels", "Level Selects", true},
      {"Home", "Giris", true},
      {"FreeMode", "serbest", true},
      {"Low", "", false},
      {"Mid", "", false},
      {"High", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    HeadlessScene scene("Crane 1");
    scene.run(kLoadFrames);
    winTheLevel(scene);
    const std::string path = std::string("LevelHud/levelbasarili/Box/") + c.button;
    scene.press(path);
    scene.run(1);
    if (scene.world().find(path)) scene.release(path);
    scene.run(2);
    EXPECT_EQ(scene.world().activeSceneName(), *c.nextScene ? c.nextScene : "Crane 1");
    EXPECT_EQ(advertShowing(scene), c.advert);
    if (c.advert) {
      // It stays up over the new scene until the player closes it.
      scene.run(kLoadFrames);
      EXPECT_TRUE(advertShowing(scene));
    }
  }
}

}  // namespace
}  // namespace ly
