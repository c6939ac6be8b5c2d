#include <gtest/gtest.h>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "crane/PanelRig.h"
#include "host/core/World.h"
#include "vehicles/Trailer2.h"

namespace ly {
namespace {

constexpr KeyCode kCoverKey = KeyCode::F8;

// The second trailer body with its three covers, the back one starting turned a little, as a
// model may be built.
struct CoverRig {
  World world;
  Trailer2* body = nullptr;
  Transform* covers[3] = {};
  Quat start[3];

  CoverRig() {
    registerAllComponents();
    auto& keys = world.createObject("Keys").addComponent<KeyController>();
    keys.openTrailer = kCoverKey;
    GameObject& root = world.createObject("Body");
    const char* names[] = {"Left", "Right", "Back"};
    for (int i = 0; i < 3; ++i) covers[i] = &world.createObject(names[i], &root.transform()).transform();
    covers[2]->setLocalEuler({0.f, 180.f, 0.f});
    for (int i = 0; i < 3; ++i) start[i] = covers[i]->localRotation();
    body = &root.addComponent<Trailer2>();
    body->keyControllerScript = keys.refAs<KeyController>();
    body->cover0 = covers[0]->gameObject().nodeRef();
    body->cover1 = covers[1]->gameObject().nodeRef();
    body->cover2 = covers[2]->gameObject().nodeRef();
    body->angelFB_coverLeft = 80.f;
    body->angelFB_coverRight = 70.f;
    body->angelFB_coverBack = 95.f;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.tick(1.f / 60.f);
      world.input().newFrame();
    }
  }
  void press() {
    world.input().setKey(kCoverKey, true);
    frames(1);
    world.input().setKey(kCoverKey, false);
  }
  Quat target(int i) {
    const char* names[] = {"tRotation_coverLeft", "tRotation_coverRight", "tRotation_coverBack"};
    Json e = FieldAccess::get(*body, names[i]);
    return eulerToQuat({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
  }
  // Degrees between a cover's local rotation and the rotation it would have opened by `degrees`
  // about `hinge` from where it started.
  float offFrom(int i, float degrees, Vec3 hinge) {
    const Quat wanted = start[i] * angleAxis(degrees, hinge);
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(covers[i]->localRotation(), wanted)))));
  }
};

TEST(Trailer2Test, ThePressOpensEachCoverAboutItsHingeAndTheNextClosesIt) {
  struct Case {
    int cover;
    const char* label;
    float openDegrees;
    Vec3 hinge;
  } cases[] = {{0, "left cover", -80.f, {0.f, 0.f, 1.f}},
               {1, "right cover", 70.f, {0.f, 0.f, 1.f}},
               {2, "back cover", -95.f, {-1.f, 0.f, 0.f}}};
  CoverRig rig;
  rig.frames(1);
  rig.press();
  rig.frames(300);  // 5 s: 3 × frame delta of the gap each frame leaves nothing to see
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_LT(rig.offFrom(c.cover, c.openDegrees, c.hinge), 0.05f);
  }
  EXPECT_EQ(FieldAccess::get(*rig.body, "a"), false);
  rig.press();
  rig.frames(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_LT(rig.offFrom(c.cover, 0.f, c.hinge), 0.05f);
  }
  EXPECT_EQ(FieldAccess::get(*rig.body, "a"), true);
}

TEST(Trailer2Test, TwoQuickPressesReturnTheTargetsAndTheCoversTurnBackFromWhereTheyAre) {
  CoverRig rig;
  rig.frames(1);
  rig.press();
  rig.frames(6);  // a tenth of a second: the covers are on their way
  const float leftOnItsWay = rig.offFrom(0, 0.f, {0.f, 0.f, 1.f});
  EXPECT_GT(leftOnItsWay, 5.f);
  EXPECT_LT(leftOnItsWay, 40.f);
  rig.press();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(std::abs(glm::dot(rig.target(i), rig.start[i])), 1.f - 1e-6f);
  }
  // The frame of the second press already moved them back toward closed.
  EXPECT_LT(rig.offFrom(0, 0.f, {0.f, 0.f, 1.f}), leftOnItsWay);
  rig.frames(300);
  EXPECT_LT(rig.offFrom(0, 0.f, {0.f, 0.f, 1.f}), 0.05f);
}

}  // namespace
}  // namespace ly
