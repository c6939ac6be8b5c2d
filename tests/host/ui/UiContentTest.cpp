// UI and sound set up in a scene file, as the game's scenes do, and the messages for bindings
// that are wrong.
#include <gtest/gtest.h>

#include "host/audio/AudioSource.h"
#include "app/SceneRunner.h"
#include "host/content/ContentLoader.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Switch.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

// Each binding names its target by path from the root, such as "Logic" or "Canvas/Menu", and a
// handler by its string name. A target may also name the component, as onPress does; onRelease
// leaves it out and the handler name alone picks the component. PlayerInputThroughTheSceneRunner
// splices another child in by searching for the last "]}", newline, "]}" of this text, so the
// closing brackets must keep that exact layout.
const char* kScene = R"({"name": "ui", "objects": [
  {"name": "Logic", "components": [{"type": "UiRecorder"}]},
  {"name": "Horn", "components": [{"type": "AudioSource", "clip": "sounds/horn.wav", "volume": 0.8}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Up", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100], "sizeDelta": [120, 120]},
      {"type": "Image", "shape": "rounded", "color": [40, 120, 220, 255]},
      {"type": "Button", "onPress": [{"target": {"ref": "Logic", "component": "UiRecorder"}, "handler": "press"}],
                         "onRelease": [{"target": {"ref": "Logic"}, "handler": "release"}]}]},
    {"name": "Sound", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 50]},
      {"type": "Switch", "isOn": true, "onValueChanged": [
        {"target": {"ref": "Logic"}, "handler": "toggled"},
        {"target": {"ref": "Logic"}, "handler": "mode", "args": ["TimeMode"]}]}]},
    {"name": "Menu", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 100]},
      {"type": "Animator", "parameters": ["Play"], "duration": 0.1, "states": [
        {"name": "Main", "poses": [{"panel": {"ref": "Canvas/Menu"}, "position": [0, 200]}]},
        {"name": "Play", "when": "Play", "poses": [{"panel": {"ref": "Canvas/Menu"}, "position": [0, -600], "alpha": 0}]}]}]}
  ]}
]})";

class UiContent : public ::testing::Test {
 protected:
  // The scene text names component types by string, so the types have to be registered before a
  // scene is loaded. UiRecorder exists for the tests and is added separately.
  void SetUp() override {
    registerAllComponents();
    Registry::instance().add<UiRecorder>("UiRecorder");
  }
  World world;
};

// Drives the loaded scene by pointer, by direct calls and by time, and checks that the bindings
// written in JSON reach the recorder in order.
TEST_F(UiContent, ASceneWiresButtonsSwitchesAnimatorsAndClips) {
  ContentLoader(world, ContentFiles::memory({})).loadSceneText("scenes/ui.json", kScene);
  auto* recorder = world.find("Logic")->getComponent<UiRecorder>();
  world.tick(1.f / 60);
  // The button sits 100 units in from the bottom-right corner.
  world.input().pointer({1, PointerSample::Kind::Down, {1180, 100}});
  world.tick(1.f / 60);
  world.input().newFrame();
  world.input().pointer({1, PointerSample::Kind::Up, {1180, 100}});
  world.tick(1.f / 60);
  world.input().newFrame();
  // The switch loads as on, so this is a real change and runs both bindings in the order they are
  // listed. "toggled" records the new state as "off", while "mode" records the fixed argument
  // "TimeMode" from the scene.
  world.find("Canvas/Sound")->getComponent<Switch>()->setOn(false);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release", "off", "mode TimeMode"}));

  world.find("Canvas/Menu")->getComponent<Animator>()->setBool("Play", true);
  // Twenty ticks of 1/60 s make about 0.33 s, well over the 0.1 s duration, so the panel must have
  // landed on its pose and can be compared exactly.
  for (int i = 0; i < 20; ++i) world.tick(1.f / 60);
  EXPECT_EQ(world.find("Canvas/Menu")->getComponent<RectTransform>()->anchoredPosition, Vec2(0, -600));

  // The loader was given an empty set of in-memory files, so the clip cannot come from a horn.wav
  // there. It must still be valid and last about 0.7 s.
  auto* horn = world.find("Horn")->getComponent<AudioSource>();
  ASSERT_TRUE(horn->clip.valid()) << "the synthesised horn";
  EXPECT_NEAR(horn->clip.duration(), 0.7f, 0.01f);
}

