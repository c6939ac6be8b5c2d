#include <gtest/gtest.h>

#include "app/Components.h"
#include "cargo/ForkController.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Slider.h"

namespace ly {
namespace {

constexpr float kStep = 0.02f;
constexpr float kTravel = 0.5f * kStep;  // one step at 0.5 m/s

// A lift on a forklift standing half a metre up: the carriage and the inner mast start at the
// bottom marker; the mast marker's world height (2.0) is where the mast starts to go along.
class ForkControllerTest : public ::testing::Test {
 protected:
  ForkControllerTest() {
    registerAllComponents();
    world.time().fixedDelta = kStep;
    world.beginLoad();
    GameObject& truck = world.createObject("Forklift");
    truck.transform().setPosition({4.f, 0.5f, -2.f});
    Transform* body = &truck.transform();
    auto node = [&](const char* name, Vec3 local) -> Transform& {
      Transform& t = world.createObject(name, body).transform();
      t.setLocalPosition(local);
      return t;
    };
    Transform& fork = node("Carriage", {0.f, 0.1f, 1.2f});
    Transform& mast = node("InnerMast", {0.f, 0.1f, 0.9f});
    lever = &world.createObject("Lever").addComponent<Slider>();
    lever->minValue = -1.f;
    lever->maxValue = 1.f;
    lift = &truck.addComponent<ForkController>();
    lift->fork = fork.gameObject().nodeRef();
    lift->mast = mast.gameObject().nodeRef();
    lift->pos1 = node("Bottom", {0.f, 0.1f, 0.f}).gameObject().nodeRef();
    lift->pos2 = node("Top", {0.f, 3.f, 0.f}).gameObject().nodeRef();
    lift->mastPos = node("MastTop", {0.f, 1.5f, 1.f}).gameObject().nodeRef();
    lift->_forkSlide = lever->refAs<Slider>();
    lift->speedTranslate = 0.5f;
    world.endLoad();
    world.tick(kStep);  // the first step puts the mast at the marker's depth
  }
  float forkY() { return lift->fork->localPosition().y; }
  float mastY() { return lift->mast->localPosition().y; }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.tick(kStep);
  }

  World world;
  Slider* lever = nullptr;
  ForkController* lift = nullptr;
};

TEST_F(ForkControllerTest, TheLeverOverridesTheKeysAndAtRestStopsThem) {
  struct Case {
    const char* label;
    float lever;
    bool pageUp, pageDown;
    float motion;  // carriage travel per step, in steps' travel
  };
  const Case cases[] = {
      {"lever up, no keys", 1.f, false, false, 1.f},
      {"lever up against Page Down", 1.f, false, true, 1.f},
      {"lever down against Page Up", -1.f, true, false, -1.f},
      {"lever down, both keys", -1.f, true, true, -1.f},
      {"lever at rest with Page Up", 0.f, true, false, 0.f},
      {"lever at rest with Page Down", 0.f, false, true, 0.f},
      {"lever between positions, Page Up", 0.5f, true, false, 1.f},
      {"lever between positions, Page Down", 0.5f, false, true, -1.f},
      {"lever between positions, both keys", 0.5f, true, true, 0.f},
      {"lever between positions, no keys", 0.5f, false, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    lift->fork->setLocalPosition({0.f, 1.f, 1.2f});
    lever->setValueWithoutNotify(c.lever);
    world.input().setKey(KeyCode::PageUp, c.pageUp);
    world.input().setKey(KeyCode::PageDown, c.pageDown);
    step();
    EXPECT_NEAR(forkY(), 1.f + c.motion * kTravel, 1e-5f);
  }
}

TEST_F(ForkControllerTest, RaisedAllTheWayTheCarriageTakesTheMastAlongPastTheMarkersWorldHeight) {
  lever->setValueWithoutNotify(1.f);
  float mastStartsAt = -1.f;
  for (int i = 0; i < 400; ++i) {
    const float forkBefore = forkY(), mastBefore = mastY();
    step();
    if (mastStartsAt < 0.f && mastY() > mastBefore + 1e-6f) mastStartsAt = forkBefore;
    EXPECT_LE(forkY(), 3.f + kTravel + 1e-5f) << "step " << i;
    EXPECT_LE(mastY(), 1.5f + kTravel + 1e-5f) << "step " << i;
  }
  // The carriage's local height is held against the marker's world height, 1.5 + 0.5.
  EXPECT_NEAR(mastStartsAt, 2.f, kTravel + 1e-4f);
  EXPECT_NEAR(forkY(), 3.f, kTravel + 1e-5f);
  EXPECT_NEAR(mastY(), 1.5f, kTravel + 1e-5f);
  EXPECT_FLOAT_EQ(lift->mast->localPosition().z, 1.f) << "held at the marker's depth";

  lever->setValueWithoutNotify(-1.f);
  step(600);
  EXPECT_NEAR(forkY(), 0.1f, kTravel + 1e-5f);
  // Going down, the mast goes along only while the carriage is above the pick-up height: it
  // comes down by the metre the carriage travels from 3.0 to 2.0, and stays there.
  EXPECT_NEAR(mastY(), 0.5f, 2.f * kTravel);
}

TEST_F(ForkControllerTest, PartsPastTheirLimitsArePutBackExactlyAtTheNextStep) {
  lift->fork->setLocalPosition({0.f, 3.4f, 1.2f});
  lift->mast->setLocalPosition({0.f, -0.3f, 0.f});
  step();
  EXPECT_FLOAT_EQ(forkY(), 3.f);
  EXPECT_FLOAT_EQ(mastY(), 0.1f);
}

TEST_F(ForkControllerTest, WithoutItsLeverTheLiftStillKeepsItsLimits) {
  LogCapture log;
  lift->_forkSlide = {};
  lift->fork->setLocalPosition({0.f, 5.f, 1.2f});
  world.input().setKey(KeyCode::PageUp, true);
  step();
  EXPECT_FLOAT_EQ(forkY(), 3.f) << "clamped before the lever was needed, then the step ended";
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace ly
