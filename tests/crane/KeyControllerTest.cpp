/*
 * Checks the key bindings record through its reflected type rather than through key handling code.
 * One test pins the field list, its order and the unbound default. The other writes values as a
 * scene would, then passes the bound fields to a world's input to see which of them read as down.
 */
#include <gtest/gtest.h>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {
namespace {

// Context for setting fields that refer to no object: a lookup gives null and deferred work runs
// at once, so nothing is left pending after a set.
struct NoRefs : LoadContext {
  GameObject* resolve(const std::string&) override { return nullptr; }
  void defer(std::function<void()> fn) override { fn(); }
};

// Registration has to come before the lookup, which would otherwise find no type. Both tests call
// this, so registering twice in one process has to work.
const TypeInfo& keyControllerType() {
  registerAllComponents();
  const TypeInfo* type = Registry::instance().find("KeyController");
  EXPECT_NE(type, nullptr);
  return *type;
}

TEST(KeyControllerTest, FortyNineBindingsInDeclarationOrderAllUnbound) {
  // Names are compared in order and letter for letter, so a field added, moved or respelled in the
  // record fails here until this list follows.
  const std::vector<std::string> expected = {
      "cameraOnMouse",     "cameraCraneA_B",    "beepSound",         "handBrake",
      "headlinghts",       "turning",           "uPTruckLift",       "downTruckLift",
      "rotationCraneLeft", "rotationCraneRight", "arrowUp",          "arrowDown",
      "arrowForward_A",    "arrowBack_B",       "arrow_AB",          "hookUp_A",
      "hookDown_B",        "hook_AB",           "onOffHook",         "cargoCapture",
      "rotationHookLeft",  "rotationHookRight", "onOffCrane",        "supportsFL_A",
      "supportsFL_B",      "supportsFL_AB",     "supportsFR_A",      "supportsFR_B",
      "supportsFR_AB",     "supportsBL_A",      "supportsBL_B",      "supportsBL_AB",
      "supportsBR_A",      "supportsBR_B",      "supportsBR_AB",     "supportsLiftFL_A",
      "supportsLiftFL_B",  "supportsLiftFL_AB", "supportsLiftFR_A",  "supportsLiftFR_B",
      "supportsLiftFR_AB", "supportsLiftBL_A",  "supportsLiftBL_B",  "supportsLiftBL_AB",
      "supportsLiftBR_A",  "supportsLiftBR_B",  "supportsLiftBR_AB", "joinTrailer",
      "openTrailer"};
  const TypeInfo& type = keyControllerType();
  KeyController keys;
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields) {
    names.push_back(f.name);
    EXPECT_EQ(f.get(keys), "None") << f.name;
  }
  EXPECT_EQ(names, expected);
}

TEST(KeyControllerTest, SceneValuesRebindAndUnboundNeverFires) {
  const TypeInfo& type = keyControllerType();
  KeyController keys;
  NoRefs ctx;
  type.field("arrow_AB")->set(keys, "LeftShift", ctx);
  type.field("hook_AB")->set(keys, "LeftShift", ctx);
  // A binding may be a number as well as a key name; 0 gives KeyCode::None.
  type.field("handBrake")->set(keys, 0, ctx);
  EXPECT_EQ(keys.arrow_AB, KeyCode::LeftShift);
  EXPECT_EQ(keys.hook_AB, KeyCode::LeftShift);
  EXPECT_EQ(keys.handBrake, KeyCode::None);
  // An unknown key name throws instead of leaving the field quietly unbound.
  EXPECT_THROW(type.field("beepSound")->set(keys, "NoSuchKey", ctx), ContentError);

  World world;
  // No tick follows, so the press has to be readable in the frame in which the key is set.
  world.input().setKey(KeyCode::LeftShift, true);
  // One key bound twice serves both readers in the same frame; an unbound field never fires.
  EXPECT_TRUE(world.input().held(keys.arrow_AB));
  EXPECT_TRUE(world.input().held(keys.hook_AB));
  EXPECT_TRUE(world.input().pressed(keys.hook_AB));
  EXPECT_FALSE(world.input().held(keys.handBrake));
  EXPECT_FALSE(world.input().pressed(keys.handBrake));
}

}  // namespace
}  // namespace ly
