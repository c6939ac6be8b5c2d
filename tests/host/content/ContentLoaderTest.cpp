/*
 * Loads scenes and prefabs from files held in memory and checks the objects, field values and
 * references that end up in the world. A probe component with a field of many kinds receives the
 * values and records what its creation hook could see. The good cases cover plain scenes, prefab
 * copies with overrides, repeats and group prefabs. The bad cases change one thing at a time and
 * expect a single exact message, an empty world and a silent log.
 */
#include "host/content/ContentLoader.h"

#include <gtest/gtest.h>

#include "host/core/Log.h"

namespace ly {
namespace {

// A component that exists only for these tests, with number, key, colour, vector, object,
// transform, component and list fields. The hook copies what it sees, because a check made after
// loading could not tell whether a reference was wired before or after creation.
struct LoadProbe : Component {
  float speed = 1.f;
  int count = 0;
  KeyCode key = KeyCode::None;
  Color tint;
  Vec3 offset{0.f};
  Ref<GameObject> target;
  Ref<Transform> node;
  Ref<LoadProbe> partner;
  List<Ref<Transform>> points;
  // What the creation hook saw: references must already be wired then.
  bool partnerAtCreation = false;
  std::string targetAtCreation;

  // Content can set only the fields named here. Their order matters too: the UnknownField case
  // expects them listed in this order after "enabled", so adding or moving one changes that
  // message.
  static void describe(TypeBuilder<LoadProbe>& t) {
    t.field("speed", &LoadProbe::speed)
        .field("count", &LoadProbe::count)
        .field("key", &LoadProbe::key)
        .field("tint", &LoadProbe::tint)
        .field("offset", &LoadProbe::offset)
        .field("target", &LoadProbe::target)
        .field("node", &LoadProbe::node)
        .field("partner", &LoadProbe::partner)
        .field("points", &LoadProbe::points);
  }
  void onCreate() override {
    partnerAtCreation = partner.valid();
    // An unset target leaves an empty name, so the hook also works for probes without one.
    targetAtCreation = target ? target->name() : "";
  }
};

class ContentLoaderTest : public ::testing::Test {
 protected:
  // Runs before each test, because content can name LoadProbe only once it is registered.
  void SetUp() override { Registry::instance().add<LoadProbe>("LoadProbe"); }

  // Builds a loader on the fixture's world. Messages show these files with a "memory:" prefix, as
  // in the MissingFile case.
  ContentLoader loader(std::map<std::string, std::string> files) { return ContentLoader(world, ContentFiles::memory(std::move(files))); }

  // Finds an object by its path of names from a root, joined by slashes, such as "Fence/Post3",
  // and returns its probe.
  LoadProbe& probe(const std::string& path) {
    GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<LoadProbe>();
  }

  World world;
};

// A refers forward to B/C and C refers back to A, so no order of creation could satisfy both at
// once. References therefore have to be resolved after the objects exist and before the creation
// hooks run.
TEST_F(ContentLoaderTest, SceneObjectsFieldsAndReferences) {
  auto l = loader({{"scenes/s.json", R"({
    // comments are allowed
    "name": "s",
    "objects": [
      {"name": "A", "tag": "Cargo", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "LoadProbe", "speed": 2.5, "count": 3, "key": "PageUp", "tint": [255, 0, 10, 128],
                       "offset": [0, 1, 0], "target": {"ref": "B/C"}, "node": {"ref": "B"},
                       "partner": {"ref": "B/C", "component": "LoadProbe"},
                       "points": [{"ref": "B"}, {"ref": "B/C"}]}],
       "children": [{"name": "Hidden", "active": false}]},
      {"name": "B", "children": [{"name": "C", "components": [{"type": "LoadProbe", "enabled": false, "partner": {"ref": "A"}}]}]}
    ]})"}});
  auto scene = l.loadScene("scenes/s.json");
  EXPECT_EQ(scene.name, "s");
  ASSERT_EQ(scene.roots.size(), 2u);
  GameObject& a = *world.find("A");
  EXPECT_EQ(a.tag(), "Cargo");
  EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
  // Compared with a tolerance, since an angle read back from a rotation need not be exactly 90.
  EXPECT_NEAR(a.transform().localEuler().y, 90.f, 1e-3f);
  EXPECT_EQ(a.transform().localScale(), Vec3(2.f));
  // Inactive objects can still be found by path. Only their active flag differs.
  EXPECT_FALSE(world.find("A/Hidden")->activeSelf());
  LoadProbe& p = probe("A");
  EXPECT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.key, KeyCode::PageUp);
  EXPECT_EQ(p.tint, Color(255, 0, 10, 128));
  EXPECT_EQ(p.target.get(), world.find("B/C"));
  // The same form of reference, an object path, gives the object or its transform depending on the
  // type of the field.
  EXPECT_EQ(p.node.get(), &world.find("B")->transform());
  EXPECT_EQ(p.partner.get(), &probe("B/C"));
  ASSERT_EQ(p.points.size(), 2u);
  // List elements keep their order and are resolved one by one, here the second.
  EXPECT_EQ(p.points[1].get(), &world.find("B/C")->transform());
  // A comes before B in the file, yet its hook already saw a partner that sits under B.
  EXPECT_TRUE(p.partnerAtCreation);
  EXPECT_EQ(p.targetAtCreation, "C");
  // "enabled" is accepted beside a component's own fields, although describe() does not name it.
  EXPECT_FALSE(probe("B/C").enabled());
  // This reference gives no "component" key, unlike the one in A. The type of the field is enough
  // to pick the component.
  EXPECT_EQ(probe("B/C").partner.get(), &p);
}

