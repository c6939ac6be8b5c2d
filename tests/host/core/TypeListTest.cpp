// The host's per-type lists of active components follow every way a component comes and goes,
// keep the order the components joined the world in, and count derived types as their bases.
#include <gtest/gtest.h>

#include "Probe.h"

namespace ly {
namespace {

struct LoudProbe : Probe {};

using TypeListTest = ProbeTest;

template <class T>
std::vector<std::string> listed(World& world) {
  std::vector<std::string> names;
  for (T* c : world.active<T>()) names.push_back(c->gameObject().name());
  return names;
}

TEST_F(TypeListTest, FollowsComponentsAsTheyComeAndGo) {
  Probe& a = probe("A");
  probe("B", &a.transform());
  Probe& c = probe("C");
  LoudProbe& d = world.createObject("D").addComponent<LoudProbe>();
  GameObject& shelf = world.createObject("Shelf");
  shelf.setActive(false);
  // A list made after its members joined starts full.
  EXPECT_EQ(listed<Probe>(world), (Trace{"A", "B", "C", "D"}));
  EXPECT_EQ(listed<LoudProbe>(world), (Trace{"D"}));

  struct Step {
    const char* label;
    std::function<void()> change;
    Trace probes;  // the Probe list after the change
  };
  GameObject* f = nullptr;
  const Step steps[] = {
      {"a disabled component leaves", [&] { c.setEnabled(false); }, {"A", "B", "D"}},
      {"a deactivated object takes its children's", [&] { a.gameObject().setActive(false); }, {"D"}},
      {"back in the order they joined, not the order they came back in",
       [&] {
         c.setEnabled(true);
         a.gameObject().setActive(true);
       },
       {"A", "B", "C", "D"}},
      {"moved under an inactive parent", [&] { world.find("A/B")->transform().setParent(&shelf.transform(), false); },
       {"A", "C", "D"}},
      {"destroyed: gone at once, before the frame frees it", [&] { world.destroy(d.gameObject()); }, {"A", "C"}},
      {"freed at the end of the frame", [&] { world.tick(0.f); }, {"A", "C"}},
      {"added while loading: joins when the load ends",
       [&] {
         world.beginLoad();
         f = &probe("F").gameObject();
         EXPECT_EQ(listed<Probe>(world), (Trace{"A", "C"}));
         world.endLoad();
       },
       {"A", "C", "F"}},
      {"a destroyed component on a living object", [&] { world.destroy(*f->getComponent<Probe>()); }, {"A", "C"}},
      {"the scene cleared", [&] { world.clear(); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    uint64_t before = world.structureStamp();
    step.change();
    EXPECT_EQ(listed<Probe>(world), step.probes);
    EXPECT_NE(world.structureStamp(), before) << "caches of the tree must see the change";
  }
  EXPECT_TRUE(world.active<LoudProbe>().empty());
}

}  // namespace
}  // namespace ly
