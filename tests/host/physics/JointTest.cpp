#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "host/physics/ConstantForce.h"
#include "host/physics/FixedJoint.h"

namespace ly {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A hook hanging on a rope joint: linear X and Z locked, Y limited to `length`, angular Y locked.
  AxisJoint& rope(GameObject& hook, RigidBody& tip, float length, Vec3 anchor = Vec3(0.f)) {
    auto& j = hook.addComponent<AxisJoint>();
    j.anchor = anchor;
    j.xMotion = AxisMotion::Locked;
    j.yMotion = AxisMotion::Limited;
    j.zMotion = AxisMotion::Locked;
    j.angularYMotion = AxisMotion::Locked;
    j.linearLimit = {length, 0.f, 0.f};
    j.setConnectedBody(tip.refAs<RigidBody>());
    return j;
  }
  GameObject& hookBody(Vec3 position, float mass) {
    GameObject& hook = world.createObject("Hook");
    hook.transform().setPosition(position);
    hook.addComponent<SphereCollider>().radius = 0.15f;
    hook.addComponent<RigidBody>().mass = mass;
    return hook;
  }
};

TEST_F(JointTest, RopePendulumKeepsItsPeriodAndNeverGainsAmplitude) {
  const float length = 5.f;
  const Vec3 tipPosition{0.f, 20.f, 0.f};
  RigidBody& tip = anchorBody("BoomTip", tipPosition);
  const float start = glm::radians(10.f);
  GameObject& hook = hookBody(tipPosition + Vec3(std::sin(start), -std::cos(start), 0.f) * length, 1.f);
  // The rope runs from the boom tip's origin to the hook's centre, taut from the start.
  AxisJoint& j = rope(hook, tip, length);
  j.autoConfigureConnectedAnchor = false;
  j.connectedAnchor = Vec3(0.f);

  std::vector<double> crossings;
  std::vector<float> amplitudes{std::sin(start) * length};
  float previousX = hook.transform().position().x, swingPeak = 0.f;
  for (int i = 0; i < 4000 && crossings.size() < 21; ++i) {
    step();
    const float x = hook.transform().position().x;
    swingPeak = std::max(swingPeak, std::abs(x));
    if ((previousX > 0.f) != (x > 0.f)) {
      crossings.push_back((i + previousX / (previousX - x)) * kStep);
      if (crossings.size() > 1) amplitudes.push_back(swingPeak);
      swingPeak = 0.f;
    }
    previousX = x;
  }
  ASSERT_EQ(crossings.size(), 21u);
  const double period = (crossings.back() - crossings.front()) / 10.0;
  const double expected = 2.0 * glm::pi<double>() * std::sqrt(length / 9.81);
  EXPECT_NEAR(period, expected, 0.02 * expected);
  for (size_t i = 1; i < amplitudes.size(); ++i) EXPECT_LE(amplitudes[i], amplitudes[i - 1] + 1e-4f) << "swing " << i;
  EXPECT_NEAR(glm::length(hook.transform().position() - tipPosition), length, 0.01f);
}

