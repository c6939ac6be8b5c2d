// Collision layers and masks: two colliders meet only when each one's mask holds the other's
// layer, for triggers and solids alike; a trigger with nothing of its mask in the world meets what
// comes later; rays see solids on every layer; content names layers or fails with one message.
#include "PhysicsFixture.h"
#include "app/Components.h"
#include "host/content/ContentLoader.h"
#include "host/physics/PhysicsFields.h"

namespace ly {
namespace {

using CollisionLayerTest = PhysicsTest;

// The lookup result is dereferenced unchecked, so pass only known names: Default, Cargo, Hook or
// HookZone.
CollisionLayer layer(const char* name) { return *CollisionLayer::named(name); }
// Starts from CollisionMask{0}, which meets nothing, because a default CollisionMask{} meets every
// layer and adding bits to it would change nothing.
CollisionMask mask(std::initializer_list<const char*> names) {
  CollisionMask m{0};
  for (const char* n : names) m.bits |= layer(n).bit();
  return m;
}

// Each case gives the zone and the visitor a layer and a mask. In the fourth, the zone would
// accept the Hook layer, but the visitor's mask lacks HookZone, so they do not meet: one side's
// consent is not enough.
TEST_F(CollisionLayerTest, ATriggerMeetsOnlyWhatBothMasksAllow) {
  struct Case {
    const char* label;
    CollisionLayer zoneLayer;
    CollisionMask zoneMask;
    CollisionLayer visitorLayer;
    CollisionMask visitorMask;
    bool meets;
  } cases[] = {
      {"a hook zone and the hook", layer("HookZone"), mask({"Hook"}), layer("Hook"), CollisionMask{}, true},
      {"a hook zone and anything else", layer("HookZone"), mask({"Hook"}), layer("Default"), CollisionMask{}, false},
      {"a zone meeting everything", layer("Default"), CollisionMask{}, layer("Cargo"), CollisionMask{}, true},
      {"the visitor's mask leaves the zone out", layer("HookZone"), CollisionMask{}, layer("Hook"),
       mask({"Default", "Cargo"}), false},
      {"a mask of nothing meets nothing", layer("Default"), CollisionMask{0}, layer("Default"), CollisionMask{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    GameObject& zone = staticBox("Zone", {0.f, 0.f, 0.f}, Vec3(2.f), true);
    zone.getComponent<BoxCollider>()->layer = c.zoneLayer;
    zone.getComponent<BoxCollider>()->mask = c.zoneMask;
    auto& events = zone.addComponent<TriggerRecorder>();
    // Steps once with the zone alone, so the trigger is already in the simulation when the visitor
    // appears.
    step();
    // The visitor arrives after the zone, as a hook comes down onto a load standing in the yard.
    GameObject& visitor = box("Visitor", {0.f, 0.f, 0.f}, Vec3(0.5f), 1.f);
    // Without gravity the visitor stays inside the zone, so whether an event comes depends on the
    // masks and not on a fall.
    body(visitor).useGravity = false;
    // The visitor's layer and mask are set on its body, while the zone, which has no body set
    // here, carries them on its collider.
    body(visitor).layer = c.visitorLayer;
    body(visitor).mask = c.visitorMask;
    step(3);
    EXPECT_EQ(!events.events.empty(), c.meets);
    if (c.meets) {
      // Destroying a visitor that is still inside must also report a leave, and under its name.
      world.destroy(visitor);
      step(2);
      EXPECT_EQ(events.events.back(), (TriggerEvent{"leave", "Visitor"}));
    }
  }
}

// The sign of the height tells the outcomes apart. On the shelf the box's centre rests near 0.1 +
// 0.25 = 0.35; if it passes through, a second of falling from 1 takes it to about -3.9.
TEST_F(CollisionLayerTest, SolidsMeetOnlyWhatBothMasksAllowAndRaysSeeEveryLayer) {
  struct Case {
    const char* label;
    CollisionMask boxMask;
    CollisionLayer boxLayer;
    bool restsOnTheShelf;
  } cases[] = {
      {"every layer", CollisionMask{}, layer("Default"), true},
      {"its mask leaves the shelf's layer out", mask({"Cargo"}), layer("Cargo"), false},
      {"on a layer the shelf meets", mask({"Default"}), layer("Cargo"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    // The shelf keeps its default layer and mask, so only the box's settings vary between cases.
    staticBox("Shelf", {0.f, 0.f, 0.f}, {4.f, 0.2f, 4.f});
    GameObject& b = box("Box", {0.f, 1.f, 0.f}, Vec3(0.5f), 1.f);
    body(b).layer = c.boxLayer;
    body(b).mask = c.boxMask;
    stepSeconds(1.f);
    EXPECT_EQ(b.transform().position().y > 0.f, c.restsOnTheShelf) << "at " << b.transform().position().y;
    RaycastHit hit;
    // The ray runs from 5 down to -5 and takes no mask. It meets a resting box first even on the
    // Cargo layer, and the shelf once the box has dropped below it.
    ASSERT_TRUE(physics().raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), c.restsOnTheShelf ? "Box" : "Shelf");
  }
}

// A scene of one object with a box collider carrying `fields`.
std::string zoneScene(const std::string& fields) {
  // The fields are pasted in as raw JSON after a comma, so they must be one or more complete
  // members without enclosing braces.
  return R"({"name": "s", "objects": [{"name": "Zone", "components": [{"type": "BoxCollider", )" + fields + "}]}]}";
}

TEST(CollisionLayerContentTest, ContentNamesTheLayerAndTheMask) {
  // The component types must be registered before loading, because the scene names BoxCollider by
  // its text.
  registerAllComponents();
  World world;
  ContentLoader(world, ContentFiles::memory({}))
      .loadSceneText("s.json", zoneScene(R"("layer": "HookZone", "mask": ["Hook", "Cargo"])"));
  auto* zone = world.find("Zone")->getComponent<BoxCollider>();
  EXPECT_EQ(zone->layer.value(), layer("HookZone"));
  EXPECT_EQ(zone->mask.value(), mask({"Hook", "Cargo"}));
  // The full mask is written as the single word "Everything", not as a list of every layer.
  EXPECT_EQ(FieldTraits<CollisionMask>::write(CollisionMask{}), Json::array({"Everything"}));
}

TEST(CollisionLayerContentTest, AnUnknownLayerOrABadMaskFailsTheLoadWithOneMessage) {
  registerAllComponents();
  struct Case {
    const char* label;
    const char* fields;
    // Only a part of the message has to match, so a row may leave out the path at its start.
    const char* error;
  } cases[] = {
      {"an unknown layer", R"("layer": "Hoook")",
       "/objects/0/components/0/layer: expected a collision layer (Default, Cargo, Hook, HookZone), got unknown "
       "layer \"Hoook\""},
      {"an unknown layer in a mask", R"("mask": ["Hook", "Crate"])", "got unknown layer \"Crate\""},
      {"a mask that is not a list", R"("mask": "Hook")",
       "/objects/0/components/0/mask: expected an array of collision layer names, got a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    try {
      ContentLoader(world, ContentFiles::memory({})).loadSceneText("s.json", zoneScene(c.fields));
      // Reached only when the load did not throw, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ly
