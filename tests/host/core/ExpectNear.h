/*
 * Compares two vectors axis by axis, each within the tolerance, so a failure shows which axis is
 * off.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/core/Math.h"

namespace ly {

inline void expectNear(Vec3 actual, Vec3 expected, const std::string& label, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

}  // namespace ly
