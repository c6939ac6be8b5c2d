// The truck's trailer swap on its power switch: the semi-trailer set-up gives way to the second
// trailer body only with the engine running and the semi-trailer uncoupled; it always comes back.
#include <gtest/gtest.h>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "crane/ONOFFTruckCrane.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "vehicles/Trailer.h"

namespace ly {
namespace {

// The pointers are borrowed from objects that world owns, so they are valid only as long as the
// rig itself. The constructor leaves the first set-up showing, with Body2 inactive and the icon
// and its frame disabled, so a check that finds one of them on proves that the call under test did
// it.
struct SwapRig {
  World world;
  ONOFFTruckCrane* power = nullptr;
  Trailer* trailer = nullptr;
  GameObject* dop1 = nullptr;
  GameObject* dop2 = nullptr;
  GameObject* body2 = nullptr;
  Image* icon = nullptr;
  Image* frame = nullptr;

  SwapRig() {
    registerAllComponents();
    auto& keys = world.createObject("Keys").addComponent<KeyController>();
    keys.joinTrailer = KeyCode::X;
    power = &world.createObject("Power").addComponent<ONOFFTruckCrane>();
    power->keyControllerScript = keys.refAs<KeyController>();
    dop1 = &world.createObject("SemiTrailer");
    trailer = &dop1->addComponent<Trailer>();
    dop2 = &world.createObject("FifthWheel");
    body2 = &world.createObject("Body2");
    body2->setActive(false);
    icon = &world.createObject("TrailerIcon").addComponent<Image>();
    frame = &world.createObject("IconFrame").addComponent<Image>();
    icon->setEnabled(false);
    frame->setEnabled(false);
    power->dop1 = dop1->ref();
    power->dop2 = dop2->ref();
    power->trailer2 = body2->ref();
    power->trailerTruck = trailer->refAs<Trailer>();
    power->trailer2Image = icon->refAs<Image>();
    power->iconFrame = frame->refAs<Image>();
  }
  // This is not the negation of firstSetUpIn: a half-done swap, such as both bodies active at
  // once, makes both answers false and fails the tests.
  bool secondBodyIn() const { return body2->activeSelf() && !dop1->activeSelf() && !dop2->activeSelf(); }
  bool firstSetUpIn() const { return !body2->activeSelf() && dop1->activeSelf() && dop2->activeSelf(); }
};

TEST(TrailerSwapTest, TheSecondBodyComesInOnlyWithTheEngineRunningAndTheTrailerUncoupled) {
  struct Case {
    const char* label;
    bool engine;
    bool coupled;
    bool swapped;
    // Text that the log must hold after the call, so a refusal has to give the right reason and
    // not merely leave the bodies alone.
    const char* hint;
  } cases[] = {
      {"engine off", false, false, false, "Start the truck's engine first"},
      {"trailer coupled", true, true, false, "Uncouple the trailer (X) first"},
      {"engine running, trailer uncoupled", true, false, true, "acti"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LogCapture log;
    SwapRig rig;
    // Both flags read inverted: startTruck_Bool false means the engine runs, and
    // key_joinTrailer_Bool true means the trailer is uncoupled. The "trailer coupled" case
    // therefore sets both to false.
    rig.power->startTruck_Bool = !c.engine;
    rig.trailer->key_joinTrailer_Bool = !c.coupled;
    rig.power->OnTrailer2();
    EXPECT_EQ(rig.secondBodyIn(), c.swapped);
    EXPECT_EQ(rig.firstSetUpIn(), !c.swapped);
    EXPECT_TRUE(log.contains(c.hint));
  }
}

TEST(TrailerSwapTest, TheSecondBodyCanAlwaysBeTakenAway) {
  struct Case {
    const char* label;
    bool engineAfter;
    bool coupledAfter;
  } cases[] = {{"engine still running", true, false}, {"engine stopped since", false, false},
               {"coupled flag set since", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LogCapture log;
    SwapRig rig;
    // Only the engine flag is set here. The trailer's flag keeps its initial value, which has to
    // count as uncoupled for the swap to go through.
    rig.power->startTruck_Bool = false;
    rig.power->OnTrailer2();
    // An assertion that ends the test, because taking the body away proves nothing unless it came
    // in first.
    ASSERT_TRUE(rig.secondBodyIn());
    rig.power->startTruck_Bool = !c.engineAfter;
    rig.trailer->key_joinTrailer_Bool = !c.coupledAfter;
    rig.power->OnTrailer2();
    EXPECT_TRUE(rig.firstSetUpIn());
    EXPECT_TRUE(log.contains("kapatti"));
    // Puts back the two conditions for bringing the body in, since the case may have just stopped
    // the engine or coupled the trailer.
    rig.power->startTruck_Bool = false;
    rig.trailer->key_joinTrailer_Bool = true;
    rig.power->OnTrailer2();
    EXPECT_TRUE(rig.secondBodyIn());  // and in again: the swap goes both ways as often as asked
  }
}

TEST(TrailerSwapTest, TheTrailerIconShowsOnlyWithTheEngineRunningAndAlwaysHides) {
  SwapRig rig;
  // On a fresh rig the untouched engine flag counts as engine off, so the request to show the icon
  // is refused.
  rig.power->OnImageOnTraile();
  EXPECT_FALSE(rig.icon->enabled());
  EXPECT_FALSE(rig.frame->enabled());
  rig.power->startTruck_Bool = false;
  rig.power->OnImageOnTraile();
  EXPECT_TRUE(rig.icon->enabled());
  EXPECT_TRUE(rig.frame->enabled());
  // The engine is off again while the icon is visible, so this call shows that hiding does not
  // depend on the engine.
  rig.power->startTruck_Bool = true;
  rig.power->OnImageOnTraile();
  EXPECT_FALSE(rig.icon->enabled());
  EXPECT_FALSE(rig.frame->enabled());
}

}  // namespace
}  // namespace ly