// A hook held upright on its rope, bare or with a load fixed under it: it hangs level, swings on
// the rope's length and the swing damping takes the whole hanging mass, so a load ten times the
// hook's weight dies down at the same rate as the bare hook. Each case hangs from its own tip.
TEST_F(JointTest, UprightHookAndItsLoadSwingLevelOnTheRopesLengthAndDieDown) {
  struct Case {
    const char* label;
    float loadMass;  // kg, 0 for none
  };
  const Case cases[] = {{"bare hook", 0.f}, {"hook with a load ten times its mass", 400.f}};
  const float length = 4.f, damping = 0.8f, start = 1.2f;
  struct Hanging {
    Vec3 tip;
    GameObject* hung;
    std::vector<double> crossings;
    std::vector<float> peaks;
    float previousX, peak = 0.f, tilt = 0.f;
    float afterTenSeconds = 0.f;  // m, the widest swing once 10 s have passed
  };
  std::vector<Hanging> hangings;
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Vec3 tipPosition{50.f * static_cast<float>(n), 20.f, 0.f};
    RigidBody& tip = anchorBody("BoomTip", tipPosition);
    // The rope's end is 0.6 m above the hook's centre; it starts 1.2 m out to the side, taut.
    const Vec3 ropeEnd = tipPosition + Vec3(start, -std::sqrt(length * length - start * start), 0.f);
    GameObject& hook = hookBody(ropeEnd - Vec3(0.f, 0.6f, 0.f), 40.f);
    AxisJoint& j = rope(hook, tip, length, {0.f, 0.6f, 0.f});
    j.autoConfigureConnectedAnchor = false;
    j.connectedAnchor = Vec3(0.f);
    j.hangUpright = true;
    j.swingDamping = damping;
    GameObject* hung = &hook;
    if (cases[n].loadMass > 0.f) {
      hung = &box("Load", hook.transform().position() - Vec3(0.f, 1.5f, 0.f), {1.2f, 1.f, 1.2f}, cases[n].loadMass);
      hung->addComponent<FixedJoint>().setConnectedBody(body(hook).refAs<RigidBody>());
    }
    hangings.push_back({tipPosition, hung, {}, {}, start});
  }

  for (int i = 0; i < 1500; ++i) {
    step();
    for (Hanging& h : hangings) {
      const float x = h.hung->transform().position().x - h.tip.x;
      h.tilt = std::max(h.tilt, angleBetween(h.hung->transform().up(), kUp));
      h.peak = std::max(h.peak, std::abs(x));
      if ((i + 1) * kStep > 10.f) h.afterTenSeconds = std::max(h.afterTenSeconds, std::abs(x));
      if ((h.previousX > 0.f) != (x > 0.f)) {
        h.crossings.push_back((i + h.previousX / (h.previousX - x)) * kStep);
        h.peaks.push_back(h.peak);
        h.peak = 0.f;
      }
      h.previousX = x;
    }
  }
  const double omega = std::sqrt(9.81 / length);
  // Damping lengthens the period by 1/sqrt(1 - (b / 2w)^2), about 3 % here.
  const float expected = static_cast<float>(2.0 * glm::pi<double>() / std::sqrt(omega * omega - damping * damping / 4.0));
  for (size_t n = 0; n < hangings.size(); ++n) {
    SCOPED_TRACE(cases[n].label);
    const Hanging& h = hangings[n];
    EXPECT_LT(h.tilt, 0.5f) << "degrees off level";
    ASSERT_GE(h.crossings.size(), 4u);
    EXPECT_NEAR(h.crossings[3] - h.crossings[1], expected, 0.03 * expected);
    // The amplitude falls by e^(-b t / 2) a swing at a time: 1.2 m, then about 0.54 m half a
    // period on, and under 0.05 m once 10 s have passed.
    EXPECT_NEAR(h.peaks[1], start * std::exp(-damping * expected / 4.0), 0.05f);
    EXPECT_LT(h.afterTenSeconds, 0.05f);
  }
}

TEST_F(JointTest, HoistingLiftsTheHookSmoothlyAndItSettles) {
  const Vec3 tipPosition{0.f, 20.f, 0.f};
  RigidBody& tip = anchorBody("BoomTip", tipPosition);
  // Released as the crane does: the hook sits at the tip, the rope starts at zero and the whole
  // payout is applied at once.
  GameObject& hook = hookBody(tipPosition - Vec3(0.f, 0.62f, 0.f), 50.f);
  body(hook).drag = 2.f;
  AxisJoint& j = rope(hook, tip, 0.f, {0.f, 0.62f, 0.f});
  hook.addComponent<ConstantForce>().force = {0.f, 0.01f, 0.f};
  step(5);
  EXPECT_NEAR(hook.transform().position().y, tipPosition.y - 0.62f, 0.01f);
  j.setLinearLimit({5.f, 0.f, 0.f});
  stepSeconds(5.f);
  EXPECT_NEAR(hook.transform().position().y, tipPosition.y - 5.62f, 0.02f);

  float previousY = hook.transform().position().y;
  for (int i = 1; i <= 150; ++i) {
    j.setLinearLimit({5.f - 3.f * i / 150.f, 0.f, 0.f});
    step();
    const float y = hook.transform().position().y;
    EXPECT_LT(std::abs(y - previousY), 0.1f) << "step " << i;
    previousY = y;
  }
  const float target = tipPosition.y - 2.62f;
  int lastAway = 0;
  for (int i = 1; i <= 500; ++i) {
    step();
    if (std::abs(hook.transform().position().y - target) > 0.01f) lastAway = i;
  }
  EXPECT_LE(lastAway * kStep, 5.f);
  EXPECT_NEAR(hook.transform().position().y, target, 0.01f);
}

