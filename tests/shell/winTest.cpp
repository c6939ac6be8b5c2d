/*
 * Drives the level-end component through its handlers and checks what each leaves behind: stars
 * and completion in the progress store, requested scenes in `loads`, the quality level, a
 * preference, opened links and the panel's active state. The fixture builds one component with an
 * inactive panel before each test, and the tests that load scenes row by row build a new one per
 * row, clear `loads`, act and run a frame before reading it. Progress is not cleared between rows,
 * so a later row starts from what earlier ones stored.
 */
#include "host/content/BuildSettings.h"
#include "host/core/Registry.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Quality.h"
#include "shell/ShellFixture.h"
#include "shell/win.h"

namespace ly {
namespace {

class winTest : public ShellFixture {
 protected:
  winTest() { makeEnd(); }
  // The quality level is shared by the whole process, so the one a test sets is put back for the
  // tests that follow.
  ~winTest() override { Quality::setLevel(Quality::defaultLevel(), true); }

  // A scene load clears the world: each case after one makes its level end again.
  void makeEnd() {
    GameObject& panel = world.createObject("levelbasarili");
    // Starts hidden, so the trigger test can see the panel being turned on.
    panel.setActive(false);
    end = &world.createObject("End").addComponent<win>();
    end->levelbasarili = panel.ref();
  }

  bool star(int i) { return progress().flag(kSceneName, "star_" + std::to_string(i)); }

  win* end;
};

TEST_F(winTest, ExecuteRecordsStarsAndCompletionThenOpensTheLevelGrid) {
  struct Case {
    const char* label;
    int stars;
    bool complete;
  };
  // Row order matters: the one-star row must run after three stars are stored, or the checks below
  // the loop could not show that a poorer result leaves stars 2 and 3 in place.
  for (const Case& c : {Case{"no stars, not completed", 0, false}, Case{"three stars, completed", 3, true},
                        Case{"one star after three keeps three", 1, true}}) {
    SCOPED_TRACE(c.label);
    makeEnd();
    loads.clear();
    end->starsCount = c.stars;
    end->completeLevel = c.complete;
    end->Execute();
    frame();
    EXPECT_EQ(loads, std::vector<std::string>{"Level Select"});
  }
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(star(i)) << i;
  EXPECT_FALSE(star(4));
  EXPECT_TRUE(progress().completed(kSceneName));
}

TEST_F(winTest, NothingRecordedWithNoStarsAndNoCompletion) {
  end->starsCount = 0;
  end->completeLevel = false;
  end->Execute();
  EXPECT_FALSE(star(1));
  EXPECT_FALSE(progress().completed(kSceneName));
}

TEST_F(winTest, LevelatlaCompletesWithoutStars) {
  for (int round = 0; round < 2; ++round) {  // the second time the level is completed already
    makeEnd();
    loads.clear();
    end->levelatla();
    frame();
    EXPECT_TRUE(progress().completed(kSceneName));
    EXPECT_FALSE(star(1));
    EXPECT_EQ(loads, std::vector<std::string>{"Level Select"});
  }
}

TEST_F(winTest, ButtonsLoadTheirScenes) {
  struct Case {
    const char* handler;
    const char* load;
  };
  // "Level Selects" here and "Level Select" from Execute and levelatla are different strings, and
  // each is matched exactly.
  for (const Case& c : {Case{"tekrargame", "#4"}, Case{"home", "Giris"}, Case{"levelsec", "Level Selects"},
                        Case{"serbest", "serbest"}}) {
    SCOPED_TRACE(c.handler);
    makeEnd();
    loads.clear();
    // Looked up by name with an empty argument list, so a row also fails if the handler is not
    // registered under that name.
    end->type()->handler(c.handler)->call(*end, Json::array());
    frame();
    EXPECT_EQ(loads, std::vector<std::string>{c.load});
  }
}

TEST_F(winTest, QualityButtonsSetFixedLevels) {
  end->dusuk();
  EXPECT_EQ(Quality::level(), 0);
  // Each call from here on moves to another level, so neither check can pass on the value left by
  // the call before.
  end->yuksek();
  EXPECT_EQ(Quality::level(), 3);
  end->orta();
  EXPECT_EQ(Quality::level(), 2);
}

TEST_F(winTest, SayacsilLinksAndQuit) {
  // Stored first, so the key's absence afterwards proves it was removed.
  prefs().set(pref::sayi, 2);
  end->sayacsil();
  EXPECT_FALSE(prefs().has(pref::sayi.key));

  BuildSettings links;
  links.storePage = "https://example.org/store";
  links.moreGames = "https://example.org/games";
  useBuildSettings(world, links);
  std::vector<std::string> opened;
  // Collects the links in call order, which ties each handler to its own page.
  world.linkOpener = [&](const std::string& url) { opened.push_back(url); };
  end->rateus();
  end->moreoyun();
  EXPECT_EQ(opened, (std::vector<std::string>{links.storePage, links.moreGames}));
  end->ciks();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(winTest, OnlyAWinTagShowsThePanel) {
  BoxCollider& zone = end->gameObject().addComponent<BoxCollider>();
  zone.isTrigger = true;
  GameObject& visitor = world.createObject("Visitor");
  BoxCollider& body = visitor.addComponent<BoxCollider>();
  // "Win" is among the tags that must fail: the match is case-sensitive.
  for (const char* tag : {"Untagged", "kargo", "Cargo", "Win"}) {
    visitor.setTag(tag);
    // Called directly, with no physics step, so the tag alone decides the outcome.
    end->onTriggerEnter(body);
    EXPECT_FALSE(end->levelbasarili->activeSelf()) << tag;
  }
  visitor.setTag("win");
  end->onTriggerEnter(body);
  EXPECT_TRUE(end->levelbasarili->activeSelf());
}

}  // namespace
}  // namespace ly
