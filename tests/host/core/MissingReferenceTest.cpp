/*
 * Checks what happens when component code uses a reference that points at nothing: the use throws
 * `MissingReference`, the hook stops there, an error is logged and the world keeps ticking. The
 * tests put such a use into a `User` or a `Probe`, tick a world by hand, then read counters and a
 * `LogCapture`. `destroy` marks an object and the end of the next tick frees it, so handles go
 * missing after that tick. `Manager::Instance` is static and outlives each test's world, so what
 * one test leaves in it is seen by the next.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"

namespace ly {
namespace {

// The game's class-wide instance pattern: the last one made wins and nothing clears it.
struct Manager : Component {
  static inline Ref<Manager> Instance;
  int calls = 0;
  static void describe(TypeBuilder<Manager>&) {}
  void onCreate() override { Instance = refAs<Manager>(); }
  void call() { ++calls; }
};

// Counts how far each hook got: `before` grows before the use of `use`, `after` after it.
struct User : Component {
  // Must be set before the first tick, because `step` calls it unchecked and an empty
  // std::function throws std::bad_function_call instead of the error under test.
  std::function<void(User&)> use;
  int before = 0;
  int after = 0;
  Ref<GameObject> target;
  Ref<Transform> node;
  Ref<Probe> probe;
  List<Ref<GameObject>> items;
  List<float> numbers;
  static void describe(TypeBuilder<User>&) {}
  // A throw from `use` leaves before `after` is raised, so one hook that was cut short shows as
  // `before` 1, `after` 0.
  void step() {
    ++before;
    use(*this);
    ++after;
  }
  void onFrame() override { step(); }
};

class MissingReferenceTest : public ProbeTest {
 protected:
  MissingReferenceTest() {
    Registry::instance().add<Manager>("Manager");
    Registry::instance().add<User>("User");
  }
};

// Every way a reference can be missing. Each must end the hook at the use, keep what the hook did
// before it, log the error naming the component type and the object, and let the next frame run.
TEST_F(MissingReferenceTest, EndsTheHookAndTheNextFrameRunsAgain) {
  // `arrange` runs once before the first tick, `use` runs in each frame step, and `what` must
  // appear in the logged text.
  struct Case {
    const char* label;
    std::function<void(World&, User&)> arrange;
    std::function<void(User&)> use;
    const char* what;
  };
  const Case cases[] = {
      {"object never set", [](World&, User&) {}, [](User& u) { u.target->setActive(true); }, "GameObject"},
      {"node never set", [](World&, User&) {}, [](User& u) { u.node->setLocalPosition({1, 2, 3}); }, "Transform"},
      {"component never set", [](World&, User&) {}, [](User& u) { u.probe->count++; }, "Probe"},
      {"object destroyed",
       [](World& w, User& u) {
         GameObject& o = w.createObject("Gone");
         u.target = o.ref();
         w.destroy(o);
       },
       [](User& u) { u.target->setActive(true); }, "GameObject"},
      {"node of a destroyed object",
       [](World& w, User& u) {
         GameObject& o = w.createObject("Gone");
         u.node = o.nodeRef();
         w.destroy(o);
       },
       [](User& u) { u.node->setLocalPosition({1, 2, 3}); }, "Transform"},
      {"component destroyed",
       [](World& w, User& u) {
         Probe& p = w.createObject("Holder").addComponent<Probe>();
         u.probe = p.refAs<Probe>();
         w.destroy(p);
       },
       [](User& u) { u.probe->count++; }, "Probe"},
      {"component of a destroyed object",
       [](World& w, User& u) {
         Probe& p = w.createObject("Holder").addComponent<Probe>();
         u.probe = p.refAs<Probe>();
         w.destroy(p.gameObject());
       },
       [](User& u) { u.probe->count++; }, "Probe"},
      {"index past the end", [](World&, User& u) { u.numbers = {1.f, 2.f}; },
       [](User& u) { u.numbers[2] += 1.f; }, "index 2 is past the end of an array of 2"},
      {"index into an empty list", [](World&, User&) {}, [](User& u) { u.items[0]->setActive(false); },
       "index 0 is past the end of an array of 0"},
      {"missing element of a list", [](World&, User& u) { u.items.resize(1); },
       [](User& u) { u.items[0]->setActive(false); }, "GameObject"},
      {"class-wide instance destroyed",
       [](World& w, User&) {
         // Adding the component to an active object runs `onCreate` at once, which points
         // `Instance` at it.
         Manager& m = w.createObject("Manager").addComponent<Manager>();
         w.destroy(m.gameObject());
       },
       [](User&) { Manager::Instance->call(); }, "Manager"},
  };
  for (const Case& c : cases) {
    World w;
    User& u = w.createObject("Crane").addComponent<User>();
    u.use = c.use;
    c.arrange(w, u);
    {
      // A destroyed object's handle is still valid in this tick's frame step, so `use` can succeed
      // here, while the never-set cases already fail. A capture of its own keeps those errors out
      // of `log`.
      LogCapture quiet;
      w.tick(0.02f);  // frees what the case destroyed
    }
    // The tick above raised `after` in some cases and not in others, so both counts start again at
    // zero.
    u.before = u.after = 0;
    LogCapture log;
    w.tick(0.02f);
    w.tick(0.02f);
    EXPECT_EQ(u.before, 2) << c.label << ": the hook runs every frame";
    EXPECT_EQ(u.after, 0) << c.label << ": the hook ends at the use";
    // One error for each of the two measured ticks. It is an ASSERT because `errors()[0]` below
    // needs an element.
    ASSERT_EQ(log.errors().size(), 2u) << c.label;
    const std::string text = log.errors()[0].text;
    EXPECT_EQ(log.errors()[0].tag, "host");
    EXPECT_NE(text.find("User on 'Crane' (frame step)"), std::string::npos) << c.label << ": " << text;
    EXPECT_NE(text.find(c.what), std::string::npos) << c.label << ": " << text;
  }
}

// A missing reference in any hook ends only that hook.
TEST_F(MissingReferenceTest, InEveryHook) {
  for (const char* hook : {"create", "first", "physics", "frame", "late", "routine", "off", "destroy"}) {
    take();
    LogCapture log;
    World w;
    Ref<GameObject> missing;
    int reached = 0;
    auto useMissing = [&] {
      missing->setActive(true);
      ++reached;
    };
    Probe& other = w.createObject("Other").addComponent<Probe>();
    GameObject& o = w.createObject("Cab");
    const bool atCreation = std::string(hook) == "create";
    // Otherwise `addComponent` would run the creation hook before `p.on` below has stored the
    // action for it.
    if (atCreation) o.setActive(false);  // creation waits until the object is active
    Probe& p = o.addComponent<Probe>();
    // The action is a coroutine parameter, not a capture: parameters are copied into the
    // coroutine's frame, while this temporary lambda is gone by the end of the statement. The wait
    // moves the use out of `startRoutine` and into a later tick.
    if (std::string(hook) == "routine")
      p.startRoutine("r", [](std::function<void()> use) -> Routine {
        co_await WaitFrame{};
        use();
      }(useMissing));
    else
      p.on(hook, useMissing);
    if (atCreation) o.setActive(true);
    int otherFrames = 0;
    other.on("frame", [&] { ++otherFrames; });
    w.tick(0.02f);
    w.tick(0.02f);
    if (std::string(hook) == "off" || std::string(hook) == "destroy") w.destroy(o);
    w.tick(0.02f);
    EXPECT_EQ(reached, 0) << hook;
    EXPECT_EQ(otherFrames, 3) << hook << ": other components go on";
    // How many errors there are depends on how often the hook runs, so the checks read the first
    // one.
    ASSERT_FALSE(log.errors().empty()) << hook;
    EXPECT_NE(log.errors()[0].text.find("Probe on 'Cab'"), std::string::npos) << hook << ": " << log.errors()[0].text;
    EXPECT_NE(log.errors()[0].text.find("reference to GameObject is missing"), std::string::npos) << hook;
  }
}

TEST_F(MissingReferenceTest, EarlierEffectsOfTheHookStay) {
  User& u = world.createObject("Crane").addComponent<User>();
  GameObject& lamp = world.createObject("Lamp");
  u.target = lamp.ref();
  u.use = [&](User& self) {
    self.target->transform().setLocalPosition({0, 5, 0});
    // `probe` was never set, so the hook ends here, after the lamp has moved.
    self.probe->count = 1;
  };
  LogCapture log;
  world.tick(0.02f);
  EXPECT_EQ(lamp.transform().localPosition(), Vec3(0, 5, 0));
  EXPECT_EQ(u.after, 0);
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(MissingReferenceTest, ClassWideInstanceIsAHandle) {
  // Holds on a first run and also after the table test above, whose manager has been destroyed.
  EXPECT_FALSE(Manager::Instance.valid());
  Manager& first = world.createObject("First").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), &first);
  Manager& second = world.createObject("Second").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), &second) << "the last one set wins";
  Manager::Instance->call();
  EXPECT_EQ(second.calls, 1);

  world.destroy(second.gameObject());
  EXPECT_TRUE(Manager::Instance.valid()) << "valid until the frame ends";
  world.tick(0.02f);
  EXPECT_FALSE(Manager::Instance.valid()) << "a destroyed instance reads as missing, not as the first one";
  EXPECT_EQ(Manager::Instance.get(), nullptr);
  // Called outside a hook, so the frame loop does not catch the exception and the test sees it.
  EXPECT_THROW(Manager::Instance->call(), MissingReference);

  // A new object in the freed slot must not revive the stale handle.
  world.createObject("Reused").addComponent<Probe>();
  EXPECT_FALSE(Manager::Instance.valid());
  Manager& third = world.createObject("Third").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), &third);
  EXPECT_EQ(first.calls, 0);
  // The static would otherwise keep a handle to `third` after this test's world is gone.
  Manager::Instance = {};
}

}  // namespace
}  // namespace ly
