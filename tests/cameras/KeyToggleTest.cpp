#include "cameras/CameraFixture.h"
#include "cameras/KeyToggle.h"
#include "host/core/Log.h"

namespace ly {
namespace {

class KeyToggleTest : public CameraFixture {};

TEST_F(KeyToggleTest, KeyAndButtonEachFlipTheTargetOnce) {
  GameObject& help = world.createObject("Help");
  help.setActive(false);
  auto& toggle = world.createObject("HelpKey").addComponent<KeyToggle>();
  toggle.key = KeyCode::H;
  toggle.target = help.ref();

  frame([](Input& in) { in.setKey(KeyCode::H, true); });
  EXPECT_TRUE(help.activeSelf());
  frame();  // still held: no second flip
  EXPECT_TRUE(help.activeSelf());
  frame([](Input& in) { in.setKey(KeyCode::H, false); });
  toggle.Toggle();
  EXPECT_FALSE(help.activeSelf());

  // Without a target the press is logged as a missing reference and nothing else happens.
  toggle.target = {};
  LogCapture log;
  frame([](Input& in) { in.setKey(KeyCode::H, true); });
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace ly
