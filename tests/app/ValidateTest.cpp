/*
 * Runs the validate command in-process on throwaway content folders and compares its exit status
 * and output with what each folder should give. A folder test makes a uniquely named directory
 * under the system's temporary path, writes JSON into it, passes the path to validate() and
 * deletes the directory at the end. Status 0 goes with content that loads, even when warnings are
 * printed, and 2 with anything unsound, unreadable or absent. The parameterised suite at the end
 * takes its folders from a table of builder functions and undoes their unusual file system states
 * before the delete.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Command.h"
#include "support/CaseName.h"

namespace ly {
namespace {

// Keeps the two streams apart because the summary line moves between them: "all sound" goes to
// out, while "N of M content files unsound" follows the reports on err.
struct Validated {
  int status;
  std::string out;
  std::string err;
};

// Puts the subcommand name in front, so callers pass only paths. The streams are local, so a
// second call in the same test never sees text from the first.
Validated validate(const std::vector<std::string>& extra) {
  std::vector<std::string> args{"validate"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  int status = runCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// Passes no path, so the command itself picks the content to check. A failure prints err, which
// tells what was found unsound.
TEST(ValidateTest, TheGamesOwnContentIsSound) {
  auto r = validate({});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("all sound"), std::string::npos);
}

TEST(ValidateTest, ReportsEveryUnsoundFileOfAFolder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so the string has to be mutable and holds the
  // real path only after this call. The assertion ends the test before anything is written if no
  // directory could be made.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before validate reads it.
  std::ofstream(dir / "scenes/good.json") << R"({"name": "good", "objects": [{"name": "A", "components": [{"type": "DemoSpinner"}]}]})";
  std::ofstream(dir / "scenes/bad.json") << R"({"name": "bad", "objects": [{"name": "A", "components": [{"type": "DemoSpinner", "axis": 1}]}]})";
  std::ofstream(dir / "prefabs/bad.json") << R"({"name": "P", "components": [{"type": "DemoSpinner", "toggleKey": "Spcae"}]})";
  // This is not even JSON, but it lies outside scenes and prefabs. The total of 3 in the summary
  // shows that it is not counted as content.
  std::ofstream(dir / "notes.json") << "not content";
  auto r = validate({dir.string()});
  EXPECT_EQ(r.status, 2);
  std::string p = dir.generic_string();
  // Comparing the whole text fixes the order too: the prefab is reported before the scene although
  // it was written later, and the good scene yields no line.
  EXPECT_EQ(r.err, p + "/prefabs/bad.json: /components/0/toggleKey: expected a key name, got unknown key \"Spcae\"\n" + p +
                       "/scenes/bad.json: /objects/0/components/0/axis: expected an array of 3 numbers, got a number\n"
                       "liftyard validate: 2 of 3 content files unsound\n");
  auto single = validate({(dir / "scenes/good.json").string()});
  EXPECT_EQ(single.status, 0) << single.err;
  // A path that does not exist gives one line and no summary.
  auto missing = validate({(dir / "nothing").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, p + "/nothing: no such file or folder\n");
  // A failed EXPECT lets the test run on, so the directory is removed even when a check above
  // fails.
  std::filesystem::remove_all(dir);
}

TEST(ValidateTest, ChecksTheBuildSettings) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::ofstream(dir / "settings.json") << R"({"links": {"storePage": "file:///etc/passwd"}})";
  std::string p = dir.generic_string();
  // The same bad link has to be found whether the folder or the settings file itself is named.
  for (const std::string& target : {p, p + "/settings.json"}) {
    SCOPED_TRACE(target);
    auto r = validate({target});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("/links/storePage: expected an http:// or https:// link, got \"file:///etc/passwd\""), std::string::npos)
        << r.err;
  }
  std::filesystem::remove_all(dir);
}

// A value outside its field's range loads as written, with one warning naming the file and the
// value's JSON pointer; a run-time field is not content's to set.
TEST(ValidateTest, WarnsAboutValuesOutsideTheirRangeAndRefusesRunTimeFields) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // 400 lies above the limit of 90, while the crane in the scene below uses 12, which is inside it
  // and must draw no warning.
  std::ofstream(dir / "prefabs/fast.json") << R"({"name": "Crane", "components": [{"type": "CraneController", "speedRotationCrane": 400}]})";
  std::ofstream(dir / "scenes/yard.json") << R"({"name": "yard", "objects": [
      {"name": "Crane", "components": [{"type": "CraneController", "speedRotationCrane": 12}]},
      {"name": "Panel", "components": [{"type": "InfoPanelCrane", "meterArrowPos1": 2000}]}]})";
  auto r = validate({dir.string()});
  // Warnings leave the status at 0; they show up on err and in the count that ends the summary on
  // out.
  EXPECT_EQ(r.status, 0) << r.err;
  std::string p = dir.generic_string();
  EXPECT_EQ(r.err, "warning: " + p + "/prefabs/fast.json: /components/0/speedRotationCrane: 400 is outside the range 0 to 90 deg/s of "
                   "speedRotationCrane (slewing speed of the turret); loaded as written\n"
                   "warning: " + p + "/scenes/yard.json: /objects/1/components/0/meterArrowPos1: 2000 is outside the range 0 to 1670 of "
                   "meterArrowPos1 (extension meter reading); loaded as written\n");
  EXPECT_EQ(r.out, "liftyard validate: 2 content files checked, all sound (2 warnings)\n");

  // Opening the stream truncates the earlier yard.json. Only this file is validated next, so the
  // summary says 1 of 1 and the prefab's warning does not return.
  std::ofstream(dir / "scenes/yard.json") << R"({"name": "yard", "objects": [
      {"name": "Crane", "components": [{"type": "CraneController", "speedRotationCrane": 12, "panelRotation": 3}]}]})";
  auto refused = validate({(dir / "scenes/yard.json").string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, p + "/scenes/yard.json: /objects/0/components/0/panelRotation: \"panelRotation\" of CraneController is run-time "
                             "state, which the game sets as it runs; content cannot set it\n"
                             "liftyard validate: 1 of 1 content file unsound\n");
  std::filesystem::remove_all(dir);
}

TEST(ValidateTest, WarnsOfACarThatCouldNotMoveButCallsItSound) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  // All four entries name the same object W. The car called Sound uses them without a warning, so
  // repeated references are accepted here.
  const std::string wheels = R"("m_WheelColliders": [{"ref": "W"}, {"ref": "W"}, {"ref": "W"}, {"ref": "W"}],
                                "m_WheelMeshes": [{"ref": "W"}, {"ref": "W"}, {"ref": "W"}, {"ref": "W"}])";
  std::ofstream(dir / "scenes/cars.json") << R"({"name": "cars", "objects": [
    {"name": "W", "components": [{"type": "PhysicsWheel"}]},
    {"name": "Sound", "components": [{"type": "SteeringWheel"}, {"type": "NewCarController", )" << wheels << R"(}]},
    {"name": "Six", "components": [{"type": "SteeringWheel"}, {"type": "NewCarController", "colWheels": 6, )" << wheels << R"(}]},
    {"name": "Unsteered", "components": [{"type": "NewCarController", )" << wheels << R"(}]}]})";
  auto r = validate({dir.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string file = dir.generic_string() + "/scenes/cars.json: ";
  // Six has 4 entries where 6 are needed in both lists, giving two warnings, and Unsteered adds
  // one, which makes the 3 in the summary. These messages name the object and component instead of
  // a JSON pointer.
  EXPECT_EQ(r.err, "warning: " + file +
                       "Six: NewCarController: m_WheelColliders has 4 entries for colWheels 6 (it needs 6); every move of "
                       "the car stops at the first one missing\n"
                       "warning: " + file +
                       "Six: NewCarController: m_WheelMeshes has 4 entries for colWheels 6 (it needs 6); every move of the "
                       "car stops at the first one missing\n"
                       "warning: " + file +
                       "Unsteered: NewCarController: its object has no SteeringWheel, so the car cannot steer and every "
                       "move stops there\n");
  EXPECT_EQ(r.out, "liftyard validate: 1 content file checked, all sound (3 warnings)\n");
  std::filesystem::remove_all(dir);
}

TEST(ValidateTest, WarnsOfAForkliftYardThatCouldNotSpawnOrDeliver) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  // Bare sets none of the three fields and gets three warnings, NoMarker lacks only finishPrefabs
  // and gets one, and Sound gets none: 4 in total. The inactive Pallet is still accepted as cargo.
  std::ofstream(dir / "scenes/yard.json") << R"({"name": "yard", "objects": [
    {"name": "Point"}, {"name": "Pallet", "active": false}, {"name": "Target"},
    {"name": "Bare", "components": [{"type": "SpawnCargoRandom"}]},
    {"name": "NoMarker", "components": [{"type": "SpawnCargoRandom", "spawnPoints": [{"ref": "Point"}],
                                          "cargoPrefabs": [{"ref": "Pallet"}]}]},
    {"name": "Sound", "components": [{"type": "SpawnCargoRandom", "spawnPoints": [{"ref": "Point"}],
                                       "cargoPrefabs": [{"ref": "Pallet"}], "finishPrefabs": {"ref": "Target"}}]}]})";
  auto r = validate({dir.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string file = dir.generic_string() + "/scenes/yard.json: ";
  EXPECT_EQ(r.err, "warning: " + file + "Bare: SpawnCargoRandom: spawnPoints is empty: no cargo and no finish marker can be placed\n" +
                       "warning: " + file + "Bare: SpawnCargoRandom: cargoPrefabs is empty: no cargo can be spawned\n" +
                       "warning: " + file + "Bare: SpawnCargoRandom: finishPrefabs names no finish marker: deliveries cannot be made\n" +
                       "warning: " + file + "NoMarker: SpawnCargoRandom: finishPrefabs names no finish marker: deliveries cannot be made\n");
  EXPECT_EQ(r.out, "liftyard validate: 1 content file checked, all sound (4 warnings)\n");
  std::filesystem::remove_all(dir);
}

// Folders that once stopped validate early, aborted it or passed it wrongly. Each is walked to
// the end, and what is wrong is named.
struct FolderCase {
  const char* label;
  // Gets the empty temporary folder, which already exists. A plain function pointer is enough
  // because the lambdas in the table capture nothing.
  void (*make)(const std::filesystem::path& dir);
  int status;
  const char* message;  // part of stderr; "" for none
  bool needsNonRoot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.label; }

// An output stream does not create folders and would fail silently, so the parents are made first.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Folders nested past the longest path the system takes, made one step at a time.
void makeOverlongPath(const std::filesystem::path& dir) {
  // Each step works relative to an open descriptor, so no call is ever given the long path.
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  // 200 characters fit the usual limit of 255 for one name, while 25 levels with their separators
  // come to 25 * 201 = 5025 bytes, more than the 4096 Linux allows for a path.
  const std::string name(200, 'd');
  for (int i = 0; i < 25 && fd >= 0; ++i) {
    mkdirat(fd, name.c_str(), 0755);
    // The child is opened before its parent is closed. If either step fails, next is -1 and the
    // loop ends.
    int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  if (fd >= 0) close(fd);
}

// Removes what makeOverlongPath made, deepest first, without ever naming the whole path.
void removeOverlongPath(const std::filesystem::path& dir) {
  const std::string name(200, 'd');
  // Holds one descriptor per level, with the starting folder at index 0. If that folder is
  // missing, the list ends up empty and nothing is done, so the call suits cases that never built
  // the chain.
  std::vector<int> fds{open(dir.c_str(), O_RDONLY | O_DIRECTORY)};
  while (fds.back() >= 0) fds.push_back(openat(fds.back(), name.c_str(), O_RDONLY | O_DIRECTORY));
  // The last entry is the failed open that ended the descent.
  fds.pop_back();
  // With 25 nested folders there are 26 descriptors. Index 25 is only closed; index 24 then
  // removes that folder, and so on up, since unlinkat removes only empty directories. The starting
  // folder itself stays.
  for (size_t i = fds.size(); i-- > 0;) {
    if (i + 1 < fds.size()) unlinkat(fds[i], name.c_str(), AT_REMOVEDIR);
    close(fds[i]);
  }
}

const char* const kGoodScene = R"({"name": "good", "objects": [{"name": "A"}]})";

const FolderCase kFolderCases[] = {
    {"a symlink loop among the scenes",
     [](const std::filesystem::path& d) {
       writeFile(d / "scenes/good.json", kGoodScene);
       // The link's target is its own name, so resolving it never reaches a file.
       std::filesystem::create_symlink("loop.json", d / "scenes/loop.json");
     },
     2, "scenes/loop.json: cannot be read (Too many levels of symbolic links)", false},
    {"a folder that links back to its parent",
     [](const std::filesystem::path& d) {
       writeFile(d / "scenes/good.json", kGoodScene);
       // The target is relative to the link's own folder, so scenes/again is scenes itself. Status
       // 0 with an empty err requires the walk to end without treating this as a fault.
       std::filesystem::create_directory_symlink(".", d / "scenes/again");
     },
     0, "", false},
    {"a path longer than the system takes",
     [](const std::filesystem::path& d) {
       writeFile(d / "scenes/good.json", kGoodScene);
       makeOverlongPath(d / "scenes");
     },
     2, "cannot be read (File name too long)", false},
    {"a scene naming a sound clip that is not there",
     [](const std::filesystem::path& d) {
       writeFile(d / "scenes/horn.json",
                 R"({"name": "horn", "objects": [{"name": "H", "components": [{"type": "AudioSource", "clip": "sounds/no_such_horn_here.wav"}]}]})");
     },
     2, "scenes/horn.json: /objects/0/components/0/clip: sound clip \"sounds/no_such_horn_here.wav\": no such file", false},
    {"a build list naming a prefab",
     [](const std::filesystem::path& d) {
       writeFile(d / "levels.json", R"({"build": [{"name": "post", "file": "prefabs/demo_post.json"}]})");
     },
     2, "levels.json: /build/0/file: \"prefabs/demo_post.json\" is not a scene", false},
    {"a FIFO among the prefabs",
     [](const std::filesystem::path& d) {
       std::filesystem::create_directories(d / "prefabs");
       // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
       // hang the test instead of failing it.
       mkfifo((d / "prefabs/pipe.json").c_str(), 0644);
     },
     2, "prefabs/pipe.json: is not a regular file", false},
    {"a subfolder that cannot be read",
     [](const std::filesystem::path& d) {
       writeFile(d / "scenes/locked/inner.json", kGoodScene);
       // The permissions go last, because inner.json could not be written into a locked folder.
       std::filesystem::permissions(d / "scenes/locked", std::filesystem::perms::none);
     },
     2, "scenes/locked: cannot be read (Permission denied)", true},
};

class ValidateFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ValidateFolderTest, WalksEverythingAndNamesWhatIsWrong) {
  const FolderCase& c = GetParam();
  // Root reads the folder whatever its mode, so the expected error would not occur. Skipping
  // before mkdtemp leaves nothing to clean up.
  if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  c.make(dir);
  auto r = validate({dir.string()});
  EXPECT_EQ(r.status, c.status) << r.err;
  // An empty message demands an empty err. Searching for "" would succeed in any text and prove
  // nothing.
  if (*c.message) {
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  } else {
    EXPECT_EQ(r.err, "");
  }
  // Runs for every case and does nothing where no chain exists. It comes before remove_all, which
  // is then left with paths of ordinary length.
  removeOverlongPath(dir / "scenes");
  std::error_code ec;
  // Gives the owner access again so that remove_all can list the folder. The error code overload
  // keeps the cases without this folder from throwing.
  std::filesystem::permissions(dir / "scenes/locked", std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(dir);
}

// The labels contain spaces, which GoogleTest does not allow in test names, so they pass through
// caseName. Names within a suite must also be unique.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateFolderTest, ::testing::ValuesIn(kFolderCases), [](const auto& info) { return caseName(info.param.label); });

}  // namespace
}  // namespace ly
