#include "crane/KeyButton.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

// Reads the key as gameplay does, inside the frame (presses end with their frame).
struct KeyWatcher : Component {
  KeyCode key = KeyCode::None;
  bool pressed = false, held = false, released = false;
  void onLateFrame() override {
    const Input& in = world().input();
    pressed = in.pressed(key);
    held = in.held(key);
    released = in.released(key);
  }
};

class KeyButtonTest : public UiScene {};

TEST_F(KeyButtonTest, HoldsItsKeyDownWhileAPointerHoldsTheButton) {
  GameObject& lights = box("Lights", {100.f, 100.f}, {80.f, 40.f});
  lights.addComponent<KeyButton>().key = KeyCode::L;
  KeyWatcher& watch = world.createObject("Watcher").addComponent<KeyWatcher>();
  watch.key = KeyCode::L;
  world.tick(0.f);

  down(1, {100.f, 100.f});
  frame();
  EXPECT_TRUE(watch.pressed);
  EXPECT_TRUE(watch.held);
  frame();
  EXPECT_FALSE(watch.pressed);
  EXPECT_TRUE(watch.held);

  up(1, {100.f, 100.f});
  frame();
  EXPECT_TRUE(watch.released);
  EXPECT_FALSE(watch.held);
}

TEST_F(KeyButtonTest, HiddenWhileHeldItLetsTheKeyGo) {
  GameObject& tie = box("Tie", {100.f, 100.f}, {80.f, 40.f});
  tie.addComponent<KeyButton>().key = KeyCode::L;
  KeyWatcher& watch = world.createObject("Watcher").addComponent<KeyWatcher>();
  watch.key = KeyCode::L;
  world.tick(0.f);

  down(1, {100.f, 100.f});
  frame();
  ASSERT_TRUE(watch.held);
  tie.setActive(false);  // as the cargo it tied hides it
  frame();
  EXPECT_TRUE(watch.released);
  EXPECT_FALSE(watch.held);
  // Lifting the finger later changes nothing; a new press presses the key again.
  up(1, {100.f, 100.f});
  frame();
  EXPECT_FALSE(watch.held);
  tie.setActive(true);
  down(1, {100.f, 100.f});
  frame();
  EXPECT_TRUE(watch.pressed);
}

}  // namespace
}  // namespace ly
