#include <gtest/gtest.h>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "crane/Props.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "host/render/Polyline.h"
#include "host/ui/Image.h"

namespace ly {
namespace {

constexpr KeyCode kCargoKey = KeyCode::B;
constexpr float kDt = 0.02f;  // one physics step per frame

// A hook body tagged "Hook", let out on its rope (not kinematic), and cargo crates with trigger
// volumes, wired as the cargo prefab is. The hook meets only the volumes, never the crates' solids.
class PropsTest : public ::testing::Test {
 protected:
  struct Cargo {
    GameObject* object;
    Props* props;
    Image* icon;
    GameObject* button;
  };

  PropsTest() {
    registerAllComponents();
    world.system<PhysicsWorld>().setGravity(Vec3(0.f));
    keys = &world.createObject("Keys").addComponent<KeyController>();
    keys->cargoCapture = kCargoKey;
    hook = &world.createObject("Hook");
    hook->setTag("Hook");
    hook->transform().setPosition({50.f, 0.f, 0.f});
    hookBody = &hook->addComponent<RigidBody>();
    hookBody->layer = *CollisionLayer::named("Hook");
    hookBody->mask = CollisionMask{CollisionLayer::named("HookZone")->bit()};
    hook->addComponent<SphereCollider>().radius = 0.3f;
  }

  Cargo makeCargo(const std::string& name, Vec3 position, float zone = 3.f) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<RigidBody>().useGravity = false;
    o.addComponent<BoxCollider>().size = Vec3(1.f);
    auto& trigger = o.addComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vec3(zone);
    trigger.layer = *CollisionLayer::named("HookZone");
    trigger.mask = CollisionMask{CollisionLayer::named("Hook")->bit()};
    GameObject& icon = world.createObject("Icon");
    auto& image = icon.addComponent<Image>();
    image.setEnabled(false);
    GameObject& button = world.createObject("TieButton");
    button.setActive(false);
    GameObject& slings = world.createObject("Slings", &o.transform());
    auto& props = o.addComponent<Props>();
    props.keyControllerScript = keys->refAs<KeyController>();
    props.imageHook = image.refAs<Image>();
    props.hookCraneR = hookBody->refAs<RigidBody>();
    props.pointHook = slings.ref();
    props.pointHookCargo = hook->nodeRef();
    const Vec3 corners[4] = {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}};
    Ref<Transform>* points[4] = {&props.pointCargo1, &props.pointCargo2, &props.pointCargo3, &props.pointCargo4};
    for (int i = 0; i < 4; ++i) {
      GameObject& p = world.createObject("Corner" + std::to_string(i + 1), &o.transform());
      p.transform().setLocalPosition(corners[i]);
      *points[i] = p.nodeRef();
    }
    props.matLineRen = Material::shared("sling");
    props.butonac = button.ref();
    return {&o, &props, &image, &button};
  }

  void frame(bool cargoKey = false) {
    world.input().newFrame();
    world.input().setKey(kCargoKey, cargoKey);
    world.tick(kDt);
  }
  void pressCargoKey() {
    frame(true);
    frame(false);
  }
  void moveHook(Vec3 p) {
    hook->transform().setPosition(p);
    frame();
    frame();
  }
  static bool flag(Props& p, const char* name) { return p.type()->field(name)->get(p).get<bool>(); }
  static bool tied(const Cargo& c) { return c.object->getComponent<FixedJoint>() != nullptr; }

  World world;
  KeyController* keys = nullptr;
  GameObject* hook = nullptr;
  RigidBody* hookBody = nullptr;
};

TEST_F(PropsTest, HookInsideTwoVolumesShowsBothIconsAndOneKeyPressTiesBoth) {
  Cargo a = makeCargo("CrateA", {-1.f, 0.f, 0.f});
  Cargo b = makeCargo("CrateB", {1.f, 0.f, 0.f});
  frame();
  EXPECT_FALSE(a.icon->enabled());
  moveHook({0.f, 0.f, 0.f});
  for (const Cargo* c : {&a, &b}) {
    SCOPED_TRACE(c->object->name());
    EXPECT_TRUE(c->icon->enabled());
    EXPECT_TRUE(c->button->activeSelf());
    EXPECT_TRUE(flag(*c->props, "onKey"));
  }
  pressCargoKey();
  for (const Cargo* c : {&a, &b}) {
    SCOPED_TRACE(c->object->name());
    EXPECT_TRUE(tied(*c));
    EXPECT_EQ(c->object->getComponent<FixedJoint>()->connectedBody.get(), hookBody);
    EXPECT_FALSE(c->props->cargoCapture_Bool);
    EXPECT_FALSE(c->icon->enabled());
    EXPECT_FALSE(c->button->activeSelf());
  }
}

