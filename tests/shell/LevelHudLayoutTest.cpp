// The level HUD's panels as they lie on the screen over a crane mission, at a desktop's 1280x720
// and a phone's 2340x1080: each panel box stays clear of the crane HUD's read-out panel at the
// foot of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/ui/UiSystem.h"
#include "support/HeadlessScene.h"
#include "support/ScreenBox.h"

namespace ly {
namespace {

TEST(LevelHudLayoutTest, PanelBoxesStayClearOfTheCraneReadOuts) {
  HeadlessScene scene("Crane 1");
  scene.run(1);
  UiSystem& ui = scene.world().system<UiSystem>();
  for (Vec2 size : {Vec2(1280, 720), Vec2(2340, 1080)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    ui.setScreenSize(size);
    for (const char* panel : {"PausePanel", "GameOverPanel", "levelbasarili"}) {
      SCOPED_TRACE(panel);
      scene.object(std::string("LevelHud/") + panel).setActive(true);
      ui.drawOrder();  // lays everything out for this screen
      ScreenBox box = boxOf(scene, std::string("LevelHud/") + panel + "/Box");
      ScreenBox readOuts = boxOf(scene, "CraneHud/CranePanel");
      EXPECT_FALSE(overlap(box, readOuts)) << "box " << box.lo.x << "," << box.lo.y << " - " << box.hi.x << "," << box.hi.y
                                           << "; read-outs up to y " << readOuts.hi.y;
      EXPECT_GE(box.lo.y, 0.f);
      EXPECT_LE(box.hi.y, size.y) << "the box runs off the top";
      scene.object(std::string("LevelHud/") + panel).setActive(false);
    }
  }
}

}  // namespace
}  // namespace ly