// Two copies of one prefab, the first plain and the second overridden, show that changes to one
// copy do not reach the other or the prefab. Paths in a prefab start at its own root, and an empty
// "ref" is that root. An override key is a path inside the copy, with "#Type" added to address a
// component, so "#LoadProbe" means the probe on the copy's root.
TEST_F(ContentLoaderTest, PrefabCopiesWithOverridesAndReferences) {
  auto l = loader({
      {"prefabs/post.json", R"({"name": "Post", "components": [{"type": "LoadProbe", "speed": 1, "node": {"ref": "Top"}}],
          "children": [{"name": "Top", "position": [0, 2, 0],
                        "components": [{"type": "LoadProbe", "count": 7, "target": {"ref": ""}}]},
                       {"prefab": "prefabs/lamp.json", "name": "Lamp"}]})"},
      {"prefabs/lamp.json", R"({"name": "LampRoot", "components": [{"type": "LoadProbe", "speed": 9}],
          "children": [{"name": "Bulb"}]})"},
      {"scenes/s.json", R"({"name": "s", "objects": [
          {"name": "Elsewhere"},
          {"prefab": "prefabs/post.json", "name": "Left", "position": [-1, 0, 0]},
          {"prefab": "prefabs/post.json", "name": "Right", "position": [1, 0, 0], "tag": "Finish",
           "overrides": {
             "#LoadProbe": {"speed": 4},
             "Top": {"position": [0, 5, 0], "active": false},
             "Top#LoadProbe": {"target": {"ref": "Elsewhere"}, "enabled": false},
             "Lamp#LoadProbe": {"speed": 11, "target": {"ref": "Left/Top"}},
             "Lamp/Bulb": {"tag": "Hook"}
           }}]})"}});
  l.loadScene("scenes/s.json");
  // The plain copy keeps the prefab's values; its references point into the copy itself.
  EXPECT_EQ(probe("Left").speed, 1.f);
  // "Top" is written once in the prefab but resolves separately in each copy: to Left/Top here and
  // to Right/Top below.
  EXPECT_EQ(probe("Left").node.get(), &world.find("Left/Top")->transform());
  EXPECT_EQ(probe("Left/Top").target.get(), world.find("Left"));
  // The lamp is a prefab inside the prefab. The name given where it is placed replaces LampRoot in
  // its path, and its speed of 9 comes through untouched.
  EXPECT_EQ(probe("Left/Lamp").speed, 9.f);
  EXPECT_EQ(world.find("Left")->transform().position(), Vec3(-1, 0, 0));
  // Top's own offset of (0, 2, 0) is added to the copy's position of (-1, 0, 0).
  EXPECT_EQ(world.find("Left/Top")->transform().position(), Vec3(-1, 2, 0));
  // The overridden copy.
  GameObject& right = *world.find("Right");
  EXPECT_EQ(right.tag(), "Finish");
  EXPECT_EQ(probe("Right").speed, 4.f);
  EXPECT_EQ(probe("Right").node.get(), &world.find("Right/Top")->transform());
  // An overridden position is local to the parent: it replaces the prefab's (0, 2, 0) and is not
  // added to it.
  EXPECT_EQ(world.find("Right/Top")->transform().localPosition(), Vec3(0, 5, 0));
  EXPECT_FALSE(world.find("Right/Top")->activeSelf());
  // The override of this probe sets only its target and enabled flag, so the prefab's count stays.
  EXPECT_EQ(probe("Right/Top").count, 7);
  // Unlike a reference written in the prefab, one written in an override is looked up from the
  // scene, so it can leave the copy.
  EXPECT_EQ(probe("Right/Top").target.get(), world.find("Elsewhere"));
  EXPECT_FALSE(probe("Right/Top").enabled());
  // An override in the scene reaches through the outer prefab into the nested lamp.
  EXPECT_EQ(probe("Right/Lamp").speed, 11.f);
  // An override may even point into another copy of the same prefab.
  EXPECT_EQ(probe("Right/Lamp").target.get(), world.find("Left/Top"));
  EXPECT_EQ(world.find("Right/Lamp/Bulb")->tag(), "Hook");
}