// A hook that carries one load over another offers no Tie for the second, and the press that lets
// the first go does not tie the second too; once the hook is free, the second is offered.
TEST_F(PropsTest, AHookCarryingALoadIsNotOfferedAnotherAndItsReleaseTiesNothingElse) {
  Cargo a = makeCargo("CrateA", {-1.f, 0.f, 0.f});
  Cargo b = makeCargo("CrateB", {1.f, 0.f, 0.f}, 6.f);  // wide enough to hold the hook rigged over A
  moveHook({0.f, 0.f, 0.f});
  ASSERT_TRUE(b.button->activeSelf());
  a.props->bagla();
  frame();
  frame();
  ASSERT_TRUE(tied(a));
  EXPECT_TRUE(flag(*b.props, "onKey")) << "the hook is still over B";
  EXPECT_FALSE(b.button->activeSelf()) << "no Tie for B while A hangs on the hook";
  EXPECT_FALSE(b.icon->enabled());

  pressCargoKey();
  EXPECT_FALSE(tied(a)) << "the key let A go";
  EXPECT_FALSE(tied(b)) << "and did not tie B in the same press";
  frame();
  EXPECT_TRUE(b.button->activeSelf()) << "the free hook is offered B";
  EXPECT_TRUE(b.icon->enabled());
  pressCargoKey();
  EXPECT_TRUE(tied(b));
}

TEST_F(PropsTest, AfterAReleaseTheButtonWaitsForTheHookToComeBackButTheKeyTiesAtOnce) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f});
  moveHook({0.f, 0.f, 0.f});
  c.props->bagla();
  frame();
  ASSERT_TRUE(tied(c));
  pressCargoKey();  // tied and the hook inside: the key releases
  EXPECT_FALSE(tied(c));
  EXPECT_TRUE(c.props->cargoCapture_Bool);
  EXPECT_FALSE(c.icon->enabled());
  EXPECT_FALSE(c.button->activeSelf());

  pressCargoKey();  // the hook never left: the key ties again at once
  EXPECT_TRUE(tied(c));
  c.props->kes();
  frame();
  EXPECT_FALSE(c.button->activeSelf());

  moveHook({20.f, 0.f, 0.f});
  EXPECT_FALSE(flag(*c.props, "onKey"));
  pressCargoKey();  // outside the volume the key does nothing
  EXPECT_FALSE(tied(c));
  moveHook({0.f, 0.f, 0.f});
  EXPECT_TRUE(c.icon->enabled());
  EXPECT_TRUE(c.button->activeSelf());
}

TEST_F(PropsTest, SlingsRunFromTheHookToEachCornerWhileTiedAndGoWithTheRelease) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f});
  moveHook({0.f, 2.f, 0.f});
  c.props->bagla();
  frame();
  GameObject& slings = *c.props->pointHook;
  Polyline* line = slings.getComponent<Polyline>();
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->startWidth, 0.015f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.015f);
  EXPECT_EQ(line->material, Material::shared("sling"));
  ASSERT_EQ(line->pointCount(), 8);
  Transform* corners[4] = {c.props->pointCargo1.get(), c.props->pointCargo2.get(), c.props->pointCargo3.get(),
                           c.props->pointCargo4.get()};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line->points[2 * i], hook->transform().position());
    EXPECT_EQ(line->points[2 * i + 1], corners[i]->position());
  }
  frame();
  EXPECT_EQ(slings.getComponents<Polyline>().size(), 1u);  // redrawn, never doubled

  c.props->kes();
  frame();
  EXPECT_EQ(slings.getComponent<Polyline>(), nullptr);
  EXPECT_FALSE(flag(*c.props, "lineHook_Bool"));
}

