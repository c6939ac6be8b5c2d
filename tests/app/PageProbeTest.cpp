/*
 * Asks the page probe's three query functions about a running scene and compares their JSON
 * replies. The queries take no world, so the probe answers for whichever world was last attached,
 * and with none attached it reports zero frames or an error. A failed query is a reply with an
 * "error" entry, not an exception.
 */
#include "app/PageProbe.h"

#include <gtest/gtest.h>

#include "host/ui/RectTransform.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

// Parsing makes a value of its own, so the replies kept in the table of refused queries do not
// depend on how long the returned text lives.
Json answer(const char* text) { return Json::parse(text); }

TEST(PageProbeTest, AnswersWatchesAndScreenPlacesOfTheRunningGame) {
  attachPageProbe(nullptr);
  EXPECT_EQ(liftyard_frames(), 0);
  EXPECT_EQ(answer(liftyard_watch("Pickup.active")), Json({{"error", "no game running"}}));

  HeadlessScene scene("Pickup Course");
  attachPageProbe(&scene.world());
  scene.run(3);
  EXPECT_EQ(liftyard_frames(), 3);

  struct Ask {
    const char* label;
    const char* expression;
    Json expected;
  };
  const Ask asks[] = {
      {"an object's flag", "Pickup.active", true},
      {"a component's field", "Pickup#SteeringWheel.maximumSteeringAngle", 200},
      {"a panel still hidden", "LevelHud/levelbasarili.active", false},
  };
  for (const Ask& a : asks) EXPECT_EQ(answer(liftyard_watch(a.expression)), a.expected) << a.label;

  RectTransform& pedal = scene.component<RectTransform>("DrivingKit/Accel");
  const Vec2 middle = pedal.screenCenter();
  // Corners 0 and 2 are opposite each other, so their difference is the width and height that
  // follow the centre in the reply.
  const Vec2 size = pedal.screenCorners()[2] - pedal.screenCorners()[0];
  EXPECT_EQ(answer(liftyard_screen("DrivingKit/Accel")), Json::array({middle.x, middle.y, size.x, size.y}));

  struct Refused {
    const char* label;
    Json reply;
    const char* says;
  };
  const Refused refused[] = {
      {"a path that names nothing", answer(liftyard_watch("Nowhere/Else")), "Nowhere/Else"},
      {"a field the type lacks", answer(liftyard_watch("Pickup#SteeringWheel.noSuchField")), "noSuchField"},
      {"no expression", answer(liftyard_watch(nullptr)), "no expression"},
      {"a place of no object", answer(liftyard_screen("Nowhere")), "no object \"Nowhere\""},
      {"a place of an object off the UI", answer(liftyard_screen("Pickup")), "has no RectTransform"},
  };
  for (const Refused& r : refused) {
    ASSERT_TRUE(r.reply.contains("error")) << r.label;
    // Only a telling part of the message is looked for, so its other wording may change.
    EXPECT_NE(r.reply["error"].get<std::string>().find(r.says), std::string::npos) << r.label << ": " << r.reply;
  }
  // Detached while the scene still exists, because the probe would otherwise be left with the
  // world of a destroyed scene.
  attachPageProbe(nullptr);
}

}  // namespace
}  // namespace ly
