/*
 * Feeds colliders of different tags to two kinds of delivery counter and checks the stored count,
 * the log lines and which objects are shown, hidden or removed. Most tests call onTriggerEnter
 * directly, so they need no physics; one lets boxes fall through a real trigger. The count lives
 * in the preferences under pref::sayi, shared by the counters of a scene, and a counter's first
 * frame sets it to 0. A test therefore runs a frame after building its counters and before the
 * first delivery, or that delivery would be wiped.
 */
#include <gtest/gtest.h>

#include "app/Components.h"
#include "cargo/kargosistem.h"
#include "cargo/kargosistem1.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/RigidBody.h"
#include "host/store/SaveStore.h"

namespace ly {
namespace {

constexpr float kDt = 1.f / 50.f;

class DeliveryCounterTest : public ::testing::Test {
 protected:
  DeliveryCounterTest() {
    registerAllComponents();
    // Set to the step that frame() ticks with, so that a tick and a physics step cover the same
    // time.
    world.time().fixedDelta = kDt;
  }

  // Inactive by default, so a later activeSelf() of true can be put down to the counter under
  // test.
  GameObject& hidden(const std::string& name, bool active = false) {
    GameObject& o = world.createObject(name);
    o.setActive(active);
    return o;
  }

  // Both references start hidden: completion shows finish for cargo tags and gorev for "gorevli".
  // The count that completes the counter is kargosayisi.
  kargosistem& counter(int needed) {
    GameObject& zone = world.createObject("Bed");
    zone.addComponent<BoxCollider>().isTrigger = true;
    auto& k = zone.addComponent<kargosistem>();
    k.kargosayisi = needed;
    k.finish = hidden("finish").ref();
    k.gorev = hidden("gorev").ref();
    return k;
  }

  // An object of a tag that a counter's trigger hook is given as the entering collider.
  BoxCollider& visitor(const std::string& tag) {
    GameObject& o = world.createObject("Visitor " + tag);
    o.setTag(tag);
    return o.addComponent<BoxCollider>();
  }

  // A box falling from above through a trigger at the origin.
  GameObject& faller(const std::string& tag, float height) {
    GameObject& o = world.createObject("Falling " + tag);
    o.setTag(tag);
    o.transform().setPosition({0.f, height, 0.f});
    o.addComponent<BoxCollider>().size = Vec3(0.4f);
    o.addComponent<RigidBody>().mass = 10.f;
    return o;
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.tick(kDt);
  }
  static bool gone(Collider& c) { return c.destroyed(); }
  // Keeps the lines logged under "cargo", in order, so other output of the world cannot upset the
  // exact comparisons.
  std::vector<std::string> cargoLines() const {
    std::vector<std::string> out;
    for (auto& l : log.lines())
      if (l.tag == "cargo") out.push_back(l.text);
    return out;
  }
  int32_t stored() { return preferences(world).get(pref::sayi); }

