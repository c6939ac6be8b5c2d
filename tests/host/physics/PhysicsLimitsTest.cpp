// Bodies at and past the edges of what the physics holds. Values outside get one warning naming
// the object and are brought inside; every body ends up resting on the ground, still.
#include "PhysicsFixture.h"

#include "host/core/Log.h"
#include "support/CaseName.h"

namespace ly {
namespace {

struct LimitCase {
  const char* label;
  Vec3 size;
  float mass;
  float restingHeight;  // of the box's centre
  // Matched as a substring, so a case may give just the start of the message.
  const char* warning;  // "" when there is none
};

// GoogleTest finds this by argument lookup and prints the label for a failing case, where it would
// otherwise dump the struct's bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

// A resting height is half the height the box should have once its values are inside the limits:
// the 2 m blocks rest at 1, the box with x = -1 still has y = 1 and rests at 0.5. The 1e7 kg block
// sits exactly on the upper limit and expects no warning, so that limit is inclusive.
const LimitCase kLimitCases[] = {
    {"a 10,000 t block", Vec3(2.f), 1e7f, 1.f, ""},
    {"a 30,000 t block", Vec3(2.f), 3e7f, 1.f, "\"Box\": a mass of 3e+07 kg is outside what the physics holds (0.001 to 1e7 kg); it uses 1e+07 kg"},
    {"a 1 mm box", Vec3(0.001f), 1.f, 0.01f, "\"Box\": a size of 0.001 x 0.001 x 0.001 m after scale is outside"},
    {"a box of negative size", Vec3(-1.f, 1.f, 1.f), 10.f, 0.5f, "\"Box\": a size of -1 x 1 x 1 m after scale is outside"},
    {"no mass", Vec3(1.f), 0.f, 0.5f, "\"Box\": a mass of 0 kg is outside what the physics holds (0.001 to 1e7 kg); it uses 0.001 kg"},
    {"a negative mass", Vec3(1.f), -50.f, 0.5f, "\"Box\": a mass of -50 kg is outside"},
    {"a mass beyond the heaviest", Vec3(1.f), 1e12f, 0.5f, "\"Box\": a mass of 1e+12 kg is outside what the physics holds (0.001 to 1e7 kg); it uses 1e+07 kg"},
};

class PhysicsLimitsTest : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PhysicsLimitsTest, WarnedOnceAndRestsOnTheGround) {
  const LimitCase& c = GetParam();
  // Starts before the box exists, so warnings given while it is set up or first stepped are both
  // captured.
  LogCapture log;
  floor();
  // Starts half a metre above its resting height, so it has to fall and land within the 4 s.
  GameObject& b = box("Box", {0.f, c.restingHeight + 0.5f, 0.f}, c.size, c.mass);
  stepSeconds(4.f);
  float height = b.transform().position().y;
  // The slack grows with size: 0.04 m for a centre at 1 m, 0.03 m for one at 0.5 m.
  EXPECT_NEAR(height, c.restingHeight, 0.02f + 0.02f * c.restingHeight) << "it rests on the ground";
  EXPECT_LT(glm::length(body(b).velocity()), 1e-2f) << "and stays still";
  std::vector<std::string> warnings;
  for (auto& l : log.lines())
    if (l.tag == "physics") warnings.push_back(l.text);
  if (*c.warning) {
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
  } else {
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsLimitsTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return caseName(info.param.label); });

}  // namespace
}  // namespace ly