// The prefab hangs under an object that the loader did not make. Its empty "ref" must still mean
// P, the root of the prefab, and not the root of the hierarchy it was put in.
TEST_F(ContentLoaderTest, PrefabLoadedOnItsOwnUnderAParent) {
  auto l = loader({{"prefabs/p.json", R"({"name": "P", "children": [{"name": "Q", "components": [{"type": "LoadProbe", "target": {"ref": ""}}]}]})"}});
  GameObject& holder = world.createObject("Holder");
  GameObject& p = l.loadPrefab("prefabs/p.json", &holder.transform());
  EXPECT_EQ(p.transform().parent(), &holder.transform());
  EXPECT_EQ(probe("Holder/P/Q").target.get(), &p);
}

// Copy number i is placed at position + i * offset, counting from 0, and every {i} in the name
// becomes that number. Rail1 lands at 0.5 + 1 * 0.6 = 1.1. The copies take the place of the
// repeated entry among its siblings.
TEST_F(ContentLoaderTest, RepeatMakesNumberedCopiesAlongAnOffset) {
  auto l = loader({
      {"prefabs/post.json", R"({"name": "Post", "position": [9, 9, 9], "components": [{"type": "LoadProbe", "count": 1}]})"},
      {"scenes/s.json", R"({"name": "s", "objects": [
          {"name": "Fence", "children": [
            {"name": "Rail{i}", "position": [0, 0.5, 0], "repeat": {"count": 2, "offset": [0, 0.6, 0]}},
            {"prefab": "prefabs/post.json", "name": "Post{i}", "position": [-2.4, 0, 1], "repeat": {"count": 4, "offset": [-2.4, 0, 0]},
             "overrides": {"#LoadProbe": {"target": {"ref": "Fence"}}}},
            {"name": "Gate{i}{i}", "repeat": {"count": 1}}]}]})"}});
  l.loadScene("scenes/s.json");
  std::vector<std::string> names;
  // Gathers the names in child order, so the comparison below checks order and number as well as
  // spelling.
  for (Transform* child : world.find("Fence")->transform().children()) names.push_back(child->gameObject().name());
  // Gate has {i} twice and a single copy, so both are replaced and the name is Gate00.
  EXPECT_EQ(names, (std::vector<std::string>{"Rail0", "Rail1", "Post0", "Post1", "Post2", "Post3", "Gate00"}));
  EXPECT_EQ(world.find("Fence/Rail1")->transform().localPosition(), Vec3(0, 1.1f, 0));
  // The sums are made in double and then stored, as a script writing the numbers out would:
  // -2.4 * 3 is -7.199999999999999, which is stored as the float nearest -7.2.
  EXPECT_EQ(world.find("Fence/Post2")->transform().localPosition(), Vec3(-7.2f, 0, 1));
  // The prefab's own position of (9, 9, 9) plays no part, because the position where it is placed
  // replaces it. The expected value repeats the double arithmetic, so it compares equal after
  // rounding to float.
  EXPECT_EQ(world.find("Fence/Post3")->transform().localPosition(), Vec3(float(-2.4 + 3 * -2.4), 0, 1));
  // A repeated prefab copy keeps the values of its prefab, and the last copy received the override
  // too.
  EXPECT_EQ(probe("Fence/Post3").count, 1);
  EXPECT_EQ(probe("Fence/Post3").target.get(), world.find("Fence"));
  // Without an offset the copies keep the position they are given.
  EXPECT_EQ(world.find("Fence/Gate00")->transform().localPosition(), Vec3(0.f));
}

