/*
 * Checks the maths helpers against values worked out by hand, from rotations to scalar stepping,
 * ranges and angles. Rotations are compared by where they send the axes, since one rotation can
 * have several sets of Euler angles. Exact equality is used where a result has to land on a value,
 * and a tolerance where rounding is expected. Many cases cover inputs that would otherwise divide
 * by zero, such as empty ranges and zero vectors.
 */
#include <gtest/gtest.h>

#include "ExpectNear.h"
#include "host/core/Math.h"

namespace ly {
namespace {

// Worked by hand: Euler angles apply about Z first, then X, then Y (q = Ry * Rx * Rz); a positive
// angle about Y turns +Z toward +X, about X turns +Y toward +Z, about Z turns +X toward +Y.
TEST(MathTest, EulerRotatesAxesInTheOrderZThenXThenY) {
  struct Case {
    const char* label;
    Vec3 euler;
    Vec3 from;
    Vec3 to;
  };
  // The cases with two angles tell the orders apart. With {90, 0, 90}, +X rolls to +Y and pitches
  // to +Z; pitching first would leave +X alone and end at +Y.
  const Case cases[] = {
      {"pitch down: +Z to -Y", {90, 0, 0}, kForward, {0, -1, 0}},
      {"pitch: +Y to +Z", {90, 0, 0}, kUp, {0, 0, 1}},
      {"yaw: +Z to +X", {0, 90, 0}, kForward, {1, 0, 0}},
      {"yaw: +X to -Z", {0, 90, 0}, kRight, {0, 0, -1}},
      {"roll: +X to +Y", {0, 0, 90}, kRight, {0, 1, 0}},
      {"roll leaves +Z", {0, 0, 90}, kForward, {0, 0, 1}},
      {"Z before X: +X rolls to +Y, then pitches to +Z", {90, 0, 90}, kRight, {0, 0, 1}},
      {"X before Y: +Z pitches to -Y, yaw keeps it", {90, 90, 0}, kForward, {0, -1, 0}},
      {"X before Y: +Y pitches to +Z, then yaws to +X", {90, 90, 0}, kUp, {1, 0, 0}},
      {"Z before Y: +Y rolls to -X, then yaws to +Z", {0, 90, 90}, kUp, {0, 0, 1}},
      {"half turn yaw", {0, 180, 0}, kForward, {0, 0, -1}},
      {"negative yaw: +Z to -X", {0, -90, 0}, kForward, {-1, 0, 0}},
      {"45 degrees yaw", {0, 45, 0}, kForward, {0.70710678f, 0, 0.70710678f}},
  };
  for (const Case& c : cases) expectNear(eulerToQuat(c.euler) * c.from, c.to, c.label);
}

TEST(MathTest, EulerReadsBackInZeroTo360) {
  struct Case {
    const char* label;
    Vec3 euler;
    Vec3 readBack;
  };
  // Pitch reads back within 90 degrees of level, so 120 becomes 60 with yaw and roll half a turn
  // round. Straight up or down, yaw and roll turn about the same line, and the whole turn is given
  // to yaw.
  const Case cases[] = {
      {"-30 about X", {-30, 0, 0}, {330, 0, 0}},
      {"-30 about Y", {0, -30, 0}, {0, 330, 0}},
      {"-30 about Z", {0, 0, -30}, {0, 0, 330}},
      {"all three", {10, 20, 30}, {10, 20, 30}},
      {"all three negative", {-10, -20, -30}, {350, 340, 330}},
      {"past a full turn", {0, 370, 0}, {0, 10, 0}},
      {"a full turn reads as zero", {0, 360, 0}, {0, 0, 0}},
      {"identity", {0, 0, 0}, {0, 0, 0}},
      {"pitch past 90 flips yaw and roll", {120, 0, 0}, {60, 180, 180}},
      {"straight down", {90, 30, 0}, {90, 30, 0}},
      {"straight up", {-90, 30, 0}, {270, 30, 0}},
  };
  for (const Case& c : cases) {
    Vec3 e = quatToEuler(eulerToQuat(c.euler));
    expectNear(e, c.readBack, c.label, 2e-3f);
    // The tolerance above would let -0.001 pass for 0, so the range is checked on its own.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.f) << c.label;
      EXPECT_LT(e[i], 360.f) << c.label;
    }
    // Whatever the numbers, they name the same rotation.
    for (Vec3 axis : {kRight, kUp, kForward})
      expectNear(eulerToQuat(e) * axis, eulerToQuat(c.euler) * axis, std::string(c.label) + " (same rotation)", 1e-3f);
  }
}

TEST(MathTest, AngleAxisAndLookRotation) {
  expectNear(angleAxis(90, {0, 2, 0}) * kForward, kRight, "axis need not be unit length");
  // A zero axis can't be normalised; it has to give no rotation rather than NaN.
  expectNear(angleAxis(90, {0, 0, 0}) * kForward, kForward, "no axis, no turn");

  struct Case {
    const char* label;
    Vec3 direction;
    Vec3 upHint;
    Vec3 forward, up;
  };
  // The results are unit length whatever the input: {1, 1, 0} is already square to the view, so it
  // only shrinks to 1/√2 = 0.7071 on each axis.
  const Case cases[] = {
      {"ahead", {0, 0, 5}, kUp, {0, 0, 1}, {0, 1, 0}},
      {"to the right", {3, 0, 0}, kUp, {1, 0, 0}, {0, 1, 0}},
      {"tilted up hint", {0, 0, 1}, {1, 1, 0}, {0, 0, 1}, {0.70710678f, 0.70710678f, 0}},
      {"up, hint forward", {0, 1, 0}, kForward, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Quat q = lookRotation(c.direction, c.upHint);
    expectNear(q * kForward, c.forward, std::string(c.label) + " forward");
    expectNear(q * kUp, c.up, std::string(c.label) + " up");
  }
  // With the hint along the view, their cross product is zero and no up follows from it. Any up at
  // right angles to the view is accepted.
  Quat along = lookRotation({0, 1, 0}, kUp);
  expectNear(along * kForward, {0, 1, 0}, "up hint along the view: still looks that way");
  EXPECT_NEAR(glm::dot(along * kUp, Vec3(0, 1, 0)), 0.f, 1e-5f) << "with some up across it";
}

TEST(MathTest, StepTowardLandsAndNeverOvershoots) {
  struct Case {
    const char* label;
    float from, to, maxDelta, expected;
  };
  const Case cases[] = {
      {"a step up", 0, 10, 3, 3},
      {"a step down", 10, 0, 3, 7},
      {"lands when nearer", 9.5f, 10, 3, 10},
      {"exactly one step", 7, 10, 3, 10},
      {"already there", 4, 4, 1, 4},
      {"zero step", 1, 5, 0, 1},
      {"negative values", -5, -8, 2, -7},
  };
  // Exact comparison, because the last step must return the target itself and not something close
  // to it.
  for (const Case& c : cases) EXPECT_EQ(stepToward(c.from, c.to, c.maxDelta), c.expected) << c.label;

  // The target is 5 away, so one unit along is {3/5, 4/5, 0}.
  expectNear(stepToward(Vec3(0), Vec3(3, 4, 0), 1.f), {0.6f, 0.8f, 0}, "point: one metre along");
  EXPECT_EQ(stepToward(Vec3(0), Vec3(3, 4, 0), 5.f), Vec3(3, 4, 0)) << "point: lands exactly at the distance";
  // Distance and step are both zero, where dividing by the distance would give NaN.
  EXPECT_EQ(stepToward(Vec3(1, 1, 1), Vec3(1, 1, 1), 0.f), Vec3(1, 1, 1));

  // Many small steps from awkward places: the distance only shrinks, and it lands exactly.
  Vec3 target(0.3f, -7.1f, 123.456f);
  // The second start is about 1008 away and needs some 2700 steps; the third is 0.056 away, less
  // than one step, and lands at once.
  for (Vec3 start : {Vec3(0), Vec3(-1000, 5, 0.001f), Vec3(0.3f, -7.1f, 123.4f)}) {
    Vec3 p = start;
    float distance = glm::length(target - p);
    int steps = 0;
    // The cap ends the loop if a step never lands, and the equality check after it then fails.
    while (p != target && steps < 100000) {
      p = stepToward(p, target, 0.37f);
      float now = glm::length(target - p);
      ASSERT_LE(now, distance) << "step " << steps;
      // The product turns negative once the point has passed the target, as seen from the start.
      ASSERT_GE(glm::dot(target - p, target - start), 0.f) << "overshot at step " << steps;
      distance = now;
      ++steps;
    }
    EXPECT_EQ(p, target);
  }
  float x = 0.f;
  // 1 / 0.003 is about 333.3, so the last step is a short one and 1000 turns are ample.
  for (int i = 0; i < 1000 && x != 1.f; ++i) {
    x = stepToward(x, 1.f, 0.003f);
    ASSERT_LE(x, 1.f);
  }
  EXPECT_EQ(x, 1.f);
}

TEST(MathTest, LerpInverseLerpClampWrap) {
  struct Lerp {
    const char* label;
    float a, b, t, expected;
  };
  // t is held to 0..1, so -1 gives a and 3 gives b. A reversed range works the same way: 4 + (2 -
  // 4) * 0.25 = 3.5.
  for (const Lerp& c : {Lerp{"middle", 2, 4, 0.5f, 3}, Lerp{"t below 0", 2, 4, -1, 2}, Lerp{"t above 1", 2, 4, 3, 4},
                        Lerp{"reversed", 4, 2, 0.25f, 3.5f}})
    EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.expected) << c.label;
  EXPECT_EQ(lerp(Vec3(0), Vec3(2, 4, 6), 2.f), Vec3(2, 4, 6));

  struct Inverse {
    const char* label;
    float a, b, v, expected;
  };
  // The reverse of lerp: (3.5 - 4) / (2 - 4) = 0.25. An empty range gives 0 instead of dividing 0
  // by 0.
  for (const Inverse& c : {Inverse{"middle", 2, 4, 3, 0.5f}, Inverse{"below", 2, 4, 0, 0}, Inverse{"above", 2, 4, 9, 1},
                           Inverse{"reversed", 4, 2, 3.5f, 0.25f}, Inverse{"empty range", 2, 2, 2, 0}})
    EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.v), c.expected) << c.label;

  EXPECT_EQ(clamp(5, 0, 3), 3);
  EXPECT_EQ(clamp(-1, 0, 3), 0);
  EXPECT_EQ(clamp(2, 0, 3), 2);
  EXPECT_EQ(clamp01(1.5f), 1);

  struct Wrap {
    const char* label;
    float v, length, expected;
  };
  // Whole lengths are added or taken away until the value fits: 725 - 720 = 5 and -725 + 1080 =
  // 355. A length of 0 gives 0.
  for (const Wrap& c : {Wrap{"inside", 30, 360, 30}, Wrap{"negative", -30, 360, 330}, Wrap{"at the length", 360, 360, 0},
                        Wrap{"two turns and a bit", 725, 360, 5}, Wrap{"far negative", -725, 360, 355},
                        Wrap{"a hair below zero", -1e-6f, 360, 0}, Wrap{"no length", 5, 0, 0}})
    EXPECT_NEAR(wrap(c.v, c.length), c.expected, 1e-3f) << c.label;
  // The result must stay below the length. Floats near 360 are about 3e-5 apart, so -1e-6 + 360
  // rounds to 360 itself, which has to come out as 0.
  for (float v : {-1e-6f, -1e-9f, -720.f, 359.99997f, 1e9f}) {
    EXPECT_GE(wrap(v, 360.f), 0.f) << v;
    EXPECT_LT(wrap(v, 360.f), 360.f) << v;
  }

  // The shorter way round: 350 - 10 = 340 becomes -20. A half turn reads as +180 from either side,
  // so -180 is not returned.
  EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(deltaAngle(0, -180), 180);
  // 350 + 20 * 0.5 = 360: the way runs through zero, and the result isn't wrapped back to 0.
  EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
}

