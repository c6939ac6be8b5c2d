// Key hints on the on-screen controls, filled from the scene's key bindings record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane/KeyController.h"
#include "crane/KeyHint.h"
#include "host/content/BuildList.h"
#include "host/ui/Text.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

std::string hint(HeadlessScene& scene, const std::string& button) {
  return scene.watch(button + "/KeyHint#Text.text").get<std::string>();
}

// Every crane and yard control that has a key shows it, as the default key record binds it.
TEST(KeyHintTest, FreeModeControlsShowTheirKeys) {
  HeadlessScene scene("serbest");
  scene.run(1);
  struct Case {
    const char* button;
    const char* shown;
  };
  const Case cases[] = {
      {"CraneHud/Buttons/CraneOn", "P"},           {"CraneHud/Buttons/CraneOff", "P"},
      {"CraneHud/Buttons/SlewLeft", "Q"},          {"CraneHud/Buttons/SlewRight", "E"},
      {"CraneHud/Buttons/BoomUp", "U"},            {"CraneHud/Buttons/BoomDown", "J"},
      {"CraneHud/Buttons/Extend", "Shift+T"},      {"CraneHud/Buttons/Retract", "Shift+G"},
      {"CraneHud/Buttons/HookDown", "Ctrl+T"},     {"CraneHud/Buttons/HookUp", "Ctrl+G"},
      {"CraneHud/Buttons/JacksDown", "1-4+PgDn"},  {"CraneHud/Buttons/JacksUp", "1-4+PgUp"},
      {"CraneHud/Buttons/BeamsOut", "5-8+="},      {"CraneHud/Buttons/BeamsIn", "5-8+-"},
      {"YardUi/Electrics/Lights", "N"},            {"YardUi/Electrics/Indicators", "I"},
      {"YardUi/Electrics/CameraSwap", "C"},        {"YardUi/Electrics/HookOut", "K"},
      {"YardUi/Electrics/HookIn", "K"},            {"YardUi/Electrics/Untie", "L"},
      {"YardUi/Electrics/Help", "F1"},             {"YardUi/Electrics/PickupKitButton", "B"},
  };
  for (const Case& c : cases) EXPECT_EQ(hint(scene, c.button), c.shown) << c.button;
}

// The hint is read from the record, not written in the HUD: a scene that binds another key shows it.
TEST(KeyHintTest, ARebindingShowsTheBoundKey) {
  HeadlessScene scene("crane");
  KeyController& keys = scene.component<KeyController>("Keys");
  keys.rotationCraneLeft = KeyCode::Z;
  keys.arrow_AB = KeyCode::RightAlt;
  keys.supportsFL_A = KeyCode::None;
  scene.run(1);
  EXPECT_EQ(hint(scene, "CraneHud/Buttons/SlewRight"), "Z");
  EXPECT_EQ(hint(scene, "CraneHud/Buttons/Extend"), "Alt+T");
  // Jacks down has no key now: the hint says nothing rather than half a chord.
  EXPECT_EQ(hint(scene, "CraneHud/Buttons/JacksDown"), "");
}

TEST(KeyHintTest, FormatsNameTheRecordsFieldsAndNothingElse) {
  HeadlessScene scene("crane");
  const KeyController& keys = scene.component<KeyController>("Keys");
  EXPECT_EQ(KeyHint::hintText("hold {hook_AB}, then {hookUp_A}", keys), "hold Ctrl, then T");
  EXPECT_EQ(KeyHint::hintText("no keys at all", keys), "no keys at all");
  for (const char* bad : {"{rotationCraneLft}", "{speedRotationCrane}", "{arrowUp"}) {
    try {
      KeyHint::hintText(bad, keys);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

// No scene of the build list has a hint whose format names a key it cannot show.
TEST(KeyHintTest, EveryFormattedHintInEverySceneShowsAKey) {
  const BuildList list = BuildList::load();
  for (const auto& s : list.scenes()) {
    HeadlessScene scene(s.name);
    scene.run(1);
    for (KeyHint* h : scene.world().active<KeyHint>()) {
      if (h->format.empty()) continue;
      Text* text = h->gameObject().getComponent<Text>();
      ASSERT_NE(text, nullptr) << s.name << ": " << h->gameObject().transform().path();
      EXPECT_NE(text->text, "") << s.name << ": " << h->gameObject().transform().path() << " (" << h->format << ")";
    }
  }
}

}  // namespace
}  // namespace ly
