/*
 * Checks the saving of preferences and level progress against real SQLite files, through clean
 * reopening, failed writes, damaged files, unusable folders and several processes sharing one
 * folder. The usual path is to open a world on a temporary folder, change values, and then look at
 * the file through another world or a separate connection, so that a value held only in memory
 * cannot pass. The fixture points LIFTYARD_ASSETS at its own level list before a world is made.
 * The table-driven tests first prepare a file or folder, then open the store on it and check the
 * log as well as the data. The last tests cover how the data folder is chosen and how the level
 * list is read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/store/DataFolder.h"
#include "host/render/Quality.h"
#include "host/store/SaveStore.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, which the comparison of a damaged file with its copy
// needs. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream does not create folders, so the parent must exist already.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// GoogleTest accepts only letters, digits and underscores in the names of parameterised tests:
// "damaged save" becomes "damaged_save". Labels within one table must still differ after this. The
// cast is needed because isalnum is undefined for negative char values.
std::string testName(std::string label) {
  for (char& ch : label)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return label;
}

// A fresh folder per test, with a build list of its own so no test depends on the game's content.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a modifiable
    // string and is read back afterwards as the folder's path.
    std::string pattern = (fs::temp_directory_path() / "liftyard-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "assets");
    // Giris is in the build list but not among the levels, so a test can tell the two lists apart.
    writeBytes(root_ / "assets" / "levels.json",
               R"({"build": [{"name": "Giris", "file": "scenes/menu.json"}, {"name": "Level1", "file": "scenes/l1.json"},
                  {"name": "Level2", "file": "scenes/l2.json"}],
        "levels": ["Level1", "Level2"]})");
    // The environment belongs to the whole process, so TearDown has to unset this again, or later
    // tests would look for their assets in a deleted folder.
    setenv("LIFTYARD_ASSETS", (root_ / "assets").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("LIFTYARD_ASSETS");
    fs::remove_all(root_);
  }

  // SetUp does not create this folder. Tests that put a file in it beforehand make it themselves,
  // and the others leave that to opening the store.
  fs::path dataDir() const { return root_ / "data"; }
  fs::path saveFile() const { return dataDir() / SaveDatabase::kFileName; }

  // A world whose store lives in the test's data folder.
  std::unique_ptr<World> openWorld() {
    // The world is on the heap so that a test can end it at a chosen moment, by scope or reset,
    // and then open the same folder again.
    auto world = std::make_unique<World>();
    openSaveStore(*world, dataDir());
    return world;
  }

  // What the file itself holds for a key, read through a connection of its own.
  std::optional<std::string> onDisk(const std::string& key) {
    // A separate connection sees only committed data, so this tells apart what the game holds in
    // memory and what has reached the file. A missing row comes back as nullopt, which differs
    // from a stored empty string.
    SaveDatabase reader;
    reader.openFolder(dataDir());
    SaveStatement row(reader, "SELECT value FROM preferences WHERE key = ?1");
    row.bind(1, key);
    if (!row.step()) return std::nullopt;
    return row.text(0);
  }

  std::vector<fs::path> damagedCopies() const {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dataDir()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(entry.path());
    return out;
  }

  fs::path root_;
};

TEST_F(StoreTest, PreferencesAndProgressSurviveAReopen) {
  // Quotes, a semicolon and SQL text in a key must be stored as plain data. The key would break a
  // statement put together by joining strings.
  const std::string awkwardKey = "O'Brien\"; DROP TABLE preferences; --";
  {
    auto world = openWorld();
    Preferences& prefs = preferences(*world);
    prefs.set(pref::GameMode, "TimeMode");
    prefs.set(pref::sayi, 3);
    // The two ends of the 32-bit range show that integers come back without being cut or changing
    // sign.
    prefs.setInt("lowest", std::numeric_limits<int32_t>::min());
    prefs.setInt("highest", std::numeric_limits<int32_t>::max());
    prefs.setString(awkwardKey, "ünïcode ✓");
    prefs.setString("empty", "");
    prefs.setString("gone", "soon");
    // The key "gone" is written to the file first, so that the removal has a stored row to delete
    // and not just a pending value to forget.
    ASSERT_TRUE(prefs.flush());
    prefs.remove("gone");
    ASSERT_TRUE(prefs.flush());

    // No flush follows these calls, unlike the preferences above, and the progress must still be
    // there once the world is gone.
    LevelProgress& progress = levelProgress(*world);
    progress.setCompleted("Level1", true);
    progress.setFlag("Level1", "star_1", true);
    progress.setFlag("Level1", "star_2", true);
    progress.setFlag("Level2", "star_1", false);
  }
  auto world = openWorld();
  Preferences& prefs = preferences(*world);
  EXPECT_EQ(prefs.get(pref::GameMode), "TimeMode");
  EXPECT_EQ(prefs.get(pref::sayi), 3);
  EXPECT_EQ(prefs.getInt("lowest"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs.getInt("highest"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs.getString(awkwardKey), "ünïcode ✓");
  // An empty string is a stored value like others: the key exists and the fallback is not used.
  EXPECT_TRUE(prefs.has("empty"));
  EXPECT_EQ(prefs.getString("empty", "fallback"), "");
  EXPECT_FALSE(prefs.has("gone"));

  LevelProgress& progress = levelProgress(*world);
  EXPECT_TRUE(progress.completed("Level1"));
  EXPECT_TRUE(progress.flag("Level1", "star_1"));
  EXPECT_TRUE(progress.flag("Level1", "star_2"));
  // A flag that was never set, one set to false and a level that does not exist all read as false,
  // without an error.
  EXPECT_FALSE(progress.flag("Level1", "star_3"));
  EXPECT_FALSE(progress.completed("Level2"));
  EXPECT_FALSE(progress.flag("Level2", "star_1"));
  EXPECT_FALSE(progress.completed("Unknown"));
}

TEST_F(StoreTest, FreshStoreGivesTheDeclaredDefaults) {
  auto world = openWorld();
  Preferences& prefs = preferences(*world);
  EXPECT_EQ(prefs.get(pref::chkSounds), "true");
  EXPECT_EQ(prefs.get(pref::chkMusic), "true");
  EXPECT_EQ(prefs.get(pref::GameMode), "");
  EXPECT_EQ(prefs.get(pref::sayi), 0);
  // Reading a default does not store it, so the key is still absent. The file itself exists as
  // soon as the store is opened.
  EXPECT_FALSE(prefs.has(pref::chkSounds.key));
  EXPECT_TRUE(fs::exists(saveFile()));
}

TEST_F(StoreTest, OnlyFlushedValuesReachTheFile) {
  auto world = openWorld();
  Preferences& prefs = preferences(*world);
  prefs.set(pref::chkMusic, "false");
  EXPECT_TRUE(prefs.hasUnsavedChanges());
  EXPECT_EQ(onDisk("chkMusic"), std::nullopt);
  EXPECT_EQ(prefs.get(pref::chkMusic), "false") << "the game reads its own unflushed value";

  ASSERT_TRUE(prefs.flush());
  EXPECT_FALSE(prefs.hasUnsavedChanges());
  EXPECT_EQ(onDisk("chkMusic"), "false");

  prefs.remove("chkMusic");
  EXPECT_EQ(onDisk("chkMusic"), "false") << "a removal waits for the flush too";
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(onDisk("chkMusic"), std::nullopt);
}

TEST_F(StoreTest, SceneChangeAndQuitFlush) {
  auto world = openWorld();
  std::vector<std::string> loaded;
  // This loader stands in for real scene loading: it notes the requested name and makes that scene
  // the active one, from which the running level is then read.
  world->setSceneLoader([&](World& w, const SceneRequest& r) {
    loaded.push_back(r.name);
    w.setActiveScene(1, r.name);
  });
  preferences(*world).set(pref::chkSounds, "false");
  // loadLevel only files a request. The tick further down carries it out, and the preferences are
  // flushed along with that scene change.
  levelProgress(*world).loadLevel("Level2");
  EXPECT_EQ(onDisk("chkSounds"), std::nullopt) << "nothing is written before the frame ends";
  world->tick(1.f / 60.f);
  EXPECT_EQ(loaded, std::vector<std::string>{"Level2"});
  EXPECT_EQ(levelProgress(*world).runningLevel(), "Level2");
  EXPECT_EQ(onDisk("chkSounds"), "false");

  preferences(*world).set(pref::GameMode, "TimeMode");
  world->notifySceneChange();  // what the game does when it quits
  EXPECT_EQ(onDisk("GameMode"), "TimeMode");
}

TEST_F(StoreTest, AQualityLevelMeasuredOnTheFirstStartIsKeptEvenAtTheDefault) {
  struct Case {
    const char* label;
    std::function<void()> choose;
    std::optional<std::string> stored;
  };
  // The cases capture this by reference, so it has to be declared before them and live as long as
  // they do.
  const int standard = Quality::defaultLevel();
  // A measured level is stored even if it equals the default, while choosing the default through
  // setLevel leaves no key. In the last case a measured 0 is followed by the default, and the
  // stored key has to go.
  const Case cases[] = {
      {"measured at the default", [&] { Quality::setMeasuredLevel(standard); }, std::to_string(standard)},
      {"measured below it", [&] { Quality::setMeasuredLevel(0); }, "0"},
      {"the default left as it is", [&] { Quality::setLevel(standard, true); }, std::nullopt},
      {"measured, then put back to the default in the menu",
       [&] {
         Quality::setMeasuredLevel(0);
         Quality::setLevel(standard, false);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    // Removing the folder makes every case a first start, so no key from the case before is found.
    fs::remove_all(dataDir());
    {
      auto world = openWorld();
      c.choose();
    }
    // The file is read after the world has closed, so anything written on closing counts too.
    EXPECT_EQ(onDisk("qualityLevel"), c.stored) << c.label;
  }
  // The level is static and the cases change it, so it is put back for the tests that follow.
  Quality::setLevel(standard, true);
}

TEST_F(StoreTest, ReadingAKeyAsTheOtherKindGivesTheDefault) {
  auto world = openWorld();
  Preferences& prefs = preferences(*world);
  prefs.setString("text", "12");
  prefs.setInt("number", 12);
  prefs.flush();
  // This world opens the same file while the first is still running, so the flush above must have
  // stored both values.
  auto reopened = openWorld();
  // The same checks run on the store that set the values and on the one that read them from the
  // file. The kind of a value therefore has to be stored with it: the text "12" must not turn into
  // the number 12 on the way.
  for (Preferences* p : {&prefs, &preferences(*reopened)}) {
    EXPECT_EQ(p->getInt("text", -1), -1);
    EXPECT_EQ(p->getString("number", "none"), "none");
    EXPECT_EQ(p->getString("text", "none"), "12");
    EXPECT_EQ(p->getInt("number", -1), 12);
    EXPECT_TRUE(p->has("text"));
    EXPECT_TRUE(p->has("number"));
  }
  prefs.setInt("text", 5);
  EXPECT_EQ(prefs.getInt("text", -1), 5) << "a set replaces the kind as well as the value";
}

TEST_F(StoreTest, FailedWriteLeavesNothingBehind) {
  auto world = openWorld();
  SaveDatabase& db = world->system<SaveStore>().database();
  LogCapture log;
  // The first insert is valid and the second names a table that does not exist. The write must
  // report failure and undo the first insert as well, which the look into the file at the end
  // confirms.
  bool saved = db.write("a test row", [&] {
    SaveStatement(db, "INSERT INTO preferences(key, value) VALUES(?1, ?2)").bind(1, "half").bind(2, "written").run();
    SaveStatement(db, "INSERT INTO no_such_table VALUES(1)").run();
  });
  EXPECT_FALSE(saved);
  EXPECT_TRUE(log.contains("could not save a test row to " + saveFile().string()));
  EXPECT_EQ(onDisk("half"), std::nullopt);
}

// Ways a save file can be unreadable. Each is moved aside, byte for byte, and the game starts
// with defaults in a fresh file.
struct DamagedCase {
  const char* label;
  // Called when the data folder exists but the save file does not. It is a plain function pointer,
  // so the lambdas in the table cannot capture anything.
  void (*make)(const fs::path& file);
  const char* problem;  // part of the log line
};

// GoogleTest finds this by the type's namespace and prints the label; otherwise it would show the
// struct as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }

// Goes through SQLite directly, so a file can be given content that the store itself would refuse.
// A failed ASSERT leaves only this helper, which is why the test checks HasFatalFailure after
// making its file.
void makeSqlite(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real save with enough in it to span many pages.
void makeFullSave(const fs::path& file) {
  // The world is local, so the store is closed on return and the caller can cut or alter the file.
  World world;
  SaveStore& store = openSaveStore(world, file.parent_path());
  // The values alone come to 400 * 200 = 80000 bytes, so cutting the file in half loses whole
  // pages.
  for (int i = 0; i < 400; ++i) store.preferences().setString("key" + std::to_string(i), std::string(200, 'x'));
  store.flush();
}

const DamagedCase kDamagedCases[] = {
    {"garbage bytes",
     [](const fs::path& f) {
       std::string bytes;
       // The formula gives the same bytes on every run, starting 13, 151. That is not how an
       // SQLite file starts, so the file is refused at its header.
       for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
       writeBytes(f, bytes);
     },
     "not a database"},
    {"text file", [](const fs::path& f) { writeBytes(f, "chkSounds=true\nchkMusic=false\n"); }, "not a database"},
    {"truncated save",
     [](const fs::path& f) {
       makeFullSave(f);
       // The header survives the cut, so the file still passes for a database and the damage shows
       // only once the missing pages matter.
       fs::resize_file(f, fs::file_size(f) / 2);
     },
     "malformed"},
    {"header only",
     [](const fs::path& f) {
       makeFullSave(f);
       // An SQLite header is exactly 100 bytes long, so this leaves a header with no page content
       // behind it.
       fs::resize_file(f, 100);
     },
     ""},
    {"foreign schema",
     [](const fs::path& f) { makeSqlite(f, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ada');"); },
     "not a Liftyard save file"},
    {"newer save format",
     [](const fs::path& f) {
       makeFullSave(f);
       // The store reads user_version as its format number, so a sound file marked 2 has to be
       // turned away as unknown and not opened.
       makeSqlite(f, "PRAGMA user_version = 2;");
     },
     "save format 2"},
    {"our mark but a table missing",
     [](const fs::path& f) {
       makeFullSave(f);
       // The format mark stays valid here, so checking the mark alone would accept this file. The
       // tables have to be looked at too.
       makeSqlite(f, "DROP TABLE level_flags;");
     },
     "no such table"},
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheGameStartsWithDefaults) {
  const DamagedCase& c = GetParam();
  fs::create_directories(dataDir());
  c.make(saveFile());
  ASSERT_FALSE(HasFatalFailure());
  // Read after the damage is done and before the store opens, so it can be compared byte for byte
  // with the copy that was moved aside.
  const std::string original = readBytes(saveFile());
  // A file that does not belong to the store, to show that moving the save aside leaves its
  // neighbours alone.
  writeBytes(dataDir() / "other-file.txt", "keep me");

  LogCapture log;
  auto world = openWorld();
  std::vector<const LogLine*> storeLines;
  for (auto& line : log.lines())
    if (line.tag == "store") storeLines.push_back(&line);
  // Exactly one line is expected, and ASSERT is used because the next statement reads the first
  // element.
  ASSERT_EQ(storeLines.size(), 1u) << c.label;
  const std::string& text = storeLines[0]->text;
  EXPECT_NE(text.find(saveFile().string()), std::string::npos) << text;
  EXPECT_NE(text.find("moved it to liftyard.db.damaged-"), std::string::npos) << text;
  EXPECT_NE(text.find(c.problem), std::string::npos) << c.label << ": " << text;

  auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readBytes(copies[0]), original) << "the damaged file is kept as it was";
  EXPECT_EQ(readBytes(dataDir() / "other-file.txt"), "keep me");

  const SaveStore& store = world->system<SaveStore>();
  EXPECT_TRUE(store.database().onDisk());
  EXPECT_EQ(preferences(*world).get(pref::chkSounds), "true");
  // Several cases start from a full save holding key1. Its absence shows that the new file starts
  // empty and nothing is carried over from the damaged one.
  EXPECT_FALSE(preferences(*world).has("key1"));
  preferences(*world).set(pref::sayi, 4);
  ASSERT_TRUE(preferences(*world).flush());
  // The world is closed first, so the value in the next line has to come from the file.
  world.reset();
  EXPECT_EQ(preferences(*openWorld()).get(pref::sayi), 4) << "the fresh file works";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return testName(info.param.label); });

// Several games started at once on one data folder, many times over: each saves a key of its own
// and every one of them is found in the one save file afterwards. A damaged file is moved aside
// once, never a fresh save that another game has just made.
struct SeveralGamesCase {
  const char* label;
  // When set, the save file is 4096 bytes of the letter x before the games start, and one moved
  // copy is expected per round. Otherwise none is.
  bool damagedFirst;
  int rounds;
};

void PrintTo(const SeveralGamesCase& c, std::ostream* os) { *os << c.label; }

constexpr int kGamesAtOnce = 8;

// A game in a child process: waits for the start, opens the store, saves its key and exits 0 only
// when the save went to the file.
[[noreturn]] void playOneGame(const fs::path& folder, int startFd, int game) {
  // The read blocks until the last write end of the pipe is closed and then returns 0, since no
  // byte is ever sent. This releases the waiting games together, and the result is of no interest.
  char go;
  (void)!read(startFd, &go, 1);
  Log::setEcho(false);
  World world;
  SaveStore& store = openSaveStore(world, folder);
  store.preferences().setInt("game" + std::to_string(game), game);
  // A store in memory also reports a successful flush, so onDisk has to be checked as well.
  bool saved = store.database().onDisk() && store.flush();
  // _exit ends the child without running destructors or exit handlers, so it does not go on with
  // the parent's test run or its cleanup.
  _exit(saved ? 0 : 3);
}

class SeveralGamesTest : public StoreTest, public ::testing::WithParamInterface<SeveralGamesCase> {};

TEST_P(SeveralGamesTest, EverySaveEndsUpInTheOneFile) {
  const SeveralGamesCase& c = GetParam();
  for (int round = 0; round < c.rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    if (c.damagedFirst) writeBytes(saveFile(), std::string(4096, 'x'));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < kGamesAtOnce; ++game) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Each child inherits a write end. If one stayed open, no game would see the end of the
        // pipe, and all of them would wait for good.
        close(start[1]);
        // This does not return, so a child never reaches the rest of the loop and starts no games
        // of its own.
        playOneGame(dataDir(), start[0], game);
      }
      games.push_back(child);
    }
    close(start[0]);
    close(start[1]);  // every game starts now
    for (pid_t child : games) {
      int status = 0;
      // All the children must have ended before the folder is examined, or a save could still be
      // under way.
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game saved nothing to the file";
    }
    // Eight games find the same damaged file, but it may be moved aside only once. A second copy
    // would mean that a fresh save had been taken for the damaged one.
    EXPECT_EQ(damagedCopies().size(), c.damagedFirst ? 1u : 0u);
    LogCapture log;
    auto world = openWorld();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    for (int game = 0; game < kGamesAtOnce; ++game)
      EXPECT_EQ(preferences(*world).getInt("game" + std::to_string(game), -1), game) << "game " << game;
    // One failing round is enough, as the later ones would mostly repeat the same messages.
    if (HasFailure()) break;
  }
}

// Each round starts eight processes, so the first case runs 200 and the second 120. Many rounds
// are needed because a clash depends on timing.
const SeveralGamesCase kSeveralGamesCases[] = {
    {"fresh folder", false, 25},
    {"damaged save", true, 15},
};

INSTANTIATE_TEST_SUITE_P(Cases, SeveralGamesTest, ::testing::ValuesIn(kSeveralGamesCases),
                         [](const auto& info) { return testName(info.param.label); });

TEST_F(StoreTest, ADamagedFileAnotherGameHoldsOpenStaysWhereItIs) {
  auto first = openWorld();
  // The file is overwritten in place while the first world still has it open.
  writeBytes(saveFile(), std::string(4096, 'x'));
  LogCapture log;
  auto second = openWorld();
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].text.find("another game has it open"), std::string::npos) << log.errors()[0].text;
  // The second game must neither move nor replace a file in use, so it falls back to a store in
  // memory.
  EXPECT_FALSE(second->system<SaveStore>().database().onDisk());
  EXPECT_TRUE(damagedCopies().empty());
  // Both worlds have to be closed before the third opens, because the file stays put as long as a
  // game holds it.
  first.reset();
  second.reset();
  auto third = openWorld();
  EXPECT_EQ(damagedCopies().size(), 1u) << "once no game holds it, the next one moves it aside";
  EXPECT_TRUE(third->system<SaveStore>().database().onDisk());
}

// Folders the store cannot use: the game goes on with a store in memory and one log line.
struct UnusableCase {
  const char* label;
  fs::path (*make)(const fs::path& root);  // returns the data folder to use
  // Set for cases that depend on file permissions, which the root user is not held to. The test is
  // then skipped before anything is made.
  bool needsNonRoot;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.label; }

const UnusableCase kUnusableCases[] = {
    {"parent is a file",
     [](const fs::path& root) {
       writeBytes(root / "plain", "x");
       return root / "plain" / "liftyard";
     },
     false},
    {"folder is a file",
     [](const fs::path& root) {
       writeBytes(root / "plain", "x");
       return root / "plain";
     },
     false},
    {"save file is a folder",
     [](const fs::path& root) {
       fs::create_directories(root / "data" / SaveDatabase::kFileName);
       return root / "data";
     },
     false},
    {"read-only folder",
     [](const fs::path& root) {
       fs::create_directories(root / "locked");
       // Read and execute without write lets the store enter the folder but create nothing in it.
       // The folder stays empty, so TearDown can still delete it through its parent.
       fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
       return root / "locked";
     },
     true},
};

class UnusableFolderTest : public StoreTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFolderTest, RunsInMemory) {
  const UnusableCase& c = GetParam();
  if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::path folder = c.make(root_);
  // Listed after make has run, so what the case itself put there counts as present, and the later
  // comparison shows only what the store did.
  auto before = fs::recursive_directory_iterator(root_);
  std::vector<fs::path> filesBefore;
  for (auto& e : before) filesBefore.push_back(e.path());

  LogCapture log;
  World world;
  SaveStore& store = openSaveStore(world, folder);
  ASSERT_EQ(log.errors().size(), 1u) << c.label;
  EXPECT_NE(log.errors()[0].text.find(folder.string()), std::string::npos) << log.errors()[0].text;
  EXPECT_NE(log.errors()[0].text.find("kept only until the game quits"), std::string::npos);
  EXPECT_FALSE(store.database().onDisk());

  store.preferences().set(pref::GameMode, "TimeMode");
  // Flushing succeeds in memory too, so the game needs no special path. It is onDisk that tells
  // whether values will outlast the run.
  EXPECT_TRUE(store.flush());
  store.progress().setCompleted("Level1", true);
  EXPECT_EQ(store.preferences().get(pref::GameMode), "TimeMode");
  EXPECT_TRUE(store.progress().completed("Level1"));
  EXPECT_EQ(log.errors().size(), 1u) << "the in-memory store works without further errors";

  std::vector<fs::path> filesAfter;
  for (auto& e : fs::recursive_directory_iterator(root_)) filesAfter.push_back(e.path());
  EXPECT_EQ(filesAfter, filesBefore) << "nothing is created, moved or deleted";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableFolderTest, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return testName(info.param.label); });

TEST_F(StoreTest, AStoreMadeOnFirstUseStaysInMemory) {
  World world;
  // Nothing calls openSaveStore here, so the store comes into being when it is first asked for and
  // has no folder. The level list is still read from the fixture's assets.
  EXPECT_FALSE(world.system<SaveStore>().database().onDisk());
  preferences(world).set(pref::sayi, 2);
  EXPECT_TRUE(preferences(world).flush());
  EXPECT_EQ(levelProgress(world).levels(), (std::vector<std::string>{"Level1", "Level2"}));
}

// The data folder, by precedence.
TEST(DataFolderTest, ResolvesByPrecedence) {
  struct Case {
    const char* label;
    const char* commandLine;
    // In this and the next two fields, nullptr leaves the variable unset while an empty string
    // sets it to nothing. Both must fall through to the next choice.
    const char* liftyardDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"command line wins", "/cli", "/env", "/xdg", "/home/u", "/cli"},
      {"then LIFTYARD_DATA_DIR", "", "/env", "/xdg", "/home/u", "/env"},
      {"then XDG_DATA_HOME", "", nullptr, "/xdg", "/home/u", "/xdg/liftyard"},
      {"empty XDG is ignored", "", "", "", "/home/u", "/home/u/.local/share/liftyard"},
      {"then HOME", "", nullptr, nullptr, "/home/u", "/home/u/.local/share/liftyard"},
  };
  // Unsetting matters as much as setting: without it, a value from the case before or from the
  // user's own environment would decide the result.
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    set("LIFTYARD_DATA_DIR", c.liftyardDir);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // A folder named outright, on the command line or in LIFTYARD_DATA_DIR, is used as it is. The
    // shared locations get a subfolder, so /xdg becomes /xdg/liftyard.
    EXPECT_EQ(resolveDataDir(c.commandLine), fs::path(c.expected)) << c.label;
  }
}

TEST_F(StoreTest, ABuildListThatCannotBeReadLeavesNoLevels) {
  World world;
  LevelProgress& progress = levelProgress(world);
  // A good list is loaded first, so that the empty list after the broken one shows that the old
  // levels were dropped and not merely never loaded.
  progress.loadLevelList(ContentFiles::memory({{"levels.json", R"({"build": [{"name": "A", "file": "a.json"}],
                                                                   "levels": ["A"]})"}}));
  EXPECT_EQ(progress.levels(), std::vector<std::string>{"A"});
  LogCapture log;
  // The JSON breaks off inside the array, so it fails to parse.
  progress.loadLevelList(ContentFiles::memory({{"levels.json", R"({"levels": [)"}}));
  EXPECT_TRUE(progress.levels().empty());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].text.rfind("levels.json: ", 0), 0u) << log.errors()[0].text;
  EXPECT_NE(log.errors()[0].text.find("there are no levels"), std::string::npos);

  progress.setLevels({"A", "B"});
  // Indexes count from 0 in list order, so B is 1, and a name not in the list gives -1.
  EXPECT_EQ(progress.levelIndex("B"), 1);
  EXPECT_EQ(progress.levelIndex("Z"), -1);
}

}  // namespace
}  // namespace ly
