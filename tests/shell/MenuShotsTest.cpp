// Frames of the menu screens as a player sees them, at a desktop's 1280x720 and a phone's
// 2340x1080: the title, the settings, the machines, the level grid with stars and locks, and the
// house adverts. Each run leaves them in <build>/menu-shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/ads/AdService.h"
#include "host/platform/Platform.h"
#include "host/store/SaveStore.h"
#include "support/HeadlessScene.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

struct Size {
  int width, height;
};
const Size kSizes[] = {{1280, 720}, {2340, 1080}};

FrameImage shoot(HeadlessScene& scene, const std::string& name, Size size) {
  std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "menu-shots";
  std::filesystem::create_directories(dir);
  std::string file = (dir / (name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")).string();
  std::string error;
  EXPECT_TRUE(renderScreenshot(scene.world(), size.width, size.height, file, &error)) << error;
  return renderImage(scene.world(), size.width, size.height);
}

float meanBrightness(const FrameImage& image) {
  double sum = 0.0;
  int n = 0;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4, ++n) sum += image.brightness(x, y);
  return static_cast<float>(sum / n);
}

// Past the adverts' load (one second) and the panels' slide.
constexpr int kSettle = 90;

TEST(MenuShotsTest, TitleSettingsAndMachinesWithTheBanner) {
  for (Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    HeadlessScene title("Giris");
    title.run(kSettle);
    FrameImage frame = shoot(title, "title", size);
    // The banner's dark strip sits at the top centre, over the sky.
    EXPECT_LT(frame.brightness(size.width / 2, 4), 60.f);
    EXPECT_GT(frame.brightness(4, 4), 120.f);
    title.call("Menu#MenuManager.Settings_btn");
    title.run(40);
    shoot(title, "settings", size);

    HeadlessScene machines("Level Selects");
    machines.run(kSettle);
    shoot(machines, "machines", size);
  }
}

TEST(MenuShotsTest, LevelGridWithStarsAndLocksThenAnInterstitial) {
  for (Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    HeadlessScene grid("Level Select");
    LevelProgress& progress = levelProgress(grid.world());
    progress.setLevels({"crane", "drive", "demo", "serbest", "Mission 5", "Mission 6"});
    progress.setFlag("crane", "star_1", true);
    progress.setFlag("crane", "star_2", true);
    progress.setFlag("crane", "star_3", true);
    progress.setCompleted("crane", true);
    progress.setFlag("drive", "star_1", true);
    progress.setCompleted("drive", true);
    grid.run(kSettle);
    FrameImage plain = shoot(grid, "grid", size);

    auto advert = grid.world().system<AdService>().createInterstitial("house/2001");
    advert->load(AdRequest{});
    grid.run(kSettle);
    advert->show();
    grid.run(150);  // the close button comes after two seconds
    FrameImage covered = shoot(grid, "interstitial", size);
    EXPECT_LT(meanBrightness(covered), meanBrightness(plain) * 0.7f) << "the advert dims the whole screen";
  }
}

}  // namespace
}  // namespace ly
