#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Command.h"

namespace ly {
namespace {

struct Validated {
  int status;
  std::string out;
  std::string err;
};

Validated validate(const std::vector<std::string>& extra) {
  std::vector<std::string> args{"validate"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  int status = runCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(ValidateTest, TheGamesOwnContentIsSound) {
  auto r = validate({});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("all sound"), std::string::npos);
}

TEST(ValidateTest, ReportsEveryUnsoundFileOfAFolder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  std::ofstream(dir / "scenes/good.json") << R"({"name": "good", "objects": [{"name": "A", "components": [{"type": "DemoSpinner"}]}]})";
  std::ofstream(dir / "scenes/bad.json") << R"({"name": "bad", "objects": [{"name": "A", "components": [{"type": "DemoSpinner", "axis": 1}]}]})";
  std::ofstream(dir / "prefabs/bad.json") << R"({"name": "P", "components": [{"type": "DemoSpinner", "toggleKey": "Spcae"}]})";
  std::ofstream(dir / "notes.json") << "not content";
  auto r = validate({dir.string()});
  EXPECT_EQ(r.status, 2);
  std::string p = dir.generic_string();
  EXPECT_EQ(r.err, p + "/prefabs/bad.json: /components/0/toggleKey: expected a key name, got unknown key \"Spcae\"\n" + p +
                       "/scenes/bad.json: /objects/0/components/0/axis: expected an array of 3 numbers, got a number\n"
                       "liftyard validate: 2 of 3 content files unsound\n");
  auto single = validate({(dir / "scenes/good.json").string()});
  EXPECT_EQ(single.status, 0) << single.err;
  auto missing = validate({(dir / "nothing").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, p + "/nothing: no such file or folder\n");
  std::filesystem::remove_all(dir);
}

TEST(ValidateTest, ChecksTheBuildSettings) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-validate-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::ofstream(dir / "settings.json") << R"({"links": {"storePage": "file:///etc/passwd"}})";
  std::string p = dir.generic_string();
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
  std::ofstream(dir / "prefabs/fast.json") << R"({"name": "Crane", "components": [{"type": "CraneController", "speedRotationCrane": 400}]})";
  std::ofstream(dir / "scenes/yard.json") << R"({"name": "yard", "objects": [
      {"name": "Crane", "components": [{"type": "CraneController", "speedRotationCrane": 12}]},
      {"name": "Panel", "components": [{"type": "InfoPanelCrane", "meterArrowPos1": 2000}]}]})";
  auto r = validate({dir.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string p = dir.generic_string();
  EXPECT_EQ(r.err, "warning: " + p + "/prefabs/fast.json: /components/0/speedRotationCrane: 400 is outside the range 0 to 90 deg/s of "
                   "speedRotationCrane (slewing speed of the turret); loaded as written\n"
                   "warning: " + p + "/scenes/yard.json: /objects/1/components/0/meterArrowPos1: 2000 is outside the range 0 to 1670 of "
                   "meterArrowPos1 (extension meter reading); loaded as written\n");
  EXPECT_EQ(r.out, "liftyard validate: 2 content files checked, all sound (2 warnings)\n");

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

}  // namespace
}  // namespace ly
