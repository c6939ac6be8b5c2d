// The build settings file: advert units and store links, and what a wrong file does.
#include <gtest/gtest.h>

#include "host/content/BuildSettings.h"
#include "host/core/Log.h"

namespace ly {
namespace {

// The text includes a // comment, which plain JSON forbids, so this also fails if the parser stops
// skipping comments.
TEST(BuildSettingsTest, ASoundFileGivesItsValues) {
  BuildSettings s = BuildSettings::parse("settings.json", R"({
    // comments are allowed
    "adverts": {"bannerUnit": "house-ads/1001", "interstitialUnit": "house-ads/2001",
                "loadSeconds": 0.25, "closeButtonSeconds": 3},
    "links": {"storePage": "https://example.org/store?id=7", "moreGames": "http://example.org/games"}})");
  EXPECT_EQ(s.adverts.bannerUnit, "house-ads/1001");
  EXPECT_EQ(s.adverts.interstitialUnit, "house-ads/2001");
  EXPECT_FLOAT_EQ(s.adverts.loadSeconds, 0.25f);
  EXPECT_FLOAT_EQ(s.adverts.closeButtonSeconds, 3.f);
  EXPECT_EQ(s.storePage, "https://example.org/store?id=7");
  EXPECT_EQ(s.moreGames, "http://example.org/games");
}

// The parser gets text directly, and the name passed with it is only what the messages call the
// file.
TEST(BuildSettingsTest, AWrongFileIsNamedWithWhereAndWhat) {
  struct Case {
    const char* label;
    const char* text;
    // Only a part of the expected message. Some rows give just the JSON pointer, which leaves the
    // wording after it free.
    const char* message;
  };
  const Case cases[] = {
      {"not JSON", "{", "settings.json"},
      {"not an object", "[]", "settings.json: expected an object, got an array"},
      {"unknown key", R"({"advert": {}})", "/advert: unknown key \"advert\""},
      {"unit without a slash", R"({"adverts": {"bannerUnit": "house1001"}})", "/adverts/bannerUnit: expected a unit identifier"},
      {"unit number not a number", R"({"adverts": {"interstitialUnit": "house/12a"}})", "/adverts/interstitialUnit"},
      {"negative load time", R"({"adverts": {"loadSeconds": -1}})", "/adverts/loadSeconds: expected seconds from 0 to 60"},
      {"load time a string", R"({"adverts": {"loadSeconds": "1"}})", "/adverts/loadSeconds"},
      {"a file link", R"({"links": {"storePage": "file:///etc/passwd"}})", "/links/storePage: expected an http:// or https:// link"},
      {"a script link", R"({"links": {"moreGames": "javascript:alert"}})", "/links/moreGames"},
      {"a link with no host", R"({"links": {"storePage": "https://"}})", "/links/storePage"},
      {"a link with a space", R"({"links": {"storePage": "https://example.org/a b"}})", "/links/storePage"},
      {"an option for the opener", R"({"links": {"storePage": "--help"}})", "/links/storePage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      BuildSettings::parse("settings.json", c.text);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// load() does not throw as parse() does: it logs one error and returns settings whose values are
// empty.
TEST(BuildSettingsTest, AMissingOrWrongFileGivesOneMessageAndNoAdverts) {
  struct Case {
    const char* label;
    // No value stands for a file that does not exist.
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"wrong", std::string(R"({"adverts": {"bannerUnit": "house/1"}, "links": {"storePage": "ftp://x"}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The first function supplies the text for whatever path is asked for, the second turns a path
    // into the one shown to people. The first refers to c, so files must not outlive this pass of
    // the loop.
    ContentFiles files([&](const std::string&) { return c.text; }, [](const std::string& p) { return "/assets/" + p; });
    LogCapture log;
    BuildSettings s = BuildSettings::load(files);
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("settings.json"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("without adverts"), std::string::npos) << log.lines()[0].text;
    // In the wrong row the banner unit is well formed and only the link is bad, so an empty unit
    // shows that the good half was dropped too.
    EXPECT_EQ(s.adverts.bannerUnit, "") << "nothing of a wrong file is used";
    EXPECT_EQ(s.storePage, "");
  }
}

TEST(BuildSettingsTest, ALinkThatIsNotSetIsNotOpened) {
  World world;
  std::vector<std::string> opened;
  // Stands in for the real opener and records the address, so no browser starts.
  world.linkOpener = [&](const std::string& url) { opened.push_back(url); };
  LogCapture log;
  openSettingsLink(world, "", "store page");
  EXPECT_TRUE(opened.empty());
  // The third argument of the call supplies the words "store page" in this message.
  EXPECT_TRUE(log.contains("no store page link is set in settings.json"));
  openSettingsLink(world, "https://example.org/store", "store page");
  // Exactly one entry: the earlier call with an empty link added nothing.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

}  // namespace
}  // namespace ly
