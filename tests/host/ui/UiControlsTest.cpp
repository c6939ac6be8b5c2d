/*
 * Checks how switches, sliders and animators change state and when they tell their listeners. The
 * tests build controls on the UiScene fixture's canvas, bind their events to its recorder and
 * compare the recorded strings, so a missing, extra or misordered call shows up. Pointer calls are
 * followed by frame(), after which the result is read; setters on switches and sliders are checked
 * at once. The animator tests share a fixture with two panels and two states, and step time by
 * hand to look at a transition midway and at its end.
 */
#include <gtest/gtest.h>

#include "host/ui/Animator.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

TEST_F(UiScene, SwitchFiresOncePerChangeAndNotForItsOwnState) {
  auto& sw = box("Sound", {200, 200}, {80, 40}).addComponent<Switch>();
  sw.onValueChanged.bindings.push_back(bind("toggled"));
  sw.setOn(true);  // already on
  sw.setOn(false);
  sw.setOn(false);
  sw.setOn(true);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"off", "on"}));
  // The switch is on after the calls above, so the tap turns it off and adds the third entry,
  // "off".
  down(1, {200, 200});  // a tap flips it
  frame();
  up(1, {200, 200});
  frame();
  EXPECT_FALSE(sw.isOn());
  // This turns the switch on again without an event, which is why the list still ends with "off".
  sw.setOnWithoutNotify(true);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"off", "on", "off"}));
}

// Clearing the listeners during a call must not cut that call short: the second listener still
// hears the change that was being delivered, and the clearing counts from the next change.
TEST_F(UiScene, AListenerMayClearTheEventItIsCalledFrom) {
  auto& sw = box("Music", {200, 200}, {80, 40}).addComponent<Switch>();
  int calls = 0;
  sw.onValueChanged.listen(*recorder, [&](bool) {
    ++calls;
    sw.onValueChanged.clearListeners();
  });
  sw.onValueChanged.listen(*recorder, [&](bool) { ++calls; });
  sw.setOn(false);
  sw.setOn(true);
  EXPECT_EQ(calls, 2) << "both heard the first change, none the second";
}

TEST_F(UiScene, SliderKeepsWholeNumbersInItsRange) {
  auto& lever = box("Lever", {640, 100}, {300, 40}).addComponent<Slider>();
  lever.minValue = -1;
  lever.maxValue = 1;
  lever.wholeNumbers = true;
  lever.onValueChanged.bindings.push_back(bind("moved"));
  struct Row {
    const char* label;
    float set;
    float expected;
  };
  const Row rows[] = {{"rounds up", 0.6f, 1}, {"past the top", 7.f, 1}, {"rounds to zero", -0.4f, 0},
                      {"rounds down", -0.51f, -1}, {"past the bottom", -3.f, -1}};
  // The rows run in order on one slider, and each starts from the value the last one left. 7 is
  // clamped to 1 and -3 to -1, where the slider already stands, so five sets give three events.
  for (const Row& r : rows) {
    lever.setValue(r.set);
    EXPECT_EQ(lever.value(), r.expected) << r.label;
  }
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"value 1", "value 0", "value -1"}));

  // The pointer sets the value along the track: 490 is the left end, 790 the right.
  recorder->calls.clear();
  // The position maps linearly onto the range and is then rounded: 780 gives -1 + 2 * 290 / 300,
  // about 0.93, so 1; 650 gives about 0.07, so 0; 100 lies before the track and is clamped to -1.
  down(1, {780, 100});
  frame();
  EXPECT_EQ(lever.value(), 1);
  move(1, {650, 100});
  frame();
  EXPECT_EQ(lever.value(), 0);
  move(1, {100, 100});  // far off to the left, still dragging
  frame();
  EXPECT_EQ(lever.value(), -1);
  // Turned on in mid-drag, it takes effect when the pointer lifts. The return to 0 counts as a
  // change and is reported.
  lever.springBack = true;
  up(1, {100, 100});
  frame();
  EXPECT_EQ(lever.value(), 0);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"value 1", "value 0", "value -1", "value 0"}));
}

// Both states pose both panels, so a change of state moves one panel in while the other slides out
// and fades.
class UiAnimatorTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    main = box("Main", {640, 360}, {400, 300}).getComponent<RectTransform>();
    settings = box("Settings", {640, -400}, {400, 300}).getComponent<RectTransform>();
    animator = &world.createObject("Menu").addComponent<Animator>();
    animator->parameters = {"Play", "Settings"};
    animator->duration = 0.5f;
    // The empty second field means that no parameter selects this state; it is the one the
    // animator rests in while "Settings" is false.
    AnimatorState idle{"Main", "", {{main->refAs<RectTransform>(), {640, 360}, 1}, {settings->refAs<RectTransform>(), {640, -400}, 1}}, {}};
    AnimatorState open{"Settings", "Settings", {{main->refAs<RectTransform>(), {-700, 360}, 0}, {settings->refAs<RectTransform>(), {640, 360}, 1}}, {}};
    // The binding has to be added before the next statement, because the list assignment copies
    // the states and later changes to the local would not reach the animator.
    open.onEnter.bindings.push_back(bind("press"));
    animator->states = {idle, open};
    frame();
  }
  RectTransform* main = nullptr;
  RectTransform* settings = nullptr;
  Animator* animator = nullptr;
};

TEST_F(UiAnimatorTest, ParameterSlidesAndFadesThePanels) {
  EXPECT_EQ(animator->currentState(), "Main");
  animator->setBool("Settings", true);
  // Half of the 0.5 s duration has passed: y is midway between -400 and 360, which is -20, and
  // alpha is midway between 1 and 0. The new state is already current, but its onEnter has not
  // run.
  frame(0.25f);
  EXPECT_EQ(animator->currentState(), "Settings");
  EXPECT_TRUE(animator->inTransition());
  EXPECT_NEAR(settings->anchoredPosition.y, -20.f, 1e-3f);  // halfway, eased
  EXPECT_NEAR(main->alpha, 0.5f, 1e-4f);
  EXPECT_TRUE(recorder->calls.empty());
  world.setTimeScale(0.f);  // menus move while the game is paused
  // The count limits the wait to one second, so a transition that never ends fails the checks
  // below instead of hanging the test.
  for (int i = 0; i < 20 && animator->inTransition(); ++i) frame(0.05f);
  EXPECT_EQ(settings->anchoredPosition, Vec2(640, 360));
  EXPECT_EQ(main->anchoredPosition, Vec2(-700, 360));
  EXPECT_NEAR(settings->transform().position().y, 360.f, 1e-4f);
  frame();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press"}));
  // A faded-out panel takes no pointers.
  EXPECT_EQ(ui().hitTest({0.f, 360.f}), nullptr);

  animator->setBool("Settings", false);
  // Both conditions are needed: right after setBool no frame has run yet, so the animator may not
  // be in transition while it is still in "Settings".
  for (int i = 0; i < 40 && (animator->inTransition() || animator->currentState() != "Main"); ++i) frame(0.05f);
  EXPECT_EQ(main->anchoredPosition, Vec2(640, 360));
  EXPECT_EQ(settings->anchoredPosition, Vec2(640, -400));
  EXPECT_EQ(recorder->calls.size(), 1u);
}

// A misspelt name must leave a trace in the log and leave the state alone.
TEST_F(UiAnimatorTest, UnknownParameterIsLoggedAndIgnored) {
  LogCapture log;
  animator->setBool("Plya", true);
  frame();
  EXPECT_EQ(animator->currentState(), "Main");
  EXPECT_TRUE(log.contains("no parameter \"Plya\""));
}

}  // namespace
}  // namespace ly
