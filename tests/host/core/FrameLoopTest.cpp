/*
 * Pins down the order of work in World::tick by comparing traces. Probes and the recording system
 * append a line for each hook to one shared trace, and take() hands over the lines gathered since
 * the last call, so a bare take() discards setup noise. A frame runs its fixed physics steps, then
 * frame hooks, routines and late hooks; destruction and scene changes wait until the end. Most
 * tests run a first tick to get the one-time "first" hook out of the way.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/core/Log.h"

namespace ly {
namespace {

using FrameLoopTest = ProbeTest;

TEST_F(FrameLoopTest, HookOrderWithinAFrame) {
  Probe& a = probe("A");
  probe("B");
  a.on("first", [&] {
    // The lambda captures nothing and takes the probe as a parameter, because the closure is a
    // temporary that is gone when the coroutine resumes, while parameters live in the coroutine's
    // frame.
    a.startRoutine("next frame", [](Probe& p) -> Routine {
      co_await WaitFrame{};
      p.record("routine");
    }(a));
  });
  EXPECT_EQ(take(), (Trace{"A:create", "A:on", "B:create", "B:on"})) << "creation hooks run when the component is added";
  world.tick(0.02f);
  EXPECT_EQ(take(), (Trace{"A:first", "B:first", "A:physics", "B:physics", "A:frame", "B:frame", "A:late", "B:late"}));
  // 0.04 s holds two fixed steps of 0.02 s, so both probes get two rounds of physics hooks before
  // a single round of frame hooks. The routine resumes between the frame and late hooks.
  world.tick(0.04f);
  EXPECT_EQ(take(), (Trace{"A:physics", "B:physics", "A:physics", "B:physics", "A:frame", "B:frame", "A:routine",
                           "A:late", "B:late"}));
}

// Host systems take their phases between the components' hooks: the physics world steps after each
// round of physics hooks (its trigger hooks come from there), then come the frame hooks.
struct RecordingSystem : WorldSystem {
  explicit RecordingSystem(World&) {}
  void frameStart() override { record("frame start"); }
  void physicsStep(float) override { record("world step"); }
  void afterLatePhase() override { record("after late"); }
  void render() override { record("render"); }
  // Writes into the probes' own trace, so one list shows how systems and hooks interleave. Does
  // nothing while no trace is set.
  static void record(const char* what) {
    if (Probe::trace) Probe::trace->push_back(std::string("system:") + what);
  }
};

TEST_F(FrameLoopTest, SystemsRunBetweenTheHooksInTheFrameOrder) {
  world.system<RecordingSystem>();
  probe("A");
  // Uses up A's "first" hook, whose line the take() below drops, so the compared frame holds only
  // the repeating phases.
  world.tick(0.f);
  take();
  world.tick(0.04f);
  EXPECT_EQ(take(), (Trace{"system:frame start", "A:physics", "system:world step", "A:physics", "system:world step",
                           "A:frame", "A:late", "system:after late", "system:render"}));
}

// How many fixed steps a run of frames makes, and the deltas the hooks see.
TEST_F(FrameLoopTest, PhysicsStepsPerFrameDeltaAndTimeScale) {
  struct Case {
    const char* label;
    float dt;
    float timeScale;
    int frames;
    int physicsSteps;
  };
  const Case cases[] = {
      {"60 Hz, 0.1 s", 1.f / 60.f, 1.f, 6, 5},
      {"60 Hz, one second", 1.f / 60.f, 1.f, 60, 50},
      {"30 Hz, 0.1 s", 1.f / 30.f, 1.f, 3, 5},
      {"30 Hz, one second", 1.f / 30.f, 1.f, 30, 50},
      {"at the step", 0.02f, 1.f, 10, 10},
      {"slow frame hits the cap", 0.5f, 1.f, 1, 8},
      {"slow frames drop their backlog", 0.5f, 1.f, 3, 24},
      {"paused", 0.02f, 0.f, 10, 0},
      {"paused slow frame", 0.5f, 0.f, 2, 0},
      {"double speed at the step", 0.02f, 2.f, 10, 20},
      {"double speed at 60 Hz", 1.f / 60.f, 2.f, 3, 5},
      {"double speed slow frame", 0.5f, 2.f, 1, 8},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no leftover step time carries over.
    World w;
    auto& p = w.createObject("P").addComponent<Probe>();
    w.setTimeScale(c.timeScale);
    int frameHooks = 0;
    p.on("frame", [&] {
      ++frameHooks;
      // delta follows the time scale and unscaledDelta ignores it; while paused the first is 0 and
      // the second still c.dt.
      EXPECT_FLOAT_EQ(w.time().delta, c.dt * c.timeScale) << c.label;
      EXPECT_FLOAT_EQ(w.time().unscaledDelta, c.dt) << c.label;
    });
    for (int f = 0; f < c.frames; ++f) w.tick(c.dt);
    EXPECT_EQ(static_cast<int>(p.physicsDeltas.size()), c.physicsSteps) << c.label;
    for (float d : p.physicsDeltas) EXPECT_FLOAT_EQ(d, 0.02f) << c.label << ": physics hooks see the fixed step";
    EXPECT_EQ(frameHooks, c.frames) << c.label << ": frames go on whatever the time scale";
    // The clock moves by the full scaled delta even when steps are dropped: three frames of 0.5 s
    // read 1.5 s, though only 24 * 0.02 = 0.48 s was simulated.
    EXPECT_NEAR(w.time().time, c.dt * c.timeScale * c.frames, 1e-5) << c.label;
  }
}

// Which hooks a component gets, by the state of it and its object.
TEST_F(FrameLoopTest, DisabledComponentsAndInactiveObjects) {
  struct Case {
    const char* label;
    std::function<void(World&)> setup;  // makes the probe on object "P"
    Trace afterSetup;
    Trace firstTick;
    bool activeInHierarchy;
  };
  // What one tick of 0.02 s gives a probe that is enabled and active: a single physics step, with
  // "first" ahead of it.
  const Trace running{"P:first", "P:physics", "P:frame", "P:late"};
  const Case cases[] = {
      {"enabled on an active object", [](World& w) { w.createObject("P").addComponent<Probe>(); },
       {"P:create", "P:on"}, running, true},
      {"disabled component",
       [](World& w) { w.createObject("P").addComponent<Probe>().setEnabled(false); },
       {"P:create", "P:on", "P:off"}, {}, true},
      {"inactive object",
       [](World& w) {
         // The order matters: deactivating after adding the probe would record create, on and off.
         GameObject& o = w.createObject("P");
         o.setActive(false);
         o.addComponent<Probe>();
       },
       {}, {}, false},
      {"inactive parent",
       [](World& w) {
         GameObject& parent = w.createObject("Parent");
         parent.setActive(false);
         w.createObject("P", &parent.transform()).addComponent<Probe>();
       },
       {}, {}, false},
      {"inactive grandparent",
       [](World& w) {
         GameObject& top = w.createObject("Top");
         GameObject& middle = w.createObject("Middle", &top.transform());
         w.createObject("P", &middle.transform()).addComponent<Probe>();
         // The middle object's own flag stays active, so this shows the change reaching down
         // through it.
         top.setActive(false);
       },
       {"P:create", "P:on", "P:off"}, {}, false},
      {"parent deactivated then activated again",
       [](World& w) {
         GameObject& parent = w.createObject("Parent");
         parent.setActive(false);
         w.createObject("P", &parent.transform()).addComponent<Probe>();
         parent.setActive(true);
       },
       {"P:create", "P:on"}, running, true},
      {"moved under an inactive parent",
       [](World& w) {
         GameObject& parent = w.createObject("Parent");
         parent.setActive(false);
         // The probe's own flags don't change here; the new parent alone makes it inactive.
         w.createObject("P").addComponent<Probe>().transform().setParent(&parent.transform());
       },
       {"P:create", "P:on", "P:off"}, {}, false},
      {"disabled then enabled before the first frame",
       [](World& w) {
         auto& p = w.createObject("P").addComponent<Probe>();
         // Switching off and on repeats "on" but not "create", and "first" still waits for the
         // first frame.
         p.setEnabled(false);
         p.setEnabled(true);
       },
       {"P:create", "P:on", "P:off", "P:on"}, running, true},
  };
  for (const Case& c : cases) {
    // Drops anything recorded while the previous case's world was going away.
    take();
    World w;
    c.setup(w);
    EXPECT_EQ(take(), c.afterSetup) << c.label;
    w.tick(0.02f);
    EXPECT_EQ(take(), c.firstTick) << c.label;
    // The component is listed even when it has had no hooks. The assertion guards the index below.
    ASSERT_EQ(w.components().size(), 1u) << c.label;
    EXPECT_EQ(w.components()[0]->gameObject().activeInHierarchy(), c.activeInHierarchy) << c.label;
  }
}

TEST_F(FrameLoopTest, DisablingMidFrameStopsTheRestOfTheFrame) {
  Probe& a = probe("A");
  Probe& b = probe("B");
  world.tick(0.02f);
  take();
  // A comes before B, so B is switched off before its turn: it keeps the physics hook it already
  // had but misses both frame and late. "off" is recorded at once, inside A's hook.
  a.on("frame", [&] { b.setEnabled(false); });
  world.tick(0.02f);
  EXPECT_EQ(take(), (Trace{"A:physics", "B:physics", "A:frame", "B:off", "A:late"}));
}

// A component made inside a hook starts at once (creation) and joins the steps from the next frame,
// beginning with its before-first-frame hook.
TEST_F(FrameLoopTest, ComponentsCreatedMidFrame) {
  for (const char* hook : {"physics", "frame", "routine", "late"}) {
    take();
    World w;
    auto& maker = w.createObject("Maker").addComponent<Probe>();
    bool made = false;
    // The flag is needed because the hook fires again: twice in the frame with two physics steps,
    // and once more in the frame after.
    auto makeOnce = [&] {
      if (!made) w.createObject("New").addComponent<Probe>();
      made = true;
    };
    // A routine started in frame 0 that waits one frame runs in frame 1.
    if (std::string(hook) == "routine")
      maker.startRoutine("make", [](std::function<void()> make) -> Routine {
        // make is a parameter so that the coroutine keeps its own copy through the wait. It still
        // refers to locals of this loop turn, which outlive both ticks below.
        co_await WaitFrame{};
        make();
      }(makeOnce));
    w.tick(0.02f);
    take();
    // Set only after frame 0, so that the object is made in the next frame, the same one in which
    // the routine resumes.
    if (std::string(hook) != "routine") maker.on(hook, makeOnce);
    // With "physics", the object is made in the first step and must still sit out the second.
    w.tick(0.04f);  // two physics steps
    Trace creationFrame;
    for (auto& line : take())
      if (line.rfind("New:", 0) == 0) creationFrame.push_back(line);
    EXPECT_EQ(creationFrame, (Trace{"New:create", "New:on"})) << "made during " << hook;
    w.tick(0.02f);
    Trace next;
    for (auto& line : take())
      if (line.rfind("New:", 0) == 0) next.push_back(line);
    EXPECT_EQ(next, (Trace{"New:first", "New:physics", "New:frame", "New:late"})) << "made during " << hook;
  }
}

TEST_F(FrameLoopTest, DestructionHappensAtTheEndOfTheFrame) {
  Probe& a = probe("A");
  GameObject& doomed = world.createObject("Doomed");
  doomed.addComponent<Probe>();
  world.createObject("Child", &doomed.transform()).addComponent<Probe>();
  Probe& b = probe("B");
  world.tick(0.02f);
  take();

  // Taken before the objects go, since the plain references dangle after the tick while a Ref can
  // still be asked whether it is valid.
  Ref<GameObject> doomedRef = doomed.ref();
  Ref<GameObject> childRef = world.find("Doomed/Child")->ref();
  Ref<Probe> bRef = b.refAs<Probe>();
  bool validInLatePhase = false;
  a.on("frame", [&] {
    // Takes the child along. Marked objects get no more frame or late hooks, but their "off" and
    // "destroy" come only after A's late hook, in the order of the destroy calls and parent before
    // child.
    world.destroy(doomed);
    world.destroy(b);
  });
  a.on("late", [&] { validInLatePhase = doomedRef.valid() && childRef.valid() && bRef.valid(); });
  world.tick(0.02f);
  EXPECT_TRUE(validInLatePhase) << "handles read valid until the frame ends";
  EXPECT_EQ(take(), (Trace{"A:physics", "Doomed:physics", "Child:physics", "B:physics", "A:frame", "A:late",
                           "Doomed:off", "Doomed:destroy", "Child:off", "Child:destroy", "B:off", "B:destroy"}));
  EXPECT_FALSE(doomedRef.valid());
  EXPECT_FALSE(childRef.valid());
  EXPECT_FALSE(bRef.valid());
  EXPECT_EQ(world.find("Doomed"), nullptr);
  ASSERT_NE(world.find("B"), nullptr) << "destroying a component leaves its object";
  EXPECT_EQ(world.find("B")->getComponent<Probe>(), nullptr);
  // Using a dead handle throws instead of touching freed memory.
  EXPECT_THROW(bRef->count++, MissingReference);
  // The actions still hold references to the destroyed objects and would destroy them again on the
  // next tick.
  a.actions.clear();
  world.tick(0.02f);
  EXPECT_EQ(take(), (Trace{"A:physics", "A:frame", "A:late"}));
}

TEST_F(FrameLoopTest, SceneRequestLoadsAtTheEndOfTheFrameAfterAFlush) {
  Probe& a = probe("A");
  std::vector<std::string> events;
  world.addSceneChangeListener([&] { events.push_back("scene change"); });
  // Stands in for the real loader and has to set the active scene itself. A request by name
  // carries a negative buildIndex, which is how the two kinds are told apart.
  world.setSceneLoader([&](World& w, const SceneRequest& r) {
    events.push_back("load " + (r.buildIndex >= 0 ? std::to_string(r.buildIndex) : r.name));
    w.setActiveScene(r.buildIndex, r.name);
  });
  a.on("frame", [&] { world.requestScene("Level Select"); });
  take();
  // The frame that asks still finishes: A gets its late hook first, then is destroyed, the
  // listener is called and the loader runs. The reference a must not be used after this.
  world.tick(0.02f);
  EXPECT_EQ(take(), (Trace{"A:first", "A:physics", "A:frame", "A:late", "A:off", "A:destroy"}));
  EXPECT_EQ(events, (std::vector<std::string>{"scene change", "load Level Select"}));
  EXPECT_EQ(world.activeSceneName(), "Level Select");
  EXPECT_EQ(world.find("A"), nullptr);
  // A request made between ticks also waits for the end of the next one.
  world.requestScene(1);
  world.tick(0.02f);
  EXPECT_EQ(events.back(), "load 1");
  EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST_F(FrameLoopTest, FindWithTagGivesTheFirstActiveObject) {
  GameObject& hidden = world.createObject("Hidden");
  hidden.setTag("Cargo");
  hidden.setActive(false);
  GameObject& parent = world.createObject("Parent");
  parent.setActive(false);
  world.createObject("UnderHidden", &parent.transform()).setTag("Cargo");
  GameObject& doomed = world.createObject("Doomed");
  doomed.setTag("Cargo");
  // No tick follows, so this shows that an object marked for destruction is skipped at once,
  // before it is gone.
  world.destroy(doomed);
  world.createObject("First").setTag("Cargo");
  world.createObject("Second").setTag("Cargo");
  world.createObject("Other").setTag("Hook");

  ASSERT_NE(world.findWithTag("Cargo"), nullptr);
  EXPECT_EQ(world.findWithTag("Cargo")->name(), "First");
  // First and Second only: Hidden is inactive, UnderHidden is inactive through its parent, and
  // Doomed is marked.
  EXPECT_EQ(world.findAllWithTag("Cargo").size(), 2u);
  EXPECT_EQ(world.findWithTag("win"), nullptr);
  // Hidden was created before First, so once active it leads: the order is that of creation, not
  // of activation.
  hidden.setActive(true);
  EXPECT_EQ(world.findWithTag("Cargo")->name(), "Hidden");
}

}  // namespace
}  // namespace ly
