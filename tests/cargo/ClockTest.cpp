/*
 * Checks three time counters: the game clock that a pick-up starts and that ends the game at zero,
 * a sixty-second countdown that opens a finish menu, and a ticker that logs at intervals. The game
 * clock runs inside a full Yard, while the other two get a bare World ticked by hand with chosen
 * steps. Time scale is the shared state to watch, since game over sets it to 0 and the countdown
 * has to raise it.
 */
#include <gtest/gtest.h>

#include "cargo/TimerScript.h"
#include "cargo/Yard.h"
#include "cargo/counters.h"
#include "cargo/timer.h"
#include "host/core/Log.h"

namespace ly {
namespace {

TEST(ClockTest, TheClockShowsTwoDecimalsWithThousandsGrouped) {
  struct Case {
    const char* label;
    float seconds;
    const char* shown;
  };
  const Case cases[] = {
      {"a half", 42.5f, "42.50"},
      {"zero", 0.f, "0.00"},
      {"rounded to hundredths", 9.996f, "10.00"},
      {"thousands", 1234.5f, "1,234.50"},
      {"millions", 1234567.f, "1,234,567.00"},
      {"below zero", -1234.25f, "-1,234.25"},
      {"three digits stay ungrouped", 999.f, "999.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerScript::format(c.seconds), c.shown) << c.label;
}

TEST(ClockTest, CarryingForTenSecondsRunsTheClockOutToGameOver) {
  Yard y("TimeMode", 3, 10.f);
  y.forksIntoPickUp(y.cargo());
  bool passedZero = false;
  // Ten seconds are 500 frames at 50 a second, so the limit leaves 20 spare and still ends the
  // loop if the clock never runs out.
  for (int i = 0; i < 520 && !passedZero; ++i) {
    y.frame();
    passedZero = y.clock->txtTimer->text == "0.00";
  }
  ASSERT_TRUE(passedZero);
  EXPECT_FLOAT_EQ(y.clock->TimerValue, 0.f);
  EXPECT_TRUE(GameManager::Instance->panelGameOver->activeSelf());
  EXPECT_FLOAT_EQ(y.world.time().timeScale, 0.f);
  EXPECT_GE(y.world.time().time, 10.0 - 1e-3) << "not before ten seconds of play";
  y.frames(10);
  EXPECT_EQ(y.clock->txtTimer->text, "0.00") << "and it stays over";
}

TEST(ClockTest, PauseHoldsTheRunningClock) {
  Yard y("TimeMode", 3, 30.f);
  y.forksIntoPickUp(y.cargo());
  y.frames(50);
  GameManager::Instance->Pause();
  y.frame();
  // Read one frame after Pause, so that whatever that frame still does to the clock is not held
  // against the pause.
  const float held = y.clock->TimerValue;
  const std::string shown = y.clock->txtTimer->text;
  y.frames(300);
  EXPECT_FLOAT_EQ(y.clock->TimerValue, held);
  EXPECT_EQ(y.clock->txtTimer->text, shown);
  GameManager::Instance->Unpause();
  y.frames(50);
  // 50 frames are one second, so the clock goes on from the held value and the 300 paused frames
  // cost nothing.
  EXPECT_NEAR(y.clock->TimerValue, held - 1.f, 1e-3f);
}

class CountdownTest : public ::testing::Test {
 protected:
  CountdownTest() {
    registerAllComponents();
    world.beginLoad();
    menu = &world.createObject("FinishMenu");
    menu->setActive(false);
    controls = &world.createObject("Controls");
    label = &world.createObject("Countdown").addComponent<Text>();
    clock = &world.createObject("Clock").addComponent<timer>();
    clock->countdown = label->refAs<Text>();
    clock->finishmenu = menu->ref();
    clock->kontroller = controls->ref();
    world.endLoad();
  }
  World world;
  GameObject* menu = nullptr;
  GameObject* controls = nullptr;
  Text* label = nullptr;
  timer* clock = nullptr;
};

TEST_F(CountdownTest, SixtySecondsCountDownToTheFinishMenu) {
  world.setTimeScale(0.f);  // the countdown sets the game going before its first frame
  std::vector<std::string> shown;
  for (int i = 0; i < 62 * 10; ++i) {
    world.tick(0.1f);
    // Stores a text when it changes, so the 620 ticks shrink to 61 entries, 60 down to 0, and a
    // skipped second or one shown out of order breaks the comparison.
    if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    // The first 600 ticks cover the full 60 s, when the menu must stay shut; the last 20 leave
    // room for it to open.
    if (i < 600) {
      EXPECT_FALSE(menu->activeSelf()) << "at " << static_cast<float>(i) * 0.1f << " s";
    }
  }
  std::vector<std::string> expected;
  for (int s = 60; s >= 0; --s) expected.push_back(std::to_string(s));
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(clock->timeLeft, 0);
}

TEST(CountersTest, ALineALittleOverEveryIntervalCountingAfreshEachTime) {
  registerAllComponents();
  World world;
  LogCapture log;
  world.createObject("Ticker").addComponent<counters>();  // waitTime 1 s
  std::vector<int> lineFrames;
  for (int i = 1; i <= 40; ++i) {
    // Cleared before the tick, so a match belongs to this frame. Were the 0.2 s carried over, the
    // second line would come at frame 7 (0.2 + 0.9 = 1.1) instead of 8.
    log.clear();
    world.tick(0.3f);
    if (log.contains("Timer is done")) lineFrames.push_back(i);
  }
  // 1.2 s passes the second at the 4th frame; the 0.2 s over is dropped, so every 4th frame.
  EXPECT_EQ(lineFrames, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40}));
}

}  // namespace
}  // namespace ly
