/*
 * Checks the text that the describe command prints for a component type. The describe helper runs
 * the command in this process and hands back its status and both output streams, which the tests
 * search row by row or compare whole. The middle test goes past the command and walks the registry
 * itself, so it covers types that the other tests do not name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Command.h"
#include "app/Components.h"
#include "host/core/Registry.h"

namespace ly {
namespace {

struct Described {
  int status;
  std::string out;
  std::string err;
};

Described describe(const std::string& type) {
  std::ostringstream out, err;
  int status = runCommand({"describe", type}, out, err);
  return {status, out.str(), err.str()};
}

// One line per field: name, kind, unit, range, run-time mark, description; handlers after.
TEST(DescribeTest, PrintsFieldsWithUnitsRangesAndRunTimeMarksThenHandlers) {
  Described d = describe("CraneController");
  ASSERT_EQ(d.status, 0) << d.err;
  // With position 0, rfind can match at the very start only, so this is a starts-with check.
  EXPECT_EQ(d.out.rfind("CraneController: The truck crane's superstructure", 0), 0u) << d.out;
  auto row = [&](const std::string& name) {
    // The newline and two spaces before the name and the space after it pin a whole name at the
    // start of a row, so a longer name with the same beginning does not match.
    size_t at = d.out.find("\n  " + name + " ");
    EXPECT_NE(at, std::string::npos) << name;
    return at == std::string::npos ? std::string() : d.out.substr(at + 1, d.out.find('\n', at + 1) - at - 1);
  };
  std::string speed = row("speedRotationCrane");
  EXPECT_NE(speed.find("a number"), std::string::npos) << speed;
  EXPECT_NE(speed.find("deg/s  0 to 90"), std::string::npos) << speed;
  EXPECT_NE(speed.find("slewing speed of the turret"), std::string::npos) << speed;
  EXPECT_EQ(speed.find("run-time"), std::string::npos) << speed;
  std::string slewed = row("panelRotation");
  EXPECT_NE(slewed.find("run-time"), std::string::npos) << slewed;
  std::string handler = row("kolukaldir()");
  EXPECT_NE(handler.find("hold button press: start raising the boom"), std::string::npos) << handler;
  EXPECT_LT(d.out.find("fields (100):"), d.out.find("handlers ("));
}

// A component type, field or handler without its one-line description reads as an empty row in
// `liftyard describe`: the list names every one, so a new component cannot skip its descriptions.
TEST(DescribeTest, EveryRegisteredTypeFieldAndHandlerIsDescribed) {
  // The registry is shared by the whole process and this test may run alone, so it is filled here
  // first.
  registerAllComponents();
  // Gaps are gathered into one string, so a single failure lists them together.
  std::string undescribed;
  for (const std::string& name : Registry::instance().names()) {
    const TypeInfo& type = *Registry::instance().find(name);
    if (type.description.empty()) undescribed += "\n  " + name + " (the type)";
    for (const FieldInfo& f : type.fields)
      if (f.description.empty()) undescribed += "\n  " + name + "." + f.name;
    for (const HandlerInfo& h : type.handlers)
      if (h.description.empty()) undescribed += "\n  " + name + "." + h.name + "()";
  }
  EXPECT_EQ(undescribed, "") << "described nowhere (add .about(description, unit) after each declaration):" << undescribed;
}

TEST(DescribeTest, UnknownTypeIsOneMessageWithASuggestion) {
  // Wrong in case and one "l" short, yet near enough for the suggestion.
  Described d = describe("cranecontroler");
  EXPECT_EQ(d.status, 2);
  EXPECT_EQ(d.out, "");
  EXPECT_EQ(d.err, "liftyard describe: unknown component type \"cranecontroler\" (did you mean \"CraneController\"?) "
                   "(liftyard sim SCENE --list shows the types a scene uses)\n");
}

}  // namespace
}  // namespace ly
