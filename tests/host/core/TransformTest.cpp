/*
 * Checks pose arithmetic, reparenting, path lookup and template copying on objects made in a
 * `World`. The expected numbers rest on these conventions: Y is up, yaw 0 faces +Z, yaw 90 faces
 * +X with -Z to the right, and positive pitch looks down. A child's local position is scaled, then
 * turned, then shifted by its parent's pose. A quarter turn back reads as 270, not -90.
 */
#include <gtest/gtest.h>

#include "ExpectNear.h"
#include "Probe.h"
#include "host/core/Registry.h"

namespace ly {
namespace {

class TransformTest : public ::testing::Test {
 protected:
  Transform& node(const std::string& name, Transform* parent = nullptr) {
    return world.createObject(name, parent).transform();
  }
  World world;
};

TEST_F(TransformTest, WorldPoseThroughParents) {
  Transform& base = node("Base");
  base.setLocalPosition({10, 0, 0});
  base.setLocalEuler({0, 90, 0});
  base.setLocalScale({2, 2, 2});
  Transform& arm = node("Arm", &base);
  arm.setLocalPosition({0, 0, 1});  // one unit ahead of the base, which faces +X, at scale 2
  arm.setLocalEuler({0, 90, 0});
  expectNear(arm.position(), {12, 0, 0}, "position");
  expectNear(arm.forward(), {0, 0, -1}, "two quarter turns face -Z");
  expectNear(arm.euler(), {0, 180, 0}, "world euler");
  expectNear(arm.localEuler(), {0, 90, 0}, "local euler");
  expectNear(arm.lossyScale(), {2, 2, 2}, "scale");
  expectNear(arm.transformPoint({0, 0, 1}), {12, 0, -2}, "transformPoint");
  expectNear(arm.inverseTransformPoint({12, 0, -2}), {0, 0, 1}, "inverseTransformPoint");
  // The offset from the base is (0, 4, 0); halved by the base's scale it is (0, 2, 0) locally.
  arm.setPosition({10, 4, 0});
  expectNear(arm.localPosition(), {0, 2, 0}, "setPosition goes through the parent's pose");
  // The base is yawed 90, so a world yaw of 0 needs a local -90, read back as 270.
  arm.setRotation(eulerToQuat({0, 0, 0}));
  expectNear(arm.localEuler(), {0, 270, 0}, "setRotation");
}

TEST_F(TransformTest, RotateTranslateAndRotateAround) {
  struct Case {
    const char* label;
    std::function<void(Transform&)> act;
    Vec3 position;
    Vec3 forward;
  };
  // Each starts at (1, 0, 0) facing +X (yaw 90), under a parent at the origin yawed 0.
  const Case cases[] = {
      {"rotate about own up", [](Transform& t) { t.rotate(kUp, 90); }, {1, 0, 0}, {0, 0, -1}},
      {"rotate about own right pitches", [](Transform& t) { t.rotate(kRight, 90); }, {1, 0, 0}, {0, -1, 0}},
      {"rotate about world X", [](Transform& t) { t.rotate(kRight, 90, Space::World); }, {1, 0, 0}, {1, 0, 0}},
      {"translate along own forward", [](Transform& t) { t.translate({0, 0, 2}); }, {3, 0, 0}, {1, 0, 0}},
      {"translate along own right", [](Transform& t) { t.translate({1, 0, 0}); }, {1, 0, -1}, {1, 0, 0}},
      {"translate in world axes", [](Transform& t) { t.translate({0, 0, 2}, Space::World); }, {1, 0, 2}, {1, 0, 0}},
      {"a quarter turn about the origin", [](Transform& t) { t.rotateAround(Vec3(0), kUp, 90); }, {0, 0, -1},
       {0, 0, -1}},
      {"a half turn about a point", [](Transform& t) { t.rotateAround({2, 0, 0}, kUp, 180); }, {3, 0, 0}, {-1, 0, 0}},
      {"about a tilted axis through a point", [](Transform& t) { t.rotateAround({1, 0, 1}, kForward, 90); },
       {1, 0, 0}, {0, 1, 0}},
  };
  // `rotateAround` turns the offset from the given point. About (2, 0, 0) the offset (-1, 0, 0)
  // becomes (1, 0, 0), so the node lands on (3, 0, 0). For the axis through (1, 0, 1) the offset
  // (0, 0, -1) lies along the axis, so the position stays and the facing alone turns, from +X to
  // +Y.
  for (const Case& c : cases) {
    World w;
    Transform& parent = w.createObject("Parent").transform();
    Transform& t = w.createObject("T", &parent).transform();
    t.setLocalPosition({1, 0, 0});
    t.setLocalEuler({0, 90, 0});
    c.act(t);
    expectNear(t.position(), c.position, std::string(c.label) + " position");
    expectNear(t.forward(), c.forward, std::string(c.label) + " forward");
  }
}

TEST_F(TransformTest, TranslateUnderARotatedScaledParentMovesInWorldUnits) {
  Transform& parent = node("Parent");
  parent.setLocalEuler({0, 90, 0});
  parent.setLocalScale({3, 3, 3});
  Transform& t = node("T", &parent);
  // One local unit is three world units here, so the local position must change by 1/3 to move
  // one.
  t.translate({0, 0, 1});
  expectNear(t.position(), {1, 0, 0}, "one metre along its forward, whatever the parent's scale");
}

TEST_F(TransformTest, LookAtWithUpHint) {
  struct Case {
    const char* label;
    Vec3 target;
    // Settles the roll: the resulting up is the part of the hint at right angles to the facing.
    // For the facing (0, 0.707, 0.707) and the hint +Y that is (0, 0.5, -0.5), scaled to length 1.
    // Looking straight down, +Y would lie along the facing and settle nothing, so that case passes
    // `kForward`.
    Vec3 upHint;
    Vec3 forward;
    Vec3 up;
  };
  // From (0, 1, 0).
  const Case cases[] = {
      {"ahead", {0, 1, 5}, kUp, {0, 0, 1}, {0, 1, 0}},
      {"to the side", {-4, 1, 0}, kUp, {-1, 0, 0}, {0, 1, 0}},
      {"down with up hint forward", {0, -3, 0}, kForward, {0, -1, 0}, {0, 0, 1}},
      {"ahead, rolled by the hint", {0, 1, 5}, kRight, {0, 0, 1}, {1, 0, 0}},
      {"up and ahead", {0, 2, 1}, kUp, {0, 0.70710678f, 0.70710678f}, {0, 0.70710678f, -0.70710678f}},
  };
  for (const Case& c : cases) {
    World w;
    Transform& t = w.createObject("T").transform();
    t.setPosition({0, 1, 0});
    t.lookAt(c.target, c.upHint);
    expectNear(t.forward(), c.forward, std::string(c.label) + " forward");
    expectNear(t.up(), c.up, std::string(c.label) + " up");
  }
  Transform& t = node("Still");
  t.setLocalEuler({0, 30, 0});
  // The direction to the target has zero length here and cannot be normalised, so the rotation has
  // to be left as it is.
  t.lookAt(t.position());
  expectNear(t.localEuler(), {0, 30, 0}, "looking at its own position changes nothing");
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
  Transform& parent = node("Parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalEuler({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  Transform& child = node("Child");
  child.setLocalPosition({10, 0, 5});
  child.setLocalEuler({0, 0, 0});

  // Keeps the world pose by default. The offset (0, 0, 5) points against the parent's right, which
  // is -Z, and halving it gives the local x of -2.5.
  child.setParent(&parent);
  expectNear(child.position(), {10, 0, 5}, "world position kept");
  expectNear(child.euler(), {0, 0, 0}, "world rotation kept");
  expectNear(child.lossyScale(), {1, 1, 1}, "world scale kept");
  expectNear(child.localPosition(), {-2.5f, 0, 0}, "local position");
  expectNear(child.localEuler(), {0, 270, 0}, "local euler");
  expectNear(child.localScale(), {0.5f, 0.5f, 0.5f}, "local scale");
  EXPECT_EQ(child.path(), "Parent/Child");
  EXPECT_EQ(parent.find("Child"), &child);

  child.setParent(nullptr);
  expectNear(child.localPosition(), {10, 0, 5}, "back at the root");
  EXPECT_TRUE(parent.children().empty());

  // With false the local numbers stay: (10, 0, 5) doubles to (20, 0, 10), turns to (10, 0, -20)
  // and shifts by the parent's (10, 0, 0).
  child.setParent(&parent, false);
  expectNear(child.localPosition(), {10, 0, 5}, "local pose kept");
  expectNear(child.position(), {20, 0, -20}, "so the world pose moves with the parent");

  // The stamp must rise though the child's own local values are unchanged, so that code comparing
  // stamps notices a move further up the tree.
  uint64_t before = child.hierarchyStamp();
  parent.setLocalPosition({0, 0, 0});
  EXPECT_GT(child.hierarchyStamp(), before) << "moving a parent moves the child";

  // Both requests would close a loop in the tree, so they are ignored and the links stay.
  child.setParent(&child);
  parent.setParent(&child);
  EXPECT_EQ(child.parent(), &parent) << "a node cannot become its own ancestor";
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, FindByPath) {
  Transform& truck = node("Truck");
  Transform& cab = node("Cab", &truck);
  Transform& door = node("Door", &cab);
  EXPECT_EQ(truck.find("Cab/Door"), &door);
  EXPECT_EQ(truck.find("Cab/Window"), nullptr);
  EXPECT_EQ(world.find("Truck/Cab/Door"), &door.gameObject());
  EXPECT_EQ(world.find("Cab"), nullptr) << "paths start at a root";
}

// A template with a child, references inside the tree and one outside it.
struct Holder : Component {
  Ref<GameObject> lid;
  Ref<Transform> node;
  Ref<Holder> partner;
  Ref<GameObject> outside;
  List<Ref<GameObject>> parts;
  int load = 0;
  bool sawLoadAtCreation = false;
  static void describe(TypeBuilder<Holder>& t) {
    t.field("lid", &Holder::lid)
        .field("node", &Holder::node)
        .field("partner", &Holder::partner)
        .field("outside", &Holder::outside)
        .field("parts", &Holder::parts)
        .field("load", &Holder::load);
  }
  // The test sets `load` to 7 after the original was created, so the original holds false; true in
  // the copy comes from its own creation hook running with the fields already filled.
  void onCreate() override { sawLoadAtCreation = load == 7; }
};

TEST_F(TransformTest, CopyingATemplatePointsInnerReferencesAtTheCopies) {
  Registry::instance().add<Holder>("Holder");
  GameObject& yard = world.createObject("Yard");
  GameObject& crate = world.createObject("Crate");
  crate.setTag("Cargo");
  crate.transform().setPosition({1, 2, 3});
  crate.transform().setLocalEuler({0, 45, 0});
  GameObject& lid = world.createObject("Lid", &crate.transform());
  // Inactive here and its component disabled below, so that the copy can be seen to keep both
  // flags.
  lid.setActive(false);
  Holder& h = crate.addComponent<Holder>();
  Holder& inner = lid.addComponent<Holder>();
  inner.setEnabled(false);
  h.lid = lid.ref();
  h.node = lid.nodeRef();
  h.partner = inner.refAs<Holder>();
  h.outside = yard.ref();
  // One reference to a child, one to the template's own root and one outside the tree; the first
  // two must be redirected.
  h.parts = {lid.ref(), crate.ref(), yard.ref()};
  h.load = 7;

  GameObject& copy = world.instantiate(crate);
  // Guards against a null result of `find`, so a missing child fails the ASSERT below instead of
  // crashing.
  GameObject* copyLid = copy.transform().find("Lid") ? &copy.transform().find("Lid")->gameObject() : nullptr;
  ASSERT_NE(copyLid, nullptr);
  Holder* ch = copy.getComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->lid.get(), copyLid);
  EXPECT_EQ(ch->node.get(), &copyLid->transform());
  EXPECT_EQ(ch->partner.get(), copyLid->getComponent<Holder>());
  EXPECT_EQ(ch->outside.get(), &yard) << "a reference out of the tree still points at the original";
  ASSERT_EQ(ch->parts.size(), 3u);
  EXPECT_EQ(ch->parts[0].get(), copyLid);
  EXPECT_EQ(ch->parts[1].get(), &copy);
  EXPECT_EQ(ch->parts[2].get(), &yard);
  EXPECT_EQ(ch->load, 7);
  EXPECT_TRUE(ch->sawLoadAtCreation) << "fields are copied before the copy's creation hook";
  EXPECT_EQ(copy.tag(), "Cargo");
  EXPECT_FALSE(copyLid->activeSelf());
  EXPECT_FALSE(copyLid->getComponent<Holder>()->enabled());
  expectNear(copy.transform().position(), {1, 2, 3}, "copy keeps the world pose");
  expectNear(copy.transform().localEuler(), {0, 45, 0}, "copy keeps the rotation");
  EXPECT_EQ(h.lid.get(), &lid) << "the original is untouched";

  GameObject& parented = world.instantiate(crate, &yard.transform());
  EXPECT_EQ(parented.transform().parent(), &yard.transform());
  // The template counts too: Crate and its two copies.
  EXPECT_EQ(world.findAllWithTag("Cargo").size(), 3u);
}

}  // namespace
}  // namespace ly