  World world;
  LogCapture log;
};

TEST_F(DeliveryCounterTest, ThreeTagsCompleteAThreeCargoCounter) {
  preferences(world).set(pref::sayi, 7);  // left from an earlier scene
  kargosistem& k = counter(3);
  frame();
  EXPECT_EQ(stored(), 0);
  BoxCollider& a = visitor("kargo");
  BoxCollider& b = visitor("kargo2");
  BoxCollider& c = visitor("kargoyoket");
  for (BoxCollider* v : {&a, &b, &c}) {
    EXPECT_FALSE(k.finish->activeSelf());
    k.onTriggerEnter(*v);
  }
  EXPECT_EQ(cargoLines(), (std::vector<std::string>{"Kargo Bırakıldı1", "Kargo Bırakıldı2", "Kargo Bırakıldı3",
                                                     "Level Tamamlandı"}));
  // "kargo" is removed at its own delivery, here the first of three, without waiting for
  // completion; the other two tags leave their object in place.
  EXPECT_TRUE(a.gameObject().destroyed());
  EXPECT_FALSE(b.gameObject().destroyed());
  EXPECT_FALSE(c.gameObject().destroyed());
  EXPECT_TRUE(k.finish->activeSelf());
  EXPECT_FALSE(k.gorev->activeSelf());
  EXPECT_EQ(stored(), 3);

  // A fourth after completion counts on and completes again.
  log.clear();
  k.finish->setActive(true);
  // The count goes to 4 of 3 and completes again, so reaching or passing the needed number is what
  // matters, not hitting it exactly.
  k.onTriggerEnter(visitor("kargo2"));
  EXPECT_EQ(cargoLines(), (std::vector<std::string>{"Kargo Bırakıldı4", "Level Tamamlandı"}));
  EXPECT_TRUE(k.finish->activeSelf());
}

TEST_F(DeliveryCounterTest, EachTagOfAOneCargoCounter) {
  struct Case {
    const char* tag;
    bool counts;
    bool removed;
    bool showsFinish;
    bool showsGorev;
  };
  // With one cargo needed, a counted tag also completes the counter. "gorevli" shows gorev instead
  // of finish, and "Cargo" means nothing to this counter although kargosistem1 takes it.
  const Case cases[] = {
      {"gorevtamam", true, true, true, false}, {"kargo", true, true, true, false},
      {"kargoyoket", true, false, true, false}, {"kargo2", true, false, true, false},
      {"gorevli", true, true, false, true},     {"Cargo", false, false, false, false},
      {"Untagged", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    world.clear();
    log.clear();
    kargosistem& k = counter(1);
    // Sets the stored count to 0, so a case does not start from the count of the one before.
    frame();
    BoxCollider& v = visitor(c.tag);
    k.onTriggerEnter(v);
    EXPECT_EQ(stored(), c.counts ? 1 : 0);
    EXPECT_EQ(v.gameObject().destroyed(), c.removed);
    EXPECT_EQ(k.finish->activeSelf(), c.showsFinish);
    EXPECT_EQ(k.gorev->activeSelf(), c.showsGorev);
    EXPECT_EQ(log.contains("Level Tamamlandı"), c.counts);
  }
}

TEST_F(DeliveryCounterTest, OnePieceOfCargoIsOneDelivery) {
  kargosistem& k = counter(3);
  frame();
  GameObject& crate = world.createObject("Crate");
  crate.setTag("kargo2");
  BoxCollider& body = crate.addComponent<BoxCollider>();
  BoxCollider& tieZone = crate.addComponent<BoxCollider>();
  tieZone.isTrigger = true;
  k.onTriggerEnter(tieZone);  // its tie zone is no delivery
  EXPECT_EQ(stored(), 0);
  // The same body entering three times counts once, so the counter has to remember which cargo it
  // has had; a second piece then brings the count to 2.
  for (int swing = 0; swing < 3; ++swing) k.onTriggerEnter(body);  // in and out while it is set down
  EXPECT_EQ(stored(), 1);
  k.onTriggerEnter(visitor("kargo2"));
  EXPECT_EQ(stored(), 2);
}

TEST_F(DeliveryCounterTest, GorevliStaysUntilItCompletes) {
  kargosistem& k = counter(2);
  frame();
  BoxCollider& first = visitor("gorevli");
  // This makes 1 of 2. Unlike "kargo", the tag is removed at completion and not at its own
  // delivery.
  k.onTriggerEnter(first);
  EXPECT_FALSE(first.gameObject().destroyed());
  EXPECT_FALSE(k.gorev->activeSelf());
  EXPECT_FALSE(log.contains("Level Tamamlandı"));
}

TEST_F(DeliveryCounterTest, TwoCountersAddUpThroughTheSharedCount) {
  kargosistem& bed = counter(2);
  kargosistem& pad = counter(2);
  frame();
  bed.onTriggerEnter(visitor("kargo2"));
  frame();
  pad.onTriggerEnter(visitor("kargo2"));
  EXPECT_EQ(stored(), 2);
  // The bed's delivery made 1 and the pad's makes 2, so the pad completes. The bed stays as it was
  // because a counter checks for completion when something enters it.
  EXPECT_TRUE(pad.finish->activeSelf());
  EXPECT_FALSE(bed.finish->activeSelf());
  // Both within one physics step: neither delivery is lost.
  bed.onTriggerEnter(visitor("kargo2"));
  // The count must be read from the store at the moment of entry: if both counters worked from the
  // 2 they last saw, both would write 3 and one delivery would be lost.
  pad.onTriggerEnter(visitor("kargo2"));
  EXPECT_EQ(stored(), 4);
}

TEST_F(DeliveryCounterTest, MissingFinishKeepsTheCount) {
  kargosistem& k = counter(1);
  k.finish = {};
  frame();
  BoxCollider& v = visitor("kargo2");
  // The empty finish reference raises an error that guarded() turns into a log entry. The count
  // must be stored before finish is touched, or the delivery would be lost with it.
  world.guarded(k, "onTriggerEnter", [&] { k.onTriggerEnter(v); });
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(DeliveryCounterTest, OneCargoCounterTakesTheFirstCargoAndNoMore) {
  GameObject& zone = world.createObject("Drop");
  auto& box = zone.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(3.f, 1.f, 3.f);
  auto& k = zone.addComponent<kargosistem1>();
  k.kargosayisi = 2;
  k.finish = hidden("finish").ref();
  k.arackontrol = hidden("arackontrol", true).ref();
  k.vinckontrol = hidden("vinckontrol", true).ref();
  faller("Cargo", 2.f);
  faller("Cargo", 6.f);
  frame(150);  // both have fallen through the volume, a second apart
  EXPECT_EQ(stored(), 1);
  // The first cargo takes the trigger box away, which is why the second falls through uncounted
  // and the count stops at 1 of 2.
  EXPECT_EQ(zone.getComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(cargoLines(), std::vector<std::string>{"Kargo Bırakıldı1"});

  // "kargo2" counts without a trigger left only when something calls the hook; completion hides
  // the controls only for cargo.
  BoxCollider& truck = visitor("kargo2");
  k.onTriggerEnter(truck);
  EXPECT_EQ(stored(), 2);
  EXPECT_TRUE(k.finish->activeSelf());
  EXPECT_TRUE(k.arackontrol->activeSelf());
  EXPECT_TRUE(k.vinckontrol->activeSelf());
}

TEST_F(DeliveryCounterTest, CargoCompletingTheOneCargoCounterHidesTheControls) {
  GameObject& zone = world.createObject("Drop");
  zone.addComponent<BoxCollider>().isTrigger = true;
  auto& k = zone.addComponent<kargosistem1>();
  // The needed number stays at its default here, which a single delivery reaches.
  k.finish = hidden("finish").ref();
  k.arackontrol = hidden("arackontrol", true).ref();
  k.vinckontrol = hidden("vinckontrol", true).ref();
  frame();
  k.onTriggerEnter(visitor("Cargo"));
  // The box still exists until the next frame, so the hook itself has to turn away a second cargo
  // in the same step.
  k.onTriggerEnter(visitor("Cargo"));  // same step: the box is already on its way out
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(k.finish->activeSelf());
  EXPECT_FALSE(k.arackontrol->activeSelf());
  EXPECT_FALSE(k.vinckontrol->activeSelf());
  frame();
  EXPECT_EQ(zone.getComponent<BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace ly
