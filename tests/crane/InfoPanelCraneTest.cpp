/*
 * Checks the crane's instrument panel on its own, without a crane: values are put into its fields,
 * one of its methods is called, and the texts, colours and positions are compared. The numbers
 * come from meters and angles, but the flag that allows the hook to be stowed is worked out from
 * the displayed texts, in the panel's frame step. What a method shows therefore matters beyond the
 * display.
 */
#include <gtest/gtest.h>

#include "PanelRig.h"

namespace ly {
namespace {

// Compared exactly, so the 2 in the third channel counts: a plain green of 0, 255, 0 would fail.
const Color kHome{0, 255, 2, 255};
const Color kAway{255, 255, 255, 255};

struct PanelTest : ::testing::Test {
  World world;
  // Built from the world above it, so the two members must keep this order.
  InfoPanelCrane* panel = &buildPanel(world);
};

TEST_F(PanelTest, SlewReadOutTextAndColour) {
  // The number is cut towards zero, so 0.9 and -0.9 both read "0" and 725.5 reads "725". The home
  // colour covers one degree to either side and comes back after a full turn, at -360, but 725.5
  // is 5.5 degrees past two turns and counts as away.
  struct Case {
    float rotZ;
    const char* text;
    Color color;
  } cases[] = {
      {0.9f, "0", kHome},   {-0.9f, "0", kHome},   {1.f, "1", kHome},  {-1.f, "-1", kHome},
      {2.f, "2", kAway},    {-360.f, "-360", kHome}, {180.f, "180", kAway}, {725.5f, "725", kAway},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotZ);
    panel->rotZ = c.rotZ;
    panel->IndicatorCraneRot();
    EXPECT_EQ(panel->textRotation->text, c.text);
    EXPECT_EQ(panel->panelCraneRot->color, c.color);
    // Two unit quaternions with a dot product of 1 describe the same rotation, which avoids
    // comparing Euler angles that can be written in several ways.
    EXPECT_NEAR(glm::dot(panel->panelCraneRot->transform().rotation(), eulerToQuat({0.f, 0.f, c.rotZ})), 1.f,
                1e-5f);
  }
}

TEST_F(PanelTest, MetersClampAndColourTheirIndicators) {
  // The meters have different tops, 1670 and 1720, which the last case tells apart: 1720 is cut
  // back for the first and left alone for the second. The colour follows the clamped value, so -1
  // shows as home.
  struct Case {
    const char* label;
    int meter1, meter2;
    int shown1, shown2;
    Color color1, color2;
  } cases[] = {
      {"both home", 0, 0, 0, 0, kHome, kHome},
      {"one frame of each motion", 1, 1, 1, 1, kAway, kAway},
      {"one below the range", -1, -1, 0, 0, kHome, kHome},
      {"one past the range", 1671, 1721, 1670, 1720, kAway, kAway},
      {"extension meter at the angle meter's top", 1720, 1720, 1670, 1720, kAway, kAway},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    panel->meterArrowPos1 = c.meter1;
    panel->meterArrowPos2 = c.meter2;
    panel->InMeter();
    EXPECT_EQ(panel->meterArrowPos1, c.shown1);
    EXPECT_EQ(panel->meterArrowPos2, c.shown2);
    EXPECT_EQ(panel->panelArrowPos1->color, c.color1);
    EXPECT_EQ(panel->panelArrowPos2->color, c.color2);
  }
}

// The image is placed at the raw value and the field is clamped afterwards: 210 puts the indicator
// at 210 but leaves 208.3227 in the field for the next call.
TEST_F(PanelTest, IndicatorsArePlacedBeforeTheirClamp) {
  struct Case {
    const char* label;
    bool extension;
    float value;
    float placed;
    float kept;
  } cases[] = {
      {"extension past its top", true, 210.f, 210.f, 208.3227f},
      {"extension below its bottom", true, 100.f, 100.f, 113.6892f},
      {"extension inside", true, 150.f, 150.f, 150.f},
      {"angle past its top", false, 90.f, 90.f, 87.3f},
      {"angle below its bottom", false, 20.f, 20.f, 23.9f},
  };
  // Two different numbers, neither close to a position used below, so a text filled from the wrong
  // meter or from the position is noticed.
  panel->meterArrowPos1 = 42;
  panel->meterArrowPos2 = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.extension) {
      panel->arrowPos1 = c.value;
      panel->IndicatorCranePos1();
      EXPECT_EQ(panel->panelArrowPos1->transform().position(), Vec3(c.placed, 39.8f, 0.f));
      EXPECT_FLOAT_EQ(panel->arrowPos1, c.kept);
      EXPECT_EQ(panel->textPosition1->text, "42");
    } else {
      panel->arrowPos2 = c.value;
      panel->IndicatorCranePos2();
      EXPECT_EQ(panel->panelArrowPos2->transform().position(), Vec3(270.78f, c.placed, 0.f));
      EXPECT_FLOAT_EQ(panel->arrowPos2, c.kept);
      EXPECT_EQ(panel->textPosition2->text, "7");
    }
  }
}

// The comparison is with the exact text "0". Both "00" and an empty text keep the hook out,
// although a conversion to a number could take them for zero.
TEST_F(PanelTest, HookMayBeStowedOnlyWhileAllThreeNumbersReadZero) {
  struct Case {
    const char* rotation;
    const char* extension;
    const char* angle;
    bool home;
  } cases[] = {
      {"0", "0", "0", true},  {"1", "0", "0", false}, {"0", "3", "0", false},
      {"0", "0", "-1", false}, {"0", "0", "00", false}, {"0", "0", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rotation) + "/" + c.extension + "/" + c.angle);
    panel->textRotation->text = c.rotation;
    panel->textPosition1->text = c.extension;
    panel->textPosition2->text = c.angle;
    world.tick(kFrame);  // the panel's frame step recomputes the flag
    EXPECT_EQ(panel->OnOffHoohIndicator_Bool, c.home);
  }
}

TEST_F(PanelTest, TogglesAlternateFromShowingAndPowerTextFromD) {
  // Four calls cover two full rounds, so a switch that changes once and then sticks is caught.
  const char* expectedText[] = {"D", "P", "D", "P"};
  for (const char* text : expectedText) {
    panel->StartCraneText();
    EXPECT_EQ(panel->textStartCrane->text, text);
  }
  const bool shown[] = {true, false, true};
  for (bool show : shown) {
    // Both toggles are called in each round, because the list below mixes the parts they switch.
    // The first call must show, although everything is showing already; the second hides.
    panel->PanelCrane();
    panel->IconPanelCrane();
    for (Component* c : std::initializer_list<Component*>{
             panel->panelCraneIm.get(), panel->panelCraneRot.get(), panel->panelArrowPos1.get(),
             panel->panelArrowPos2.get(), panel->textRotation.get(), panel->textPosition1.get(),
             panel->textPosition2.get(), panel->textStartCrane.get(), panel->panelCraneImage.get(),
             panel->panelCraneBot.get()})
      EXPECT_EQ(c->enabled(), show) << c->gameObject().name();
  }
}

}  // namespace
}  // namespace ly
