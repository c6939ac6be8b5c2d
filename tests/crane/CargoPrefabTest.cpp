/*
 * Loads each cargo prefab into a world of its own, lets it fall onto a ground plane for three
 * simulated seconds, then compares its resting state with its colliders, sling points and
 * references.
 */
#include <gtest/gtest.h>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "crane/Props.h"
#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"

namespace ly {
namespace {

// Every cargo piece the crane lifts: it settles on the ground, its sling points sit on its top
// corners and its hook volume lies over its top, where a hook let down onto it ends up.
TEST(CargoPrefabTest, EachPieceRestsOnTheGroundWithItsHookVolumeOverItsTop) {
  registerAllComponents();
  for (const char* file :
       {"prefabs/crate.json", "prefabs/pipe_bundle.json", "prefabs/container.json", "prefabs/concrete_block.json"}) {
    SCOPED_TRACE(file);
    LogCapture log;
    World world;
    world.createObject("Ground").addComponent<GroundPlane>();
    ContentLoader loader(world);
    world.beginLoad();
    GameObject& cargo = loader.loadPrefab(file);
    world.endLoad();
    cargo.transform().setPosition({0.f, 0.3f, 0.f});
    Props* props = cargo.getComponent<Props>();
    ASSERT_NE(props, nullptr);
    // The key controller lives outside the prefab, so the reference is filled in here, before the
    // first tick runs the cargo's components.
    props->keyControllerScript = world.createObject("Keys").addComponent<KeyController>().refAs<KeyController>();
    for (int i = 0; i < 180; ++i) world.tick(1.f / 60.f);

    auto* body = cargo.getComponent<RigidBody>();
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    // The origin must come to rest at ground level, which means that a piece's pivot lies at its
    // base.
    EXPECT_NEAR(cargo.transform().position().y, 0.f, 0.03f);
    BoxCollider* solid = nullptr;
    BoxCollider* volume = nullptr;
    // The trigger flag alone tells the two boxes apart. A piece lacking either kind leaves a null
    // pointer, which the asserts catch before it is used.
    for (BoxCollider* c : cargo.getComponents<BoxCollider>()) (c->isTrigger ? volume : solid) = c;
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(volume, nullptr);
    const float top = solid->center.value().y + solid->size.value().y / 2.f;
    // Together these two checks make the hook volume straddle the top face: it starts below it and
    // ends above it.
    EXPECT_LT(volume->center.value().y - volume->size.value().y / 2.f, top);
    EXPECT_GT(volume->center.value().y + volume->size.value().y / 2.f, top);
    for (Transform* corner : {props->pointCargo1.get(), props->pointCargo2.get(), props->pointCargo3.get(),
                              props->pointCargo4.get()}) {
      ASSERT_NE(corner, nullptr);
      EXPECT_NEAR(corner->localPosition().y, top, 1e-4f);
    }
    EXPECT_TRUE(props->pointHook);
    EXPECT_TRUE(props->matLineRen);
    for (const LogLine& line : log.errors()) ADD_FAILURE() << line.text;
  }
}

}  // namespace
}  // namespace ly
