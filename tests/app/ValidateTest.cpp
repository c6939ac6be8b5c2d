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

}  // namespace
}  // namespace ly
