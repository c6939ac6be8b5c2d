/*
 * Parses build lists from text in memory and checks both outcomes: lookups by name, file and index
 * on a good list, and the exact LoadError message for bad ones. The bad lists are rows of a
 * parameterised test, so a new case needs only another row.
 */
#include "host/content/BuildList.h"

#include <gtest/gtest.h>

namespace ly {
namespace {

TEST(BuildListTest, ScenesByNameAndIndex) {
  BuildList list = BuildList::parse("levels.json", R"({"build": [{"name": "menu", "file": "scenes/menu.json"},
      {"name": "Level 1", "file": "scenes/l1.json"}], "levels": ["Level 1"]})");
  EXPECT_EQ(list.indexOf("Level 1"), 1);
  // A name that is not listed gives -1, while an index past the end gives a null pointer from
  // at().
  EXPECT_EQ(list.indexOf("nope"), -1);
  EXPECT_EQ(list.indexOfFile("scenes/menu.json"), 0);
  EXPECT_EQ(list.at(1)->file, "scenes/l1.json");
  EXPECT_EQ(list.at(2), nullptr);
  EXPECT_EQ(list.levels(), std::vector<std::string>{"Level 1"});
}

struct BadList {
  const char* label;
  const char* text;
  const char* message;
};
// GoogleTest finds this by overload and prints the label instead of the raw struct.
void PrintTo(const BadList& c, std::ostream* os) { *os << c.label; }

class BadBuildListTest : public ::testing::TestWithParam<BadList> {};

TEST_P(BadBuildListTest, OneClearMessage) {
  try {
    BuildList::parse("levels.json", GetParam().text);
    FAIL() << "parsed";
  } catch (const LoadError& e) {
    // The whole text is compared, so rewording a message means changing its row here.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Labels become part of the test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuildListTest,
    ::testing::Values(BadList{"NoBuild", "{}", "levels.json: expected a \"build\" array of {\"name\", \"file\"}"},
                      BadList{"Empty", R"({"build": []})", "levels.json: /build: expected at least one scene"},
                      BadList{"EntryWithoutFile", R"({"build": [{"name": "a"}]})", "levels.json: /build/0: expected a non-empty \"file\" string"},
                      BadList{"TwiceTheSameName", R"({"build": [{"name": "a", "file": "x"}, {"name": "a", "file": "y"}]})",
                              "levels.json: /build/1/name: a second scene named \"a\""},
                      BadList{"LevelNotBuilt", R"({"build": [{"name": "Level 1", "file": "x"}], "levels": ["Level 2"]})",
                              "levels.json: /levels/0: no scene named \"Level 2\" in the build list (did you mean \"Level 1\"?)"}),
    [](const ::testing::TestParamInfo<BadList>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ly