TEST_F(JointTest, ConnectedBodyClearedHoldsNothingAndCanBeSetAgain) {
  RigidBody& tip = anchorBody("BoomTip", {0.f, 20.f, 0.f});
  GameObject& hook = hookBody({0.f, 18.f, 0.f}, 1.f);
  AxisJoint& j = rope(hook, tip, 2.f);
  stepSeconds(3.f);
  // The zero is where the hook was when the joint was made; the rope lets it down 2 m from there.
  EXPECT_NEAR(hook.transform().position().y, 16.f, 0.02f);
  j.setLinearLimit({});
  j.clearConnectedBody();
  stepSeconds(0.5f);
  const float fallen = hook.transform().position().y;
  EXPECT_LT(fallen, 17.f);
  // Connecting again holds it where it is now.
  j.setConnectedBody(tip.refAs<RigidBody>());
  body(hook).setVelocity(Vec3(0.f));
  stepSeconds(1.f);
  EXPECT_NEAR(hook.transform().position().y, fallen, 0.02f);
}

TEST_F(JointTest, HeavyLoadUnderAFixedJointDoesNotSag) {
  const Vec3 tipPosition{0.f, 20.f, 0.f};
  RigidBody& tip = anchorBody("BoomTip", tipPosition);
  GameObject& hook = hookBody(tipPosition - Vec3(0.f, 3.f, 0.f), 50.f);
  rope(hook, tip, 0.f, {0.f, 3.f, 0.f});
  GameObject& load = box("Load", tipPosition - Vec3(0.f, 4.2f, 0.f), {2.f, 2.f, 2.f}, 1000.f);
  auto& tie = load.addComponent<FixedJoint>();
  tie.setConnectedBody(body(hook).refAs<RigidBody>());
  step();
  const Vec3 held = hook.transform().inverseTransformPoint(load.transform().position());
  const Vec3 start = load.transform().position();
  float drift = 0.f, sag = 0.f;
  for (int i = 0; i < 500; ++i) {
    step();
    drift = std::max(drift, glm::length(hook.transform().inverseTransformPoint(load.transform().position()) - held));
    sag = std::max(sag, glm::length(load.transform().position() - start));
  }
  EXPECT_LT(drift, 0.01f);  // against the hook
  EXPECT_LT(sag, 0.01f);    // in the world, rope pin included
  // Destroying the joint from a physics hook lets the load fall in the very next step.
  struct Untie : Component {
    FixedJoint* tie = nullptr;
    void onPhysicsStep() override {
      if (tie) world().destroy(*tie);
      tie = nullptr;
    }
  };
  load.addComponent<Untie>().tie = &tie;
  const float before = load.transform().position().y;
  world.tick(kStep);
  EXPECT_LT(load.transform().position().y, before - 0.5f * 9.81f * kStep * kStep);
  stepSeconds(0.5f);
  EXPECT_LT(load.transform().position().y, tipPosition.y - 4.2f - 0.5f);
}

// The rope's pull is what a crane's boom tip feels: the weight of all that hangs on it while the load
// is up, and nothing once the load rests on the ground with the rope slack.
TEST_F(JointTest, RopeReactionCarriesTheHangingWeightAndNothingWhenSlack) {
  floor();
  const Vec3 tipPosition{0.f, 8.f, 0.f};
  RigidBody& tip = anchorBody("BoomTip", tipPosition);
  GameObject& hook = hookBody(tipPosition - Vec3(0.f, 3.f, 0.f), 50.f);
  AxisJoint& j = rope(hook, tip, 0.f, {0.f, 3.f, 0.f});
  GameObject& load = box("Load", tipPosition - Vec3(0.f, 4.2f, 0.f), {2.f, 2.f, 2.f}, 2000.f);
  load.addComponent<FixedJoint>().setConnectedBody(body(hook).refAs<RigidBody>());
  EXPECT_EQ(j.reactionForce(), Vec3(0.f));  // nothing solved yet
  stepSeconds(2.f);
  const float weight = 2050.f * 9.81f;
  EXPECT_NEAR(j.reactionForce().y, weight, weight * 0.01f);
  EXPECT_NEAR(glm::length(Vec3(j.reactionForce().x, 0.f, j.reactionForce().z)), 0.f, weight * 0.01f);
  // Paid out past the ground, the load sits there and the rope goes slack.
  j.setLinearLimit({8.f, 0.f, 0.f});
  stepSeconds(4.f);
  EXPECT_LT(glm::length(j.reactionForce()), 1.f);
}

}  // namespace
}  // namespace ly
