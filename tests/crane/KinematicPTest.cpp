#include <gtest/gtest.h>

#include "app/Components.h"
#include "crane/KinematicP.h"
#include "host/core/World.h"

namespace ly {
namespace {

TEST(KinematicPTest, HalvesAimAtEachOtherKeepingTheirUpAndWaitWhenOneIsMissing) {
  registerAllComponents();
  World world;
  GameObject& boom = world.createObject("Boom");
  GameObject& barrel = world.createObject("Barrel", &boom.transform());
  GameObject& rod = world.createObject("Rod", &boom.transform());
  barrel.transform().setPosition({0.f, 0.f, 0.f});
  rod.transform().setPosition({0.f, 3.f, 4.f});
  // Rolled halves: each keeps its own roll as the up hint.
  barrel.transform().setEuler({0.f, 0.f, 30.f});
  rod.transform().setEuler({0.f, 0.f, -20.f});
  auto& pair = world.createObject("Cylinder").addComponent<KinematicP>();
  pair.Stan_1 = barrel.nodeRef();

  world.tick(0.02f);
  EXPECT_NEAR(barrel.transform().euler().z, 30.f, 1e-3f);  // untouched while Stan_2 is missing

  pair.Stan_2 = rod.nodeRef();
  Vec3 upBefore = barrel.transform().up();
  world.tick(0.02f);
  Vec3 along = glm::normalize(Vec3(0.f, 3.f, 4.f));
  EXPECT_NEAR(glm::dot(barrel.transform().forward(), along), 1.f, 1e-5f);
  EXPECT_NEAR(glm::dot(rod.transform().forward(), -along), 1.f, 1e-5f);
  // The new up is the old up with its part along the cylinder removed.
  Vec3 expectedUp = glm::normalize(upBefore - glm::dot(upBefore, along) * along);
  EXPECT_NEAR(glm::dot(barrel.transform().up(), expectedUp), 1.f, 1e-5f);
}

}  // namespace
}  // namespace ly
