/*
 * Drives coroutines started on a `Probe` and records the frames in which they resume. `waitLoop`
 * is the usual body: it waits, notes `frameCount`, and repeats until something stops it. The tests
 * tick a world by hand, and the first tick is frame 0. A routine started before a tick does not
 * pass its first `WaitFrame` in that tick but in the one after.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace ly {
namespace {

using RoutineTest = ProbeTest;

// Records the 0-based frame of every resume into `resumes`.
Routine waitLoop(World& world, std::vector<int64_t>& resumes, bool seconds, float wait) {
  // Has no end of its own. `world` and `resumes` are held by reference, so both must outlive the
  // routine.
  while (true) {
    if (seconds)
      co_await WaitSeconds{wait};
    else
      co_await WaitFrame{};
    resumes.push_back(world.time().frameCount);
  }
}

TEST_F(RoutineTest, ResumeFramesByWaitAndTimeScale) {
  struct Case {
    const char* label;
    bool seconds;
    float wait;
    float dt;
    float timeScale;
    std::vector<int64_t> resumes;  // within frames 0..9, started in frame 0's frame step
  };
  // At 50 Hz a wait of 0.05 s is 2.5 frames and ends in the third; the next wait counts from that
  // resume, without the spare 0.01 s, giving 3, 6, 9. Double speed adds 0.04 s a frame, so 0.1 s
  // gives the same frames.
  const Case cases[] = {
      {"one frame", false, 0.f, 0.02f, 1.f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"one frame while paused", false, 0.f, 0.02f, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"0.1 s at 50 Hz", true, 0.1f, 0.02f, 1.f, {5}},
      {"0.05 s at 50 Hz", true, 0.05f, 0.02f, 1.f, {3, 6, 9}},
      {"0.1 s at double speed", true, 0.1f, 0.02f, 2.f, {3, 6, 9}},
      {"0.1 s while paused", true, 0.1f, 0.02f, 0.f, {}},
      {"0.1 s at 10 Hz", true, 0.1f, 0.1f, 1.f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    World w;
    w.setTimeScale(c.timeScale);
    auto& p = w.createObject("P").addComponent<Probe>();
    std::vector<int64_t> resumes;
    bool started = false;
    p.on("frame", [&] {
      if (!started) p.startRoutine("wait", waitLoop(w, resumes, c.seconds, c.wait));
      started = true;
    });
    for (int f = 0; f < 10; ++f) w.tick(c.dt);
    EXPECT_EQ(resumes, c.resumes) << c.label;
  }
}

TEST_F(RoutineTest, PausedTimedRoutinesResumeWhenTimeRunsAgain) {
  auto& p = probe("P");
  std::vector<int64_t> resumes;
  p.startRoutine("wait", waitLoop(world, resumes, true, 0.1f));
  world.setTimeScale(0.f);
  for (int f = 0; f < 50; ++f) world.tick(0.02f);
  EXPECT_TRUE(resumes.empty());
  world.setTimeScale(1.f);
  for (int f = 0; f < 5; ++f) world.tick(0.02f);
  // Frames 0 to 49 add no game time; frames 50 to 54 add 5 x 0.02 = 0.1 s.
  EXPECT_EQ(resumes, std::vector<int64_t>{54});
}

TEST_F(RoutineTest, StoppedByName) {
  auto& p = probe("P");
  std::vector<int64_t> a, b, again;
  p.startRoutine("a", waitLoop(world, a, false, 0.f));
  p.startRoutine("b", waitLoop(world, b, false, 0.f));
  world.tick(0.02f);
  world.tick(0.02f);
  EXPECT_TRUE(p.isRoutineRunning("a"));
  p.stopRoutine("a");
  EXPECT_FALSE(p.isRoutineRunning("a"));
  EXPECT_TRUE(p.isRoutineRunning("b"));
  p.stopRoutine("not running");
  p.startRoutine("a", waitLoop(world, again, false, 0.f));
  world.tick(0.02f);
  world.tick(0.02f);
  // The old routine stays at its one resume: reusing its name does not revive it.
  EXPECT_EQ(a, std::vector<int64_t>{1});
  EXPECT_EQ(b, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(again, std::vector<int64_t>{3}) << "a routine started under a stopped one's name runs";
  p.stopAllRoutines();
  world.tick(0.02f);
  EXPECT_EQ(b.size(), 3u);
}

TEST_F(RoutineTest, StoppingItselfAndFinishing) {
  auto& p = probe("P");
  int steps = 0;
  p.startRoutine("self", [](Probe& p, int& steps) -> Routine {
    ++steps;
    co_await WaitFrame{};
    ++steps;
    // Stopping itself does not cut the body short: it runs on to the next `co_await` and is not
    // resumed from there, so this routine adds 2 and "short" adds 10.
    p.stopRoutine("self");
    co_await WaitFrame{};
    ++steps;
  }(p, steps));
  p.startRoutine("short", [](int& steps) -> Routine {
    co_await WaitFrame{};
    steps += 10;
  }(steps));
  for (int f = 0; f < 5; ++f) world.tick(0.02f);
  EXPECT_EQ(steps, 12);
  EXPECT_FALSE(p.isRoutineRunning("self"));
  EXPECT_FALSE(p.isRoutineRunning("short"));
}

TEST_F(RoutineTest, RoutinesOfDestroyedAndInactiveOwners) {
  auto& p = probe("P");
  auto& q = probe("Q");
  std::vector<int64_t> ofP, ofQ;
  p.startRoutine("wait", waitLoop(world, ofP, false, 0.f));
  q.startRoutine("wait", waitLoop(world, ofQ, false, 0.f));
  world.tick(0.02f);
  world.tick(0.02f);
  world.destroy(p.gameObject());
  q.gameObject().setActive(false);
  world.tick(0.02f);
  world.tick(0.02f);
  // Frames 2 and 3 passed while Q was inactive; the next tick is frame 4.
  q.gameObject().setActive(true);
  world.tick(0.02f);
  EXPECT_EQ(ofP, std::vector<int64_t>{1}) << "a destroyed owner's routine runs no more";
  EXPECT_EQ(ofQ, (std::vector<int64_t>{1, 4})) << "an inactive owner's routine waits";
}

}  // namespace
}  // namespace ly