// Tying rigs the hook as a slinger would: upright over the middle of the corners, its sling point
// slingRise above them, whatever its tilt and place inside the volume were.
TEST_F(PropsTest, TyingStandsTheHookUprightOverTheLoadsMiddleAtTheSlingRise) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f});
  c.props->slingRise = 0.8f;
  moveHook({0.6f, 0.4f, -0.3f});
  hook->transform().setRotation(angleAxis(30.f, {1.f, 0.f, 1.f}) * angleAxis(40.f, kUp));
  c.props->bagla();
  EXPECT_LT(glm::distance(hook->transform().position(), Vec3(0.f, 0.5f + 0.8f, 0.f)), 1e-4f);
  EXPECT_LT(angleBetween(hook->transform().up(), kUp), 0.01f);
  EXPECT_NEAR(angleBetween(hook->transform().forward(), angleAxis(40.f, kUp) * kForward), 0.f, 20.f)
      << "it keeps roughly its heading";
  frame();
  EXPECT_TRUE(tied(c));
}

// Rigged on its slings the hook sits above a shallow volume: the key still lets the load go, and
// after that the hook is no longer over it until it comes back down.
TEST_F(PropsTest, AHookRiggedAboveTheVolumeStillLetsGoByKeyAndIsThenOut) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f}, 1.2f);
  c.props->slingRise = 0.8f;
  moveHook({0.f, 0.2f, 0.f});
  ASSERT_TRUE(flag(*c.props, "onKey"));
  pressCargoKey();
  ASSERT_TRUE(tied(c));
  frame();
  EXPECT_TRUE(flag(*c.props, "hookLeftWhileTied")) << "the hook sits 1.3 m up, out of the volume";
  pressCargoKey();
  EXPECT_FALSE(tied(c)) << "the key lets go all the same";
  EXPECT_FALSE(flag(*c.props, "onKey"));
  pressCargoKey();
  EXPECT_FALSE(tied(c)) << "from up there the key ties nothing";
  moveHook({0.f, 0.2f, 0.f});
  EXPECT_TRUE(c.button->activeSelf());
}

// A stowed hook resting over a load is not offered it; let out where it is, it is.
TEST_F(PropsTest, AStowedHookInsideTheVolumeIsOfferedNothingUntilItIsLetOut) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f});
  hookBody->isKinematic = true;
  moveHook({0.f, 0.f, 0.f});
  EXPECT_FALSE(c.icon->enabled());
  EXPECT_FALSE(flag(*c.props, "onKey"));
  pressCargoKey();
  EXPECT_FALSE(tied(c));
  hookBody->isKinematic = false;
  frame();
  frame();
  EXPECT_TRUE(c.icon->enabled());
  EXPECT_TRUE(c.button->activeSelf());
  EXPECT_TRUE(flag(*c.props, "onKey"));
  hookBody->isKinematic = true;  // stowed again inside the volume
  frame();
  frame();
  EXPECT_FALSE(c.button->activeSelf());
  EXPECT_FALSE(flag(*c.props, "onKey"));
}

// A crate placed without the key record (a prop in a yard) has no use for the key until the hook
// is over it, and then the missing record is reported.
TEST_F(PropsTest, ACrateWithoutTheKeyRecordIsQuietUntilTheHookComes) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f});
  c.props->keyControllerScript = {};
  LogCapture log;
  for (int i = 0; i < 5; ++i) frame(i % 2 == 0);
  EXPECT_TRUE(log.errors().empty());
  moveHook({0.f, 0.f, 0.f});
  EXPECT_TRUE(c.icon->enabled());
  frame();
  ASSERT_FALSE(log.errors().empty());
  EXPECT_NE(log.errors().front().text.find("KeyController"), std::string::npos) << log.errors().front().text;
  EXPECT_FALSE(tied(c));
}

TEST_F(PropsTest, OtherCollidersAreIgnored) {
  Cargo c = makeCargo("Crate", {0.f, 0.f, 0.f});
  hook->setTag("Untagged");
  moveHook({0.f, 0.f, 0.f});
  EXPECT_FALSE(c.icon->enabled());
  EXPECT_FALSE(flag(*c.props, "onKey"));
}

}  // namespace
}  // namespace ly