// Fingers on the screen as `liftyard sim` feeds them: one holds the button and drifts off it, a
// second drags the lever, and a press on the switch flips it.
TEST_F(UiContent, PlayerInputThroughTheSceneRunner) {
  // Inserting before the last "]}" pair puts the lever inside the Canvas's children, right after
  // Menu; the inserted text therefore starts with a comma.
  std::string scene = kScene;
  scene.insert(scene.rfind("]}\n]}"), R"(,
    {"name": "Lever", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 100], "sizeDelta": [300, 60]},
      {"type": "Slider", "minValue": -1, "maxValue": 1, "wholeNumbers": true, "springBack": true}]})");
  ContentLoader(world, ContentFiles::memory({})).loadSceneText("scenes/ui.json", scene);
  SceneRunner runner(world);
  // An event's frame number matches the loop index below: frame 1 is applied by the second step.
  // The lever spans x from 150 to 450, so a finger at 300 means 0, and one at 440 means -1 + 2 *
  // 290 / 300, about 0.93, which rounds to 1.
  runner.schedule(parseSimEvents("input.json", R"([
    {"frame": 1, "pointer": {"id": 1, "x": 1180, "y": 100, "down": true}},
    {"frame": 1, "pointer": {"id": 2, "x": 300, "y": 100, "down": true}},
    {"frame": 2, "pointer": {"id": 1, "x": 900, "y": 300, "down": true}},
    {"frame": 2, "pointer": {"id": 2, "x": 440, "y": 110, "down": true}},
    {"frame": 3, "press": "Canvas/Sound"},
    {"frame": 4, "pointer": {"id": 2, "x": 440, "y": 110, "down": false}},
    {"frame": 5, "pointer": {"id": 1, "x": 900, "y": 300, "down": false}}
  ])"));
  auto* recorder = world.find("Logic")->getComponent<UiRecorder>();
  std::vector<Json> lever;
  for (int frame = 0; frame < 6; ++frame) {
    runner.step();
    lever.push_back(runner.read("Canvas/Lever#Slider.value"));
    // By now the calls are "press", "off" and "mode TimeMode". The first finger has been away from
    // the button since frame 2 but lifts only in frame 5, so "release" must not be there yet.
    if (frame == 4) {
      EXPECT_EQ(recorder->calls.size(), 3u) << "the button is still held after its finger drifted off";
    }
  }
  // The value rises to 1 with the drag in frame 2, stays through frame 3, and springs back to 0
  // when the finger lifts in frame 4.
  EXPECT_EQ(lever, (std::vector<Json>{0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(runner.read("Canvas/Sound#Switch.isOn"), false);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "off", "mode TimeMode", "release"}));
}

// A wrong binding must stop the load with a LoadError whose pointer leads to the faulty JSON value
// and whose message names the problem.
TEST_F(UiContent, WrongBindingsAreReportedWithTheirPlace) {
  struct Row {
    const char* label;
    const char* binding;
    const char* pointer;
    const char* message;
  };
  // The place depends on what the binding gave. With a component named, an unknown handler is
  // blamed on "handler"; without one, no component on the object matched, so "target" is blamed
  // instead.
  const Row rows[] = {
      {"unknown handler", R"({"target": {"ref": "Logic", "component": "UiRecorder"}, "handler": "prss"})",
       "/objects/1/components/0/onPress/0/handler", "UiRecorder has no handler \"prss\""},
      {"no object has the handler", R"({"target": {"ref": "Logic"}, "handler": "prss"})",
       "/objects/1/components/0/onPress/0/target", "has no component with a handler \"prss\""},
      {"argument count", R"({"target": {"ref": "Logic"}, "handler": "press", "args": [1]})",
       "/objects/1/components/0/onPress/0/args", "UiRecorder.press takes 0 arguments, got 1"},
      {"no target", R"({"handler": "press"})", "/objects/1/components/0/onPress/0/target", "expected a component reference"},
      {"missing object", R"({"target": {"ref": "Nobody"}, "handler": "press"})",
       "/objects/1/components/0/onPress/0/target", "unresolved reference \"Nobody\""},
  };
  for (const Row& row : rows) {
    // Logic comes first so that its reference resolves, which makes the button's object index 1
    // and gives every expected pointer the prefix /objects/1/components/0/onPress/0.
    std::string scene = std::string(R"({"name": "bad", "objects": [{"name": "Logic", "components": [{"type": "UiRecorder"}]},
      {"name": "B", "components": [{"type": "Button", "onPress": [)") + row.binding + "]}]}]}";
    // A new world for each row keeps whatever a failed load left behind out of the next one.
    World w;
    try {
      ContentLoader(w, ContentFiles::memory({})).loadSceneText("scenes/bad.json", scene);
      ADD_FAILURE() << row.label << ": loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.pointer(), row.pointer) << row.label;
      EXPECT_NE(e.message().find(row.message), std::string::npos) << row.label << ": " << e.message();
    }
  }
}

}  // namespace
}  // namespace ly