// A group prefab has a list of objects and no root of its own. Its objects become siblings where
// the group is placed, and override paths start with the name of one of them. References written
// in the kit are looked up among the group's objects, while those in the scene's overrides are
// looked up in the scene.
TEST_F(ContentLoaderTest, GroupPrefabPlacesItsObjectsSideBySideWiredToEachOther) {
  auto l = loader({
      {"prefabs/kit.json", R"({"objects": [
          {"name": "Machine", "components": [{"type": "LoadProbe", "speed": 3, "partner": {"ref": "Panel/Dial"}}],
           "children": [{"name": "Arm"}]},
          {"name": "Panel", "children": [{"name": "Dial", "components": [{"type": "LoadProbe", "node": {"ref": "Machine/Arm"}}]}]},
          {"prefab": "prefabs/lamp.json", "name": "Lamp", "overrides": {"#LoadProbe": {"target": {"ref": "Machine"}}}}]})"},
      {"prefabs/lamp.json", R"({"name": "LampRoot", "components": [{"type": "LoadProbe", "speed": 9}]})"},
      {"scenes/s.json", R"({"name": "s", "objects": [
          {"name": "Keys"},
          {"prefab": "prefabs/kit.json", "overrides": {
            "Machine": {"position": [5, 0, 0]},
            "Machine#LoadProbe": {"target": {"ref": "Keys"}},
            "Panel/Dial#LoadProbe": {"count": 4}}},
          {"name": "Camera", "components": [{"type": "LoadProbe", "target": {"ref": "Machine/Arm"}}]}]})"}});
  auto scene = l.loadScene("scenes/s.json");
  std::vector<std::string> roots;
  for (GameObject* o : scene.roots) roots.push_back(o->name());
  // The three objects of the kit stand between Keys and Camera, exactly where the group was
  // placed.
  EXPECT_EQ(roots, (std::vector<std::string>{"Keys", "Machine", "Panel", "Lamp", "Camera"}));
  // Arm has no position of its own, so it shows the position that the override gave to its parent.
  EXPECT_EQ(world.find("Machine/Arm")->transform().position(), Vec3(5, 0, 0));
  EXPECT_EQ(probe("Machine").speed, 3.f);
  // Machine is listed before Panel and Dial points back into Machine, so the wiring inside a group
  // works in both directions.
  EXPECT_EQ(probe("Machine").partner.get(), &probe("Panel/Dial"));
  EXPECT_EQ(probe("Machine").target.get(), world.find("Keys"));
  EXPECT_EQ(probe("Panel/Dial").node.get(), &world.find("Machine/Arm")->transform());
  EXPECT_EQ(probe("Panel/Dial").count, 4);
  // This override is written in the kit, not in the scene, so its path is looked up within the
  // group.
  EXPECT_EQ(probe("Lamp").target.get(), world.find("Machine"));
  // To the rest of the scene the group leaves no trace in paths: Machine/Arm is reached as if it
  // were written there directly.
  EXPECT_EQ(probe("Camera").target.get(), world.find("Machine/Arm"));

  // Loaded on its own, a group makes all its objects and hands back the first.
  World other;
  // A second world keeps these objects apart from the scene loaded above.
  ContentLoader alone(other, ContentFiles::memory({{"prefabs/kit.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}}));
  EXPECT_EQ(alone.loadPrefab("prefabs/kit.json").name(), "A");
  // Only A is returned, but B has to be in the world as well.
  EXPECT_NE(other.find("B"), nullptr);
}

// One broken set of files and the complete message it must give. The label also names the test, so
// it has to be unique and made of letters and digits.
struct BadContent {
  const char* label;
  std::map<std::string, std::string> files;
  const char* message;
};

void PrintTo(const BadContent& c, std::ostream* os) { *os << c.label; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class BadContentTest : public ContentLoaderTest, public ::testing::WithParamInterface<BadContent> {};

// Checks one failed load from start to end. The error reaches the caller only as the exception,
// nothing is logged, and the objects made before the error are gone from the world.
TEST_P(BadContentTest, StopsWithOneClearMessageAndLeavesNothing) {
  const BadContent& c = GetParam();
  auto files = c.files;
  // Adds a sound prefab for the override and placement cases. The MissingFile case still fails as
  // intended, because it asks for the scene and not for this file.
  files.emplace("prefabs/ok.json", R"({"name": "Ok", "children": [{"name": "Inner"}]})");
  auto l = loader(files);
  LogCapture log;
  try {
    l.loadScene("scenes/s.json");
    FAIL() << "loaded without complaint";
  } catch (const LoadError& e) {
    // Compares the full text, including the suggestions and lists of keys, so a new object key or
    // probe field has to be added to the rows that list them.
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  EXPECT_TRUE(world.roots().empty());
  EXPECT_TRUE(log.lines().empty());
  world.tick(0.02f);  // the half-made objects are freed without any hook running
  // The tick gives the world the chance to free what was dropped. A component still listed after
  // it would have outlived the failed load.
  EXPECT_TRUE(world.components().empty());
}

// Returns a map with just the scene file, so that a case can add its prefab files to the result.
std::map<std::string, std::string> scene(const std::string& objects) {
  return {{"scenes/s.json", R"({"name": "s", "objects": [)" + objects + "]}"}};
}

// Indexes in the messages start at 0, and a slash inside a key is written ~1 as JSON Pointer
// requires, so the override key Outer/Inner shows as Outer~1Inner. The numeric cases are valid
// JSON that does not fit the field: 1e39 is above the largest float, about 3.4e38, and 3000000000
// is above the largest 32-bit int, 2147483647. In BadJson the stray brace is the 14th character of
// the second line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadContent{"BadJson", {{"scenes/s.json", "{\"name\": \"s\",\n \"objects\": [}"}},
                   "scenes/s.json: bad JSON at line 2, column 14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        BadContent{"NotAScene", {{"scenes/s.json", "[]"}}, "scenes/s.json: expected a scene {\"name\": ..., \"objects\": [...]}, got an array"},
        BadContent{"MissingFile", {}, "scenes/s.json: no such file (looked for memory:scenes/s.json)"},
        BadContent{"WrongType", scene(R"({"name": "A"}, {"name": "B", "components": [{"type": "LoadProbe"}, {"type": "LoadProbe", "speed": "fast"}]})"),
                   "scenes/s.json: /objects/1/components/1/speed: expected a number, got a string"},
        BadContent{"WrongVectorType", scene(R"({"name": "A", "position": [1, 2]})"),
                   "scenes/s.json: /objects/0/position: expected an array of 3 numbers, got an array"},
        BadContent{"NumberTooLargeForAFloat", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "speed": 1e39}]})"),
                   "scenes/s.json: /objects/0/components/0/speed: expected a number, got 1e+39, which is out of range"},
        BadContent{"WholeNumberTooLarge", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "count": 3000000000}]})"),
                   "scenes/s.json: /objects/0/components/0/count: expected a whole number, got 3000000000, which is out of range"},
        BadContent{"PositionTooFar", scene(R"({"name": "A", "position": [0, -1e300, 0]})"),
                   "scenes/s.json: /objects/0/position: expected an array of 3 numbers, got [0,-1e+300,0], which is out of range"},
        BadContent{"ColourOutOfRange", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "tint": [0, 300, 0, 255]}]})"),
                   "scenes/s.json: /objects/0/components/0/tint/1: expected a channel of 0-255, got 300"},
        BadContent{"UnknownField", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "sped": 1}]})"),
                   "scenes/s.json: /objects/0/components/0/sped: unknown field \"sped\" of LoadProbe (did you mean \"speed\"?) "
                   "(fields: enabled, speed, count, key, tint, offset, target, node, partner, points)"},
        BadContent{"UnknownObjectKey", scene(R"({"name": "A", "postion": [0, 0, 0]})"),
                   "scenes/s.json: /objects/0/postion: unknown key \"postion\" (did you mean \"position\"?) (an object has name, "
                   "tag, active, position, rotation, scale, components, children, repeat)"},
        BadContent{"MissingName", scene(R"({"tag": "x"})"), "scenes/s.json: /objects/0: expected a \"name\" string, got none"},
        BadContent{"UnknownComponentType", scene(R"({"name": "A", "components": [{"type": "loadprobe"}]})"),
                   "scenes/s.json: /objects/0/components/0/type: unknown component type \"loadprobe\" (did you mean \"LoadProbe\"?)"},
        BadContent{"UnresolvedPath", scene(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "LoadProbe", "target": {"ref": "A/C"}}]}]})"),
                   "scenes/s.json: /objects/0/children/0/components/0/target: unresolved reference \"A/C\""},
        BadContent{"UnresolvedListElement", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "points": [{"ref": "A"}, {"ref": "Z"}]}]})"),
                   "scenes/s.json: /objects/0/components/0/points/1: unresolved reference \"Z\""},
        BadContent{"ComponentMissingOnTarget", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "partner": {"ref": "B"}}]}, {"name": "B"})"),
                   "scenes/s.json: /objects/0/components/0/partner: unresolved reference: \"B\" has no LoadProbe component"},
        BadContent{"BadKeyName", scene(R"({"name": "A", "components": [{"type": "LoadProbe", "key": "Qq"}]})"),
                   "scenes/s.json: /objects/0/components/0/key: expected a key name, got unknown key \"Qq\""},
        BadContent{"MissingPrefab", scene(R"({"prefab": "prefabs/nope.json"})"),
                   "scenes/s.json: /objects/0/prefab: no such file \"prefabs/nope.json\" (looked for memory:prefabs/nope.json)"},
        BadContent{"ErrorInsidePrefab",
                   [] {
                     auto f = scene(R"({"name": "A"}, {"prefab": "prefabs/bad.json"})");
                     // The first component is correct, so the pointer has to name index 1. The
                     // message names the prefab file, and the pointer starts at that file's root
                     // rather than at the scene.
                     f["prefabs/bad.json"] = R"({"name": "Bad", "components": [{"type": "LoadProbe"}, {"type": "LoadProbe", "count": true}]})";
                     return f;
                   }(),
                   "prefabs/bad.json: /components/1/count: expected a whole number, got a boolean"},
        BadContent{"PrefabReferenceLeavesThePrefab",
                   [] {
                     // The scene does have an object A, made before the prefab. The reference must
                     // still fail, since a prefab may refer only to what is inside it.
                     auto f = scene(R"({"name": "A"}, {"prefab": "prefabs/bad.json"})");
                     f["prefabs/bad.json"] = R"({"name": "Bad", "components": [{"type": "LoadProbe", "target": {"ref": "A"}}]})";
                     return f;
                   }(),
                   "prefabs/bad.json: /components/0/target: unresolved reference \"A\""},
        BadContent{"PrefabCycle",
                   [] {
                     // The scene places a, a places b, and b places a again. The error is reported
                     // in b, where the loop closes, and the message spells out the whole chain.
                     auto f = scene(R"({"prefab": "prefabs/a.json"})");
                     f["prefabs/a.json"] = R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})";
                     f["prefabs/b.json"] = R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})";
                     return f;
                   }(),
                   "prefabs/b.json: /children/0/prefab: prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"},
        BadContent{"OverrideOfMissingObject", scene(R"({"prefab": "prefabs/ok.json", "overrides": {"Outer/Inner": {"active": false}}})"),
                   "scenes/s.json: /objects/0/overrides/Outer~1Inner: no object \"Outer/Inner\" in the copy of prefabs/ok.json"},
        BadContent{"OverrideOfMissingComponent", scene(R"({"prefab": "prefabs/ok.json", "overrides": {"Inner#LoadProbe": {"speed": 1}}})"),
                   "scenes/s.json: /objects/0/overrides/Inner#LoadProbe: no LoadProbe component on \"Inner\" in the copy of prefabs/ok.json"},
        BadContent{"OverrideWithWrongType",
                   [] {
                     // The wrong value is written in the scene, so the scene is blamed and not the
                     // prefab, whose own speed of 2 is valid.
                     auto f = scene(R"({"prefab": "prefabs/p.json", "overrides": {"#LoadProbe": {"speed": [1]}}})");
                     f["prefabs/p.json"] = R"({"name": "P", "components": [{"type": "LoadProbe", "speed": 2}]})";
                     return f;
                   }(),
                   "scenes/s.json: /objects/0/overrides/#LoadProbe/speed: expected a number, got an array"},
        BadContent{"UnknownPlacementKey", scene(R"({"prefab": "prefabs/ok.json", "children": []})"),
                   "scenes/s.json: /objects/0/children: unknown key \"children\" (a prefab copy has prefab, name, tag, active, position, "
                   "rotation, scale, overrides, repeat)"},
        BadContent{"RepeatCountNotWhole", scene(R"({"name": "P{i}", "repeat": {"count": 2.5}})"),
                   "scenes/s.json: /objects/0/repeat/count: expected a \"count\" of 1 to 1000 copies, got a number"},
        BadContent{"RepeatCountTooLarge", scene(R"({"name": "P{i}", "repeat": {"count": 100000, "offset": [1, 0, 0]}})"),
                   "scenes/s.json: /objects/0/repeat/count: expected a \"count\" of 1 to 1000 copies, got 100000"},
        BadContent{"RepeatWithoutCount", scene(R"({"name": "P{i}", "repeat": {"offset": [1, 0, 0]}})"),
                   "scenes/s.json: /objects/0/repeat: expected a \"count\" of 1 to 1000 copies, got none"},
        BadContent{"RepeatBadOffset", scene(R"({"name": "P{i}", "repeat": {"count": 2, "offset": [1, 0]}})"),
                   "scenes/s.json: /objects/0/repeat/offset: expected an array of 3 numbers, got an array"},
        BadContent{"RepeatUnknownKey", scene(R"({"name": "P{i}", "repeat": {"count": 2, "ofset": [1, 0, 0]}})"),
                   "scenes/s.json: /objects/0/repeat/ofset: unknown key \"ofset\" (did you mean \"offset\"?) (a repeat has count, offset)"},
        BadContent{"RepeatNameWithoutIndex", scene(R"({"name": "Post", "repeat": {"count": 2}})"),
                   "scenes/s.json: /objects/0/name: a repeated object needs a \"name\" with {i} in it, so that every copy has a path of its own"},
        BadContent{"GroupPlacedWithAName",
                   [] {
                     // A group has no single root that could take a name, so "name" is refused
                     // where it is placed.
                     auto f = scene(R"({"prefab": "prefabs/kit.json", "name": "Kit"})");
                     f["prefabs/kit.json"] = R"({"objects": [{"name": "A"}]})";
                     return f;
                   }(),
                   "scenes/s.json: /objects/0/name: unknown key \"name\" (prefabs/kit.json is a group of objects: a copy of it has "
                   "prefab and overrides, with each object's name and pose set in the overrides)"},
        BadContent{"GroupWithAnotherKey",
                   [] {
                     auto f = scene(R"({"prefab": "prefabs/kit.json"})");
                     // The scene is correct here and the fault is in the kit, so the message names
                     // the kit's file. A file with "objects" is read as a group, and a group may
                     // not have a name.
                     f["prefabs/kit.json"] = R"({"name": "Kit", "objects": [{"name": "A"}]})";
                     return f;
                   }(),
                   "prefabs/kit.json: /name: unknown key \"name\" (a group prefab has objects)"},
        BadContent{"GroupOverrideOfMissingObject",
                   [] {
                     // The first part of an override path has to be one of the group's objects,
                     // and this kit has only A. The missing object is reported before the
                     // component is considered.
                     auto f = scene(R"({"prefab": "prefabs/kit.json", "overrides": {"B#LoadProbe": {"speed": 1}}})");
                     f["prefabs/kit.json"] = R"({"objects": [{"name": "A"}]})";
                     return f;
                   }(),
                   "scenes/s.json: /objects/0/overrides/B#LoadProbe: no object \"B\" in the copy of prefabs/kit.json"},
        BadContent{"GroupReferenceLeavesTheGroup",
                   [] {
                     // The same rule as for a single prefab: Keys stands in the scene beside the
                     // group, but a reference written in the kit sees only the kit's own objects.
                     auto f = scene(R"({"name": "Keys"}, {"prefab": "prefabs/kit.json"})");
                     f["prefabs/kit.json"] = R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "target": {"ref": "Keys"}}]}]})";
                     return f;
                   }(),
                   "prefabs/kit.json: /objects/0/components/0/target: unresolved reference \"Keys\""}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ly
