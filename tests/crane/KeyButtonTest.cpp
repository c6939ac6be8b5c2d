#include "crane/KeyButton.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

class KeyButtonTest : public UiScene {};

TEST_F(KeyButtonTest, HoldsItsKeyDownWhileAPointerHoldsTheButton) {
  GameObject& lights = box("Lights", {100.f, 100.f}, {80.f, 40.f});
  lights.addComponent<KeyButton>().key = KeyCode::L;
  const Input& in = world.input();

  down(1, {100.f, 100.f});
  world.tick(1.f / 60.f);
  EXPECT_TRUE(in.pressed(KeyCode::L));
  EXPECT_TRUE(in.held(KeyCode::L));
  world.input().newFrame();
  frame();
  EXPECT_FALSE(in.pressed(KeyCode::L));
  EXPECT_TRUE(in.held(KeyCode::L));

  up(1, {100.f, 100.f});
  world.tick(1.f / 60.f);
  EXPECT_TRUE(in.released(KeyCode::L));
  EXPECT_FALSE(in.held(KeyCode::L));
}

}  // namespace
}  // namespace ly
