// The settings' load limiter switch as a player meets it: off at first, switched on in the menu,
// still on after a restart, and the crane in the yard then works with its limiter on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "crane/LoadMomentIndicator.h"
#include "host/ui/Switch.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

TEST(LoadLimiterSettingTest, OffAtFirstSwitchedOnInTheMenuItStaysOnAndTheCraneTakesItOn) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("liftyard-limiter-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string row = "Menu/Settings/LoadLimiter/Switch";
  {
    HeadlessScene crane("crane", folder);
    crane.run(1);
    EXPECT_FALSE(crane.component<LoadMomentIndicator>("CraneHud/LoadMoment").limiterOn()) << "off by default";
  }
  {
    HeadlessScene menu("Giris", folder);
    menu.run(1);
    EXPECT_FALSE(menu.component<Switch>(row).isOn());
    menu.press("Menu/Main/Settings");
    menu.run(1);
    menu.release("Menu/Main/Settings");
    menu.run(40);
    menu.press(row);
    menu.run(1);
    menu.release(row);
    menu.run(1);
    EXPECT_TRUE(menu.component<Switch>(row).isOn());
  }
  {
    HeadlessScene menu("Giris", folder);
    menu.run(1);
    EXPECT_TRUE(menu.component<Switch>(row).isOn()) << "after a restart";
  }
  {
    HeadlessScene crane("crane", folder);
    crane.run(1);
    EXPECT_TRUE(crane.component<LoadMomentIndicator>("CraneHud/LoadMoment").limiterOn());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ly