TEST(MathTest, AnglesBetweenDirectionsAndNearEquality) {
  struct Angle {
    const char* label;
    Vec2 a, b;
    float expected;
  };
  // The angle has no sign, so both sides give 90. A zero vector gives 0, but one of length 1.4e-5
  // still has a direction and must not be treated as zero.
  for (const Angle& c : {Angle{"same way", {0, 1}, {0, 5}, 0}, Angle{"right angle, either side", {0, 1}, {-3, 0}, 90},
                         Angle{"opposite", {0, 1}, {0, -2}, 180}, Angle{"a zero vector", {0, 1}, {0, 0}, 0},
                         Angle{"tiny but not zero", {0, 1}, {1e-5f, 1e-5f}, 45}})
    EXPECT_NEAR(angleBetween(c.a, c.b), c.expected, 1e-3f) << c.label;
  EXPECT_NEAR(angleBetween(Vec3(0, 0, 1), Vec3(1, 0, 1)), 45.f, 1e-3f);
  EXPECT_NEAR(angleBetween(Vec3(0, 0, 1), Vec3(0.f)), 0.f, 1e-6f);

  EXPECT_TRUE(approximately(0.f, 1e-7f));
  EXPECT_FALSE(approximately(0.f, 1e-4f));
  // The allowed difference grows with the values: about 1e-4 passes near 1000 but fails near 0.
  EXPECT_TRUE(approximately(1000.f, 1000.0001f));
  EXPECT_FALSE(approximately(1000.f, 1000.01f));
}

}  // namespace
}  // namespace ly
