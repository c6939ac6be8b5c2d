/*
 * Plays the delivery loop in a Yard, from pick-up through setting down to the next cargo, and
 * checks marker, arrow, countdown, clock and colours on the way. A pick-up places the marker,
 * turns the arrow to it and, in TimeMode, starts the clock. Once the forks back out of the zone a
 * two-second countdown runs, and its end counts a delivery, hides the marker and spawns a new
 * cargo. StartTimerDown::count links the steps: it grows with pick-ups and returns to 0 once a
 * cargo has settled, which decides whether a pick-up places the marker anew. Passing a cargo to
 * frames() keeps it lying in the zone for that time.
 */
#include <gtest/gtest.h>

#include "cargo/Yard.h"
#include "host/core/Log.h"

namespace ly {
namespace {

constexpr Vec3 kAside{7.f, 3.f, -9.f};  // where a test parks the marker to see whether it is placed again

TEST(DeliveryLoopTest, TheYardStartsWithOneCargoAtASpawnPointAndTheMarkerHidden) {
  Yard y("");
  Ref<GameObject> c = y.cargo().ref();
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(c->transform().position(),
            y.spawner->spawnPoints[static_cast<size_t>(y.spawner->spawnPointIndexC)]->position());
  EXPECT_FALSE(y.marker->activeSelf());
  EXPECT_EQ(y.world.findAllWithTag("Cargo").size(), 1u) << "the template stays hidden";
}

TEST(DeliveryLoopTest, CargoAndMarkerSpawnPoints) {
  struct Case {
    const char* label;
    int points;
    double differ;  // share of draws where the marker's point is not the cargo's
  };
  const Case cases[] = {
      {"one spawn point: both always use it", 1, 0.0},
      {"two spawn points: one redraw leaves a quarter the same", 2, 0.75},
  };
  // With two points the marker first matches the cargo half the time, and one redraw halves that
  // to a quarter, so 3000 of 4000 draws should differ. The tolerance of 0.025 allows 2900 to 3100,
  // more than three standard deviations either way.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Yard y("", c.points);
    SpawnCargoRandom& s = *y.spawner;
    s.cargoPrefabs = {y.world.createObject("Token").nodeRef()};  // cheap copies for many draws
    constexpr int kDraws = 4000;
    int differ = 0;
    for (int i = 0; i < kDraws; ++i) {
      s.spawnFinish();
      if (s.spawnPointIndexF != s.spawnPointIndexC) ++differ;
      EXPECT_EQ(y.marker->transform().position(), s.spawnPoints[static_cast<size_t>(s.spawnPointIndexF)]->position());
      // Comes after the comparison because it draws a new cargo point, which the next
      // spawnFinish() is then measured against.
      s.spawnCargo();
    }
    EXPECT_NEAR(static_cast<double>(differ) / kDraws, c.differ, 0.025);
  }
}

TEST(DeliveryLoopTest, EnteringLeavingAndReenteringBeforeADeliveryPlacesTheMarkerOnceAndFlipsTheArrow) {
  Yard y("");
  Ref<GameObject> c = y.cargo().ref();
  y.frame();
  EXPECT_EQ(y.arrow->target.get(), &c->transform()) << "the arrow looks for the cargo first";

  y.forksIntoPickUp(*c);
  EXPECT_EQ(StartTimerDown::count, 1);
  EXPECT_TRUE(y.marker->activeSelf());
  EXPECT_TRUE(y.arrow->isFinish);
  y.frame();
  EXPECT_EQ(y.arrow->target.get(), &y.marker->transform());
  const Vec3 toMarker = glm::normalize(y.marker->transform().position() - y.arrow->transform().position());
  EXPECT_NEAR(glm::dot(y.arrow->transform().forward(), toMarker), 1.f, 1e-4f);

  // Moved by hand so that a second placement would show; comparing with a spawn point could miss
  // one that drew the same point again.
  y.marker->transform().setPosition(kAside);
  for (int round = 0; round < 2; ++round) {
    y.forksOutOfPickUp(*c);
    EXPECT_FALSE(y.arrow->isFinish);
    y.frame();
    EXPECT_EQ(y.arrow->target.get(), &c->transform());
    y.forksIntoPickUp(*c);
    EXPECT_TRUE(y.arrow->isFinish);
    y.frame();
    EXPECT_EQ(y.arrow->target.get(), &y.marker->transform());
  }
  // One pick-up before the loop and two in it: leaving turns the arrow back but does not lower the
  // count, so the later pick-ups are not first ones and leave the marker alone.
  EXPECT_EQ(StartTimerDown::count, 3);
  EXPECT_EQ(y.marker->transform().position(), kAside) << "placed once, at the first pick-up only";
}

TEST(DeliveryLoopTest, TheFirstDeliveryWaitsForTheForksToBackOutAndRestartsOnEachExit) {
  Yard y("");
  // Held as a Ref because the cargo is removed during the test and gone() is asked about it
  // afterwards.
  Ref<GameObject> c = y.cargo().ref();
  y.forksIntoPickUp(*c);
  y.frames(250, c);  // five seconds set down with the forks still in the zone
  // Still the full two seconds: resting cargo does not start the countdown while the forks are in
  // the zone.
  EXPECT_FLOAT_EQ(y.countdown(), 2.f);
  EXPECT_EQ(y.delivered(), 0);

  y.forksOutOfZone();
  y.frames(50, c);
  EXPECT_NEAR(y.countdown(), 1.f, 1e-3f);
  y.forksOutOfZone();  // in again and out again
  EXPECT_FLOAT_EQ(y.countdown(), 2.f);
  // The two seconds are 100 frames. 98 leave 0.04 s, and three more carry it past zero with a
  // frame to spare for rounding.
  y.frames(98, c);
  EXPECT_EQ(y.delivered(), 0);
  y.frames(3, c);
  EXPECT_EQ(y.delivered(), 1);
  EXPECT_FALSE(y.marker->activeSelf());
  EXPECT_FALSE(y.arrow->isFinish);
  EXPECT_TRUE(Yard::gone(c)) << "the delivered cargo is removed";
  EXPECT_EQ(y.world.findAllWithTag("Cargo").size(), 1u) << "a new cargo waits";
  EXPECT_EQ(StartTimerDown::count, 0);
}

TEST(DeliveryLoopTest, ACargoCarriedInAndOutAgainStillEndsInADeliveryButStays) {
  Yard y("");
  Ref<GameObject> c = y.cargo().ref();
  y.forksIntoPickUp(*c);
  y.frames(10, c);  // in on the forks...
  y.frames(10);      // ...and out again
  y.forksOutOfZone();
  // The countdown runs to its end although no cargo lies in the zone. Counting the delivery and
  // removing the cargo are separate steps, and removal is scheduled while the cargo rests there
  // with the forks backed out.
  y.frames(101);
  EXPECT_EQ(y.delivered(), 1);
  EXPECT_FALSE(Yard::gone(c)) << "never scheduled: the forks had not backed out while it lay there";
}

TEST(DeliveryLoopTest, ASettlingCargoTakenUpAgainIsStillDeliveredAndRemovedOnTime) {
  Yard y("");
  Ref<GameObject> first = y.cargo().ref();
  y.forksIntoPickUp(*first);
  y.frames(5, first);
  y.forksOutOfZone();
  y.frames(101, first);
  ASSERT_EQ(y.delivered(), 1);

  Ref<GameObject> second = y.cargo().ref();
  y.forksIntoPickUp(*second);
  y.frames(1);
  y.frames(25, second);  // settling half a second: count back to 0, removal scheduled
  EXPECT_EQ(StartTimerDown::count, 0);
  y.marker->transform().setPosition(kAside);
  y.forksIntoPickUp(*second);  // taken up again
  EXPECT_NE(y.marker->transform().position(), kAside) << "a fresh pick-up places the marker anew";
  // With the 25 settling frames this makes 95, short of the 100 in two seconds, so neither the
  // removal nor the delivery is due. The 10 frames after it go past both.
  y.frames(70);  // carried off: no more stays
  EXPECT_EQ(y.delivered(), 1);
  EXPECT_FALSE(Yard::gone(second));
  y.frames(10);
  EXPECT_TRUE(Yard::gone(second)) << "removed when it was scheduled, carried or not";
  EXPECT_EQ(y.delivered(), 2) << "the countdown already running ended in a delivery";
}

TEST(DeliveryLoopTest, InTimeModeADeliveryAddsTheBonusAndStopsTheClock) {
  struct Case {
    const char* label;
    float left;  // seconds on the clock at the delivery
    const char* shown;
  };
  const Case cases[] = {
      {"12.5 s left", 12.5f, "42.50"},
      {"0.3 s left", 0.3f, "30.30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Yard y("TimeMode");
    Ref<GameObject> pallet = y.cargo().ref();
    y.forksIntoPickUp(*pallet);
    EXPECT_TRUE(y.clock->TimedMode) << "the pick-up starts the clock";
    y.frames(5, pallet);
    y.forksOutOfZone();
    // The clock reads c.left once it has ticked in the frame that delivers.
    for (int i = 0; i < 200 && y.delivered() == 0; ++i) {
      // Set one step too high because the clock still ticks in the delivering frame: 12.52 becomes
      // 12.5, and the bonus of 30 makes 42.50. The margin of one and a half frames catches the
      // last frame even if the countdown is off by a rounding error, and setting the value twice
      // does no harm.
      if (y.countdown() <= 1.5f * Yard::kDt) y.clock->TimerValue = c.left + Yard::kDt;
      y.frames(1, pallet);
    }
    ASSERT_EQ(y.delivered(), 1);
    EXPECT_FALSE(y.clock->TimedMode);
    // A second more of play: a clock still running would show 41.50 in the first case.
    y.frames(50);
    EXPECT_EQ(y.clock->txtTimer->text, c.shown);
    EXPECT_NEAR(y.clock->TimerValue, c.left + 30.f, 1e-3f) << "and it stands still";
  }
}

TEST(DeliveryLoopTest, OutsideTimeModeTheClockHidesAndNothingTouchesIt) {
  Yard y("Standard", 3, 25.f);
  EXPECT_FALSE(y.clock->gameObject().activeSelf());
  Ref<GameObject> c = y.cargo().ref();
  y.forksIntoPickUp(*c);
  y.frames(5, c);
  y.forksOutOfZone();
  // Three seconds, enough for the two-second countdown to end in a delivery while the clock keeps
  // its 25.
  y.frames(150, c);
  EXPECT_EQ(y.delivered(), 1);
  EXPECT_FALSE(y.clock->TimedMode);
  EXPECT_FLOAT_EQ(y.clock->TimerValue, 25.f);
}

TEST(DeliveryLoopTest, CargoInTheTargetTurnsItGreenAndBlueAgain) {
  Yard y("");
  Ref<GameObject> c = y.cargo().ref();
  y.forksIntoPickUp(*c);
  y.frame();
  // Reads the colours afresh at each call, from the material that is really drawn with, so a
  // change made by a hook shows at once.
  auto colours = [&] {
    std::vector<Color> out;
    for (const Ref<MeshRenderer>& r : y.colour->_rend) out.push_back(r->drawMaterial().color);
    return out;
  };
  const std::vector<Color> green(2, Color{0, 255, 0, 255}), blue(2, Color{0, 0, 255, 255});
  y.colour->onTriggerEnter(*y.forkCollider);
  EXPECT_NE(colours(), green) << "only cargo turns it";
  y.colour->onTriggerEnter(y.cargoBody(*c));
  EXPECT_EQ(colours(), green);
  y.colour->onTriggerLeave(y.cargoBody(*c));
  EXPECT_EQ(colours(), blue);
  y.colour->onTriggerEnter(y.cargoBody(*c));
  // Called directly to stand for a delivery, with the cargo still inside, so the blue comes from
  // the reset and not from the cargo leaving.
  y.zone->CargoHere();
  EXPECT_EQ(colours(), blue) << "a delivery resets it";
}

TEST(DeliveryLoopTest, TheArrowFindsTheNextCargoAfterItsTargetIsDelivered) {
  Yard y("");
  Ref<GameObject> first = y.cargo().ref();
  y.frame();
  ASSERT_EQ(y.arrow->target.get(), &first->transform());
  y.forksIntoPickUp(*first);
  y.frames(5, first);
  y.forksOutOfPickUp(*first);
  y.forksOutOfZone();
  y.frames(101, first);
  ASSERT_EQ(y.delivered(), 1);
  // Gives the arrow time to notice that its target is gone and to look for the new cargo.
  y.frames(3);
  Ref<GameObject> next = y.cargo().ref();
  EXPECT_EQ(y.arrow->target.get(), &next->transform());
  const Vec3 toNext = Yard::flat(next->transform().position() - y.arrow->transform().position());
  EXPECT_NEAR(glm::dot(Yard::flat(y.arrow->transform().forward()), glm::normalize(toNext)), 1.f, 1e-3f);
}

TEST(DeliveryLoopTest, BrokenYardsStopOnlyTheStepThatNeedsTheMissingPiece) {
  Yard y("");
  LogCapture log;
  y.spawner->finishPrefabs = {};
  y.forksIntoPickUp(y.cargo());
  // A missing marker prefab ends in a logged message and the pick-up goes on, whereas missing
  // spawn points make spawnCargo() throw, since it has no position to use.
  EXPECT_TRUE(log.contains("Please insert prefab 'targetForCargo'"));
  y.spawner->spawnPoints.clear();
  EXPECT_THROW(y.spawner->spawnCargo(), MissingReference);
  std::vector<std::string> warnings;
  y.spawner->contentWarnings(warnings);
  EXPECT_EQ(warnings.size(), 2u) << "no spawn points, no finish marker";
}

}  // namespace
}  // namespace ly
