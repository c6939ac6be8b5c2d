/*
 * Checks the key, mouse, touch and axis state that a World's Input reports. Events are fed in
 * between ticks, and a tick then runs the component hooks on that state. Presses, releases, mouse
 * motion and pointer events are gone once the tick ends, while held keys, buttons and touches
 * stay. For this reason the one-frame values are read either by a component during the tick or
 * directly after the event, before the next tick.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/input/Input.h"

namespace ly {
namespace {

// Reads a key in every hook of a frame, as gameplay code does.
struct KeyReader : Component {
  KeyCode key = KeyCode::Q;
  std::vector<std::string> seen;  // per hook: "P"ressed, "H"eld, "R"eleased, or "-"
  std::string read() const {
    // The cast lets this const method reach world(); the input is then only read, through a const
    // reference.
    const Input& in = const_cast<KeyReader*>(this)->world().input();
    std::string s;
    // The letters are added in the fixed order P, H, R, so the expected strings must use that
    // order too, as in "PHR".
    if (in.pressed(key)) s += "P";
    if (in.held(key)) s += "H";
    if (in.released(key)) s += "R";
    return s.empty() ? "-" : s;
  }
  void onPhysicsStep() override { seen.push_back("physics " + read()); }
  void onFrame() override { seen.push_back("frame " + read()); }
  void onLateFrame() override { seen.push_back("late " + read()); }
};

class InputTest : public ::testing::Test {
 protected:
  Input& input() { return world.input(); }
  // At the default 1/60 s a keyboard axis moving 3 units a second changes by 0.05 a frame, which
  // the smoothing test counts on.
  void frame(float dt = 1.f / 60.f) { world.tick(dt); }
  World world;
};

TEST_F(InputTest, PressesAndReleasesLastExactlyTheirFrame) {
  struct Case {
    const char* label;
    std::vector<std::vector<std::pair<KeyCode, bool>>> eventsBeforeFrame;  // one list per frame
    // Needs one entry for each list in eventsBeforeFrame, since the loop indexes both with the
    // same f.
    std::vector<std::string> perFrame;                                     // what every hook saw
  };
  using E = std::vector<std::pair<KeyCode, bool>>;
  // A tap that goes down and up before the tick reads "PR": both edges are kept though the key is
  // no longer held. Up and down again reads "PHR", because the key ends the frame held.
  const Case cases[] = {
      {"press, hold, release", {E{{KeyCode::Q, true}}, E{}, E{}, E{{KeyCode::Q, false}}, E{}}, {"PH", "H", "H", "R", "-"}},
      {"tap inside one frame", {E{{KeyCode::Q, true}, {KeyCode::Q, false}}, E{}}, {"PR", "-"}},
      {"repeated down is no new press", {E{{KeyCode::Q, true}}, E{{KeyCode::Q, true}}, E{}}, {"PH", "H", "H"}},
      {"other keys do not count", {E{{KeyCode::W, true}}, E{{KeyCode::W, false}}}, {"-", "-"}},
      {"release and press again in one frame", {E{{KeyCode::Q, true}}, E{{KeyCode::Q, false}, {KeyCode::Q, true}}, E{}},
       {"PH", "PHR", "H"}},
  };
  for (const Case& c : cases) {
    // Each case gets its own World, so no key left down by one case, such as Q after the repeated
    // press, reaches the next.
    World w;
    KeyReader& reader = w.createObject("Reader").addComponent<KeyReader>();
    // A zero-length tick takes the new component through its first frame before any key event;
    // whatever it records is dropped by the clear in the loop.
    w.tick(0.f);
    for (size_t f = 0; f < c.eventsBeforeFrame.size(); ++f) {
      for (auto [key, down] : c.eventsBeforeFrame[f]) w.input().setKey(key, down);
      reader.seen.clear();
      w.tick(0.04f);  // two physics steps: the whole frame sees the same state
      std::vector<std::string> expected;
      // Both physics steps come before the frame and late hooks. Frame 0 of the first case expects
      // "physics PH" twice, then "frame PH" and "late PH".
      for (const char* hook : {"physics", "physics", "frame", "late"}) expected.push_back(std::string(hook) + " " + c.perFrame[f]);
      EXPECT_EQ(reader.seen, expected) << c.label << ", frame " << f;
    }
  }
}

TEST_F(InputTest, NoKeyIsNeverHeld) {
  // Setting None must leave no trace, or anyKeyHeld would report a key that does not exist.
  input().setKey(KeyCode::None, true);
  EXPECT_FALSE(input().held(KeyCode::None));
  EXPECT_FALSE(input().pressed(KeyCode::None));
  EXPECT_FALSE(input().anyKeyHeld());
  input().setKey(KeyCode::Space, true);
  EXPECT_TRUE(input().anyKeyHeld());
  // Letting go of everything counts as a release of each held key, so released(Space) is true at
  // once, with no tick in between.
  input().releaseAll();
  EXPECT_FALSE(input().held(KeyCode::Space));
  EXPECT_TRUE(input().released(KeyCode::Space));
}

TEST_F(InputTest, KeyNames) {
  for (const char* name : {"Q", "PageUp", "LeftShift", "Space", "Alpha1", "LeftArrow", "Mouse0"}) {
    auto key = keyFromName(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_NE(*key, KeyCode::None) << name;
    // The name must survive the round trip, so each key here has one spelling that both functions
    // share.
    EXPECT_EQ(keyName(*key), name);
  }
  EXPECT_EQ(keyFromName("None"), KeyCode::None);
  EXPECT_EQ(keyName(KeyCode::None), "None");
  // Lookup is exact: wrong case, a trailing space or a shortened name gives no value, which
  // differs from "None", a valid name for KeyCode::None.
  for (const char* bad : {"", "q ", "PgUp", "Alpha10"}) EXPECT_FALSE(keyFromName(bad).has_value()) << bad;
}

// Keyboard axes ease at 3 units a second toward their target and snap through zero on a reversal.
TEST_F(InputTest, KeyboardAxesAreSmoothed) {
  struct Step {
    const char* label;
    std::vector<std::pair<KeyCode, bool>> events;
    int frames;
    float horizontal;
    float raw;
  };
  // Each row goes on from the state the row before it left, so their order matters. One frame of D
  // gives 0.05, nine more give 0.5 and ten more reach 1. The reversal drops the remaining 0.5 to
  // zero and then moves one frame, to -0.05.
  const Step steps[] = {
      {"one frame of D", {{KeyCode::D, true}}, 1, 0.05f, 1},
      {"ten frames of D", {}, 9, 0.5f, 1},
      {"full after a third of a second", {}, 10, 1.f, 1},
      {"stays full", {}, 30, 1.f, 1},
      {"let go", {{KeyCode::D, false}}, 1, 0.95f, 0},
      {"easing back", {}, 9, 0.5f, 0},
      {"reversal snaps through zero", {{KeyCode::LeftArrow, true}}, 1, -0.05f, -1},
      {"both ways cancel", {{KeyCode::RightArrow, true}}, 1, 0.f, 0},
      {"both let go", {{KeyCode::RightArrow, false}, {KeyCode::LeftArrow, false}}, 5, 0.f, 0},
  };
  for (const Step& s : steps) {
    // Events are applied once, before the first of the row's frames; the later frames only let the
    // axis ease.
    for (auto [key, down] : s.events) input().setKey(key, down);
    for (int f = 0; f < s.frames; ++f) frame();
    EXPECT_NEAR(input().axis("Horizontal"), s.horizontal, 1e-4f) << s.label;
    EXPECT_EQ(input().axisRaw("Horizontal"), s.raw) << s.label;
    EXPECT_EQ(input().axis("Vertical"), 0.f) << s.label;
  }
}

TEST_F(InputTest, OverridesGamepadAndVirtualAxes) {
  input().setKey(KeyCode::W, true);
  // Thirty frames are half a second, more than the third of a second the axis needs to reach 1.
  for (int f = 0; f < 30; ++f) frame();
  EXPECT_FLOAT_EQ(input().axis("Vertical"), 1.f);

  input().setAxisOverride("Vertical", -0.3f);
  frame();
  EXPECT_FLOAT_EQ(input().axis("Vertical"), -0.3f) << "an override wins over the keys";
  EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), -0.3f);
  frame();
  EXPECT_FLOAT_EQ(input().axis("Vertical"), -0.3f) << "and holds until changed";
  input().clearAxisOverride("Vertical");
  // The keyboard value was kept underneath the override: with W still down it is back in full at
  // once, without easing up again or waiting for a tick.
  EXPECT_FLOAT_EQ(input().axis("Vertical"), 1.f);

  input().setKey(KeyCode::W, false);
  // Lets the keyboard part ease back to zero, so the values that follow come from the gamepad
  // alone.
  for (int f = 0; f < 30; ++f) frame();
  input().setGamepadAxis("Vertical", 0.1f);
  EXPECT_FLOAT_EQ(input().axis("Vertical"), 0.f) << "inside the dead zone";
  input().setGamepadAxis("Vertical", -0.6f);
  EXPECT_FLOAT_EQ(input().axis("Vertical"), -0.6f);
  // For the gamepad the raw value is only the direction, -1 for -0.6, whereas the raw value of an
  // override was the override itself.
  EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), -1.f);

  EXPECT_FLOAT_EQ(input().virtualAxis("Vertical"), -0.6f) << "no virtual value: the named axis answers";
  input().setVirtualAxis("Vertical", 0.25f);
  EXPECT_FLOAT_EQ(input().virtualAxis("Vertical"), 0.25f);
  input().setVirtualAxis("Brake", 1.f);
  EXPECT_FLOAT_EQ(input().virtualAxis("Brake"), 1.f);
  input().clearVirtualAxis("Vertical");
  EXPECT_FLOAT_EQ(input().virtualAxis("Vertical"), -0.6f);
  EXPECT_TRUE(input().knowsAxis("Mouse ScrollWheel"));
  // A virtual axis can be read back under a name of its own, but setting it does not make that
  // name a known axis.
  EXPECT_FALSE(input().knowsAxis("Brake"));
  EXPECT_EQ(input().axis("Unknown"), 0.f);
}

TEST_F(InputTest, MouseAxesButtonsAndTouchesLastTheirFrame) {
  input().moveMouse({100, 50}, {10, -20});
  input().scroll(2.f);
  input().setMouseButton(1, true);
  input().pointer({1, PointerSample::Kind::Down, {5, 5}});
  input().pointer({2, PointerSample::Kind::Down, {50, 5}});
  bool seenInFrame = false;
  struct Reader : Component {
    std::function<void()> fn;
    void onFrame() override { fn(); }
  };
  // The lambda holds seenInFrame by reference, so the world must not tick after this test body has
  // returned.
  world.createObject("Reader").addComponent<Reader>().fn = [&] {
    Input& in = world.input();
    // Mouse movement and scroll are scaled by 0.1: a move of {10, -20} reads as 1 and -2, and a
    // scroll of 2 as 0.2. Button 1 also shows up as the key Mouse1.
    seenInFrame = in.axis("Mouse X") == 1.f && in.axis("Mouse Y") == -2.f && in.axis("Mouse ScrollWheel") == 0.2f &&
                  in.mousePressed(1) && in.pressed(KeyCode::Mouse1) && in.pointerEvents().size() == 2;
  };
  frame();
  EXPECT_TRUE(seenInFrame);
  EXPECT_EQ(input().axis("Mouse X"), 0.f) << "mouse movement is the frame's own";
  EXPECT_EQ(input().axis("Mouse ScrollWheel"), 0.f);
  EXPECT_FALSE(input().mousePressed(1));
  EXPECT_TRUE(input().mouseHeld(1));
  EXPECT_TRUE(input().pointerEvents().empty());
  EXPECT_EQ(input().mousePosition(), Vec2(100, 50));
  // The pointer events were cleared with the frame, but both fingers are still down and still
  // counted.
  EXPECT_EQ(input().touchCount(), 2);
  input().pointer({1, PointerSample::Kind::Up, {5, 5}});
  EXPECT_EQ(input().touchCount(), 1);
  input().setMouseButton(1, false);
  EXPECT_TRUE(input().mouseReleased(1));
}

TEST_F(InputTest, TheLookIsHeldByTheRightButtonOrALookTouchAndEscGivesTheMouseBack) {
  EXPECT_FALSE(input().lookHeld()) << "nothing held";
  input().setMouseButton(0, true);
  EXPECT_FALSE(input().lookHeld()) << "the left button is for the controls";
  input().setMouseButton(0, false);
  input().setMouseButton(Input::kLookButton, true);
  EXPECT_TRUE(input().lookHeld());
  input().setKey(KeyCode::Escape, true);
  EXPECT_FALSE(input().lookHeld()) << "Esc ends the look with the button still down";
  input().setKey(KeyCode::Escape, false);
  // Neither letting go of Esc nor a new frame brings the look back; it takes a fresh press of the
  // button.
  frame();
  EXPECT_FALSE(input().lookHeld()) << "until the button is pressed again";
  input().setMouseButton(Input::kLookButton, false);
  input().setMouseButton(Input::kLookButton, true);
  EXPECT_TRUE(input().lookHeld());
  input().setMouseButton(Input::kLookButton, false);

  input().beginTouchLook(3);
  // Esc ended the look held by the mouse button above, but must leave one held by a touch alone.
  input().setKey(KeyCode::Escape, true);
  EXPECT_TRUE(input().lookHeld()) << "a finger is not the mouse";
  input().touchLookMotion({40, -10});
  // Touch motion feeds the mouse axes at the same 0.1 scale, so 40 across reads as 4.
  EXPECT_EQ(input().axis("Mouse X"), 4.f);
  input().endTouchLook(3);
  EXPECT_FALSE(input().lookHeld());
  input().beginTouchLook(4);
  input().releaseAll();
  EXPECT_FALSE(input().lookHeld()) << "letting go of everything ends a look touch too";
}

}  // namespace
}  // namespace ly
