/*
 * Moves the crane's four racks and four supports by named button calls and by held keys, then
 * compares positions, engine pitch and direction flags with a table after a single frame. A second
 * test runs far past the end of travel to check the stops. Both open the key gate and run one
 * frame before any input.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "CraneRig.h"

namespace ly {
namespace {

// Each pull closes a fixed share of the gap left to 1.89, so pulls compound and have to be
// repeated one by one. At 60 frames a second the share is about 0.0133: from 1, one pull gives
// about 1.0119 and two give 1.0236. Zero pulls return the pitch unchanged.
float pulled(float pitch, int times) {
  for (int i = 0; i < times; ++i) pitch = lerp(pitch, 1.89f, kFrame * 0.8f);
  return pitch;
}

// A rack button pulls the pitch once per corner, so open and close together cancel the travel yet
// still count 8 pulls. Support buttons pull none, while a support key pulls once like a rack key.
// Only the FL flags are read, so moves of other corners leave both true.
TEST(OutriggerTest, GroupButtonsMoveAllFourAndKeysOneEachWithTheirPitchPulls) {
  const float s = 0.6f * kFrame;  // one frame's travel of a rack or a support
  struct Case {
    const char* label;
    std::vector<const char*> buttons;
    std::vector<KeyCode> keys;
    std::array<float, 4> rackChange;     // FL, FR, BL, BR; racks start half-way, at 0
    std::array<float, 4> supportChange;  // supports start half-way, at 0.5
    int pitchPulls;
    bool rackFlFlag, supportFlFlag;  // direction flags after the frame
  } cases[] = {
      {"open button", {"ayaklariactir"}, {}, {s, s, s, s}, {0, 0, 0, 0}, 4, true, true},
      {"close button", {"ayaklarikapattir"}, {}, {-s, -s, -s, -s}, {0, 0, 0, 0}, 4, false, true},
      {"open and close together", {"ayaklariactir", "ayaklarikapattir"}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, 8, false, true},
      {"widen button", {"ayakgenisac"}, {}, {0, 0, 0, 0}, {s, s, s, s}, 0, true, true},
      {"narrow button", {"ayakdaraltkapat"}, {}, {0, 0, 0, 0}, {-s, -s, -s, -s}, 0, true, true},
      {"FL rack key up", {}, {KeyCode::Z, KeyCode::Alpha1}, {s, 0, 0, 0}, {0, 0, 0, 0}, 1, true, true},
      {"FL rack key down", {}, {KeyCode::Z, KeyCode::Alpha2}, {-s, 0, 0, 0}, {0, 0, 0, 0}, 1, false, true},
      {"FR rack key down", {}, {KeyCode::X, KeyCode::Alpha4}, {0, -s, 0, 0}, {0, 0, 0, 0}, 1, true, true},
      {"BL rack key up", {}, {KeyCode::C, KeyCode::Alpha5}, {0, 0, s, 0}, {0, 0, 0, 0}, 1, true, true},
      {"FL support key in", {}, {KeyCode::B, KeyCode::J}, {0, 0, 0, 0}, {-s, 0, 0, 0}, 1, true, false},
      {"FR support key out", {}, {KeyCode::N, KeyCode::I}, {0, 0, 0, 0}, {0, s, 0, 0}, 1, true, true},
      {"BR support key in", {}, {KeyCode::Comma, KeyCode::Semicolon}, {0, 0, 0, 0}, {0, 0, 0, -s}, 1, true, true},
      {"two corners' keys", {}, {KeyCode::Z, KeyCode::Alpha2, KeyCode::M, KeyCode::O}, {-s, 0, 0, 0}, {0, 0, s, 0},
       2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CraneRig rig;
    rig.openKeyGate(true, false);  // power on, hook stowed: the outrigger keys still work
    rig.frame();
    // Set after the first frame, so the pulls counted below start from exactly 1.
    rig.engine->pitch = 1.f;
    for (const char* b : c.buttons) rig.call(b);
    for (KeyCode k : c.keys) rig.press(k);
    rig.frame();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(rig.racks[i]->localPosition().y, c.rackChange[i], 1e-6f) << "rack " << i;
      EXPECT_NEAR(rig.supports[i]->localPosition().x, 0.5f + c.supportChange[i], 1e-6f) << "support " << i;
    }
    EXPECT_NEAR(rig.engine->pitch, pulled(1.f, c.pitchPulls), 1e-6f);
    EXPECT_EQ(FieldAccess::get(*rig.crane, "rackFL_Bool").get<bool>(), c.rackFlFlag);
    EXPECT_EQ(FieldAccess::get(*rig.crane, "supportFL_Bool").get<bool>(), c.supportFlFlag);
  }
}

TEST(OutriggerTest, PartsStopExactlyOnTheirPositions) {
  CraneRig rig;
  rig.openKeyGate();
  rig.frame();
  // One call is enough to keep the parts moving over all the frames that follow.
  rig.call("ayaklarikapattir");
  rig.call("ayakgenisac");
  rig.frames(200);  // 2 units of travel, more than either needs
  for (int i = 0; i < 4; ++i) {
    // Compared exactly, not within a tolerance: at 0.01 a frame the racks need about 100 frames
    // and the supports about 50, and the rest of the run must not carry them past the end.
    EXPECT_EQ(rig.racks[i]->localPosition(), Vec3(0.f, -1.f, 0.f)) << i;
    EXPECT_EQ(rig.supports[i]->localPosition(), Vec3(1.f, 0.f, 0.f)) << i;
  }
}

}  // namespace
}  // namespace ly
