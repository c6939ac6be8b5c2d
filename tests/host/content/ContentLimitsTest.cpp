// Content past the loader's limits: each is refused with one message naming the file, the JSON
// pointer and the limit, quickly and without running out of stack or memory.
#include <gtest/gtest.h>

#include "app/Components.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentLoader.h"
#include "support/CaseName.h"

namespace ly {
namespace {

// Joins n copies of s. The space is reserved up front, since some cases ask for 100000 copies.
std::string repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Wraps a comma-separated list of objects in the smallest scene file.
std::string scene(const std::string& objects) { return R"({"name": "s", "objects": [)" + objects + "]}"; }

std::string prefabName(int i) { return "prefabs/p" + std::to_string(i) + ".json"; }

// `count` prefabs, the first placed by the scene; each places the next with `place`.
std::map<std::string, std::string> prefabChain(int count, const std::string& (*place)(std::string&, const std::string&)) {
  // The files are p0 to p(count - 1), and the last one is a plain object that ends the chain.
  std::map<std::string, std::string> files{{"scenes/s.json", scene(R"({"prefab": "prefabs/p0.json"})")}};
  for (int i = 0; i < count; ++i) {
    std::string text;
    files[prefabName(i)] = i + 1 < count ? place(text, prefabName(i + 1)) : R"({"name": "leaf"})";
  }
  return files;
}

struct LimitCase {
  const char* label;
  // A function rather than a map, so the large texts are built only when their case runs.
  std::map<std::string, std::string> (*files)();
  const char* file;
  const char* pointer;  // how the pointer of the message starts
  const char* message;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

const LimitCase kLimitCases[] = {
    {"children nested ten thousand deep",
     [] {
       // Each level adds an object and an array. Counting the scene object as 1 and its array as
       // 2, the 49th array is level 100 and the next object goes past the limit.
       return std::map<std::string, std::string>{
           {"scenes/s.json", scene(repeat(R"({"name": "a", "children": [)", 10000) + repeat("]}", 10000))}};
     },
     "scenes/s.json", "/objects/0/children/0/children/0/children/0",
     "arrays and objects nested deeper than the limit of 100"},
    {"a field value nested a hundred thousand deep",
     [] {
       return std::map<std::string, std::string>{
           {"scenes/s.json",
            scene(R"({"name": "a", "components": [{"type": "DemoSpinner", "degreesPerSecond": )" + repeat("[", 100000) +
                  repeat("]", 100000) + "}]}")}};
     },
     "scenes/s.json", nullptr, "arrays and objects nested deeper than the limit of 100"},
    {"objects nested past the limit through prefab children",
     [] {
       // Every prefab adds three objects in depth (p, q, r), so the root of prefab i sits at depth
       // 3i + 1. For p21 that is 64, and its first child would be the 65th level.
       return prefabChain(30, [](std::string& text, const std::string& next) -> const std::string& {
         return text = R"({"name": "p", "children": [{"name": "q", "children": [{"name": "r", "children": [{"prefab": ")" +
                       next + R"("}]}]}]})";
       });
     },
     "prefabs/p21.json", "/children/0", "objects nested deeper than the limit of 64"},
    {"prefab copies of prefab copies past the limit",
     [] {
       // Each file is shallow, only the chain is deep. The scene's copy of p0 is the first, so p63
       // is the 64th and the copy it asks for is refused.
       return prefabChain(80, [](std::string& text, const std::string& next) -> const std::string& {
         return text = R"({"prefab": ")" + next + R"("})";
       });
     },
     "prefabs/p63.json", "/prefab", "prefab copies nested deeper than the limit of 64"},
    {"prefabs that each place the previous one twice",
     [] {
       // Prefab k expands to 2^(k+1) - 1 objects, so p29 would make over a billion from 30 small
       // files. The count has to be checked while loading, not afterwards.
       std::map<std::string, std::string> files{{"scenes/s.json", scene(R"({"prefab": "prefabs/p29.json"})")},
                                                {prefabName(0), R"({"name": "leaf"})"}};
       for (int i = 1; i < 30; ++i)
         files[prefabName(i)] = R"({"name": "d", "children": [{"prefab": ")" + prefabName(i - 1) + R"("}, {"prefab": ")" +
                                prefabName(i - 1) + R"("}]})";
       return files;
     },
     "prefabs/p1.json", nullptr, "more than the limit of 50000 objects in one load"},
    {"more rigid bodies than the limit",
     [] {
       // Every repeated box ends in a comma, so a plain last object closes the list. Indexes start
       // at 0, which makes /objects/500 the 501st body.
       return std::map<std::string, std::string>{
           {"scenes/s.json", scene(repeat(R"({"name": "box", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},)", 600) +
                                   R"({"name": "last"})")}};
     },
     "scenes/s.json", "/objects/500/components/0", "more than the limit of 500 rigid bodies in one load"},
    {"a file larger than the limit",
     [] {
       // Spaces after the closing brace are valid JSON, so size alone is the reason for refusal.
       return std::map<std::string, std::string>{
           {"scenes/s.json", scene(R"({"name": "a"})") + std::string(limits::kContentFileBytes, ' ')}};
     },
     "scenes/s.json", "", "more than the limit of 8 MiB for a content file"},
};

class ContentLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ContentLimitsTest, RefusedWithOneMessage) {
  const LimitCase& c = GetParam();
  // The scenes name components by type, so the types must be registered before loading.
  registerAllComponents();
  World world;
  ContentLoader loader(world, ContentFiles::memory(c.files()));
  try {
    loader.loadScene("scenes/s.json");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), c.file) << e.what();
    // A null pointer in the row means that the position of the error is not checked.
    if (c.pointer) {
      // rfind with position 0 tests only the start of the string, so this is a prefix check.
      EXPECT_EQ(e.pointer().rfind(c.pointer, 0), 0u) << e.what();
    }
    EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
  }
  EXPECT_TRUE(world.roots().empty()) << "nothing of the refused load stays";
}

// The labels contain spaces, which test names may not, so they go through caseName.
INSTANTIATE_TEST_SUITE_P(Cases, ContentLimitsTest, ::testing::ValuesIn(kLimitCases), [](const auto& info) { return caseName(info.param.label); });

TEST(ContentLimitsTest, ContentAtTheLimitsLoads) {
  registerAllComponents();
  World world;
  // Forty wrappers and the innermost object make 2 + 80 + 1 = 83 JSON levels and 41 nested
  // objects, inside the limits of 100 and 64.
  std::string deep = repeat(R"({"name": "a", "children": [)", 40) + R"({"name": "bottom"})" + repeat("]}", 40);
  ContentLoader loader(world, ContentFiles::memory({{"scenes/s.json", scene(deep)}}));
  loader.loadScene("scenes/s.json");
  EXPECT_NE(world.find(repeat("a/", 40) + "bottom"), nullptr);
}

}  // namespace
}  // namespace ly
