/*
 * Turns values written from outside into needle angles, marker places, numbers and colours. A
 * caller changes rotZ, a marker position or a meter and then calls the matching refresh; until
 * then the picture and the text keep the old value. The stowing flag is worked out each frame from
 * the texts, so it too follows the refreshes and not the raw values. The panel, the icons and the
 * power text are toggles, each with its own flag for what its next call will do.
 */
#include "crane/InfoPanelCrane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/core/Registry.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace ly {

namespace {
constexpr float kArrowPos1Min = 113.6892f, kArrowPos1Max = 208.3227f;
constexpr float kArrowPos1Y = 39.8f;
constexpr float kArrowPos2Min = 23.9f, kArrowPos2Max = 87.3f;
constexpr float kArrowPos2X = 270.78f;
// The same limits are written out as field ranges in describe, so the two places have to change
// together.
constexpr int kMeter1Max = 1670, kMeter2Max = 1720;
// The slew image reads "home" within about a degree of a whole turn.
constexpr float kHomeTolerance = 0.01f;

// The whole degrees of the slew, cut toward zero: "0" from -0.9 to 0.9. Printed from the float
// so that no value, however far the turret has turned, overflows an integer.
std::string wholeDegrees(float degrees) {
  // The largest float prints as 39 digits, so 64 characters hold any finite value with its sign.
  char text[64];
  // Cutting -0.4 gives negative zero, which would print as "-0"; adding zero makes it plain "0",
  // the text the home check compares with.
  std::snprintf(text, sizeof text, "%.0f", std::trunc(degrees) + 0.f);
  return text;
}
}  // namespace

void InfoPanelCrane::IndicatorCraneRot() {
  Transform& node = panelCraneRot->transform();
  node.setRotation(eulerToQuat({0.f, 0.f, rotZ}));
  // This is the quaternion's z, the sine of half the angle, and not degrees. At rotZ 1 it is about
  // 0.0087 and the needle has the home colour; at 2 it is about 0.0175 and has not. After a whole
  // turn it is near zero again, while the number reads 360, so colour and number can differ.
  float q = node.rotation().z;
  panelCraneRot->color = (q >= kHomeTolerance || q <= -kHomeTolerance) ? kAway : kHome;
  textRotation->text = wholeDegrees(rotZ);
}

// The image is placed before the clamp, so it can stand one frame's step past a bound.
void InfoPanelCrane::IndicatorCranePos1() {
  panelArrowPos1->transform().setPosition({arrowPos1, kArrowPos1Y, 0.f});
  // The stored value is cut back, so the next move starts from the bound: 210 is drawn at 210 but
  // kept as 208.3227.
  arrowPos1 = clamp(arrowPos1, kArrowPos1Min, kArrowPos1Max);
  // Printed as it stands, since only InMeter bounds the meter. A value of -5 refreshed before
  // InMeter shows "-5" and does not count as home.
  textPosition1->text = std::to_string(meterArrowPos1);
}

// The same order as for the extension marker, but this one moves up and down: x is fixed and y
// carries the value.
void InfoPanelCrane::IndicatorCranePos2() {
  panelArrowPos2->transform().setPosition({kArrowPos2X, arrowPos2, 0.f});
  arrowPos2 = clamp(arrowPos2, kArrowPos2Min, kArrowPos2Max);
  textPosition2->text = std::to_string(meterArrowPos2);
}

void InfoPanelCrane::InMeter() {
  // Clamping comes before the colours because they test for exactly zero: a meter at 3 lowered by
  // 7 gives -4, becomes 0 and gets the home colour.
  meterArrowPos1 = std::clamp(meterArrowPos1, 0, kMeter1Max);
  meterArrowPos2 = std::clamp(meterArrowPos2, 0, kMeter2Max);
  panelArrowPos1->color = meterArrowPos1 == 0 ? kHome : kAway;
  panelArrowPos2->color = meterArrowPos2 == 0 ? kHome : kAway;
}

// Compares the shown texts, exactly as the player reads them.
void InfoPanelCrane::OnOffHoohIndicator() {
  // The slew may be up to 0.9 degrees off and still read "0", while the two whole-number meters
  // have to be exactly zero.
  OnOffHoohIndicator_Bool = textRotation->text == "0" && textPosition1->text == "0" && textPosition2->text == "0";
}

void InfoPanelCrane::PanelCrane() {
  // The flag says what this call is to do and is turned round at the end. It starts true, so the
  // first call shows the panel and the second hides it. Only the images and texts are switched;
  // this component keeps running, so the stowing flag stays current while the panel is hidden.
  bool show = panelCrane_Script;
  panelCraneIm->setEnabled(show);
  panelCraneRot->setEnabled(show);
  panelArrowPos1->setEnabled(show);
  panelArrowPos2->setEnabled(show);
  textRotation->setEnabled(show);
  textPosition1->setEnabled(show);
  textPosition2->setEnabled(show);
  textStartCrane->setEnabled(show);
  panelCrane_Script = !show;
}

void InfoPanelCrane::IconPanelCrane() {
  // Has its own flag, so the icons can be shown or hidden independently of the panel.
  bool show = IconPanelPrane_Bool;
  panelCraneImage->setEnabled(show);
  panelCraneBot->setEnabled(show);
  IconPanelPrane_Bool = !show;
}

// Alternates by the number of calls, "D" first and then "P", without looking at the crane's power.
// A caller has to call it exactly once per switch, or the letter stays out of step.
void InfoPanelCrane::StartCraneText() {
  // Built as a string first: assigning the literal trips a false -Wrestrict in GCC 12 at -O3.
  textStartCrane->text = std::string(startCraneText_Bool ? "D" : "P");
  startCraneText_Bool = !startCraneText_Bool;
}

void InfoPanelCrane::describe(TypeBuilder<InfoPanelCrane>& t) {
  t.about(
      "The crane HUD panel: slew, boom extension and boom angle read-outs, the power text and its icons; the crane writes its values.");
  using P = InfoPanelCrane;
  t.field("panelCraneIm", &P::panelCraneIm).about("the panel's background image")
      .field("panelCraneRot", &P::panelCraneRot).about("the slew needle")
      .field("panelArrowPos1", &P::panelArrowPos1).about("the extension marker")
      .field("panelArrowPos2", &P::panelArrowPos2).about("the angle marker")
      .field("panelCraneImage", &P::panelCraneImage).about("the power icon")
      .field("panelCraneBot", &P::panelCraneBot).about("the hook icon")
      .field("rotZ", &P::rotZ).about("slew needle angle", "deg")
      .field("speesRotation", &P::speesRotation).about("slew needle speed", "deg/s").range(0, 360)
      .field("textRotation", &P::textRotation).about("slew number")
      .field("textPosition1", &P::textPosition1).about("extension number")
      .field("meterArrowPos1", &P::meterArrowPos1).about("extension meter reading").range(0, 1670)
      .field("arrowPos1", &P::arrowPos1).about("extension marker's canvas x", "px")
      .field("speesArrowPos1", &P::speesArrowPos1).about("extension marker speed", "px/frame").range(0, 100)
      .field("textPosition2", &P::textPosition2).about("angle number")
      .field("meterArrowPos2", &P::meterArrowPos2).about("angle meter reading").range(0, 1720)
      .field("arrowPos2", &P::arrowPos2).about("angle marker's canvas y", "px")
      .field("speesArrowPos2", &P::speesArrowPos2).about("angle marker speed", "px/frame").range(0, 100)
      .field("OnOffHoohIndicator_Bool", &P::OnOffHoohIndicator_Bool)
          .about("all three numbers read 0: the hook may be stowed").runtime()
      .field("panelCrane_Script", &P::panelCrane_Script).about("the panel shows next time it is toggled").runtime()
      .field("IconPanelPrane_Bool", &P::IconPanelPrane_Bool)
          .about("the icons show next time they are toggled").runtime()
      .field("textStartCrane", &P::textStartCrane).about("the power text")
      .field("startCraneText_Bool", &P::startCraneText_Bool).about("the power text reads on next time").runtime();
  t.handler("IndicatorCraneRot", &P::IndicatorCraneRot).about("refresh the slew needle and number")
      .handler("IndicatorCranePos1", &P::IndicatorCranePos1).about("refresh the extension marker and number")
      .handler("IndicatorCranePos2", &P::IndicatorCranePos2).about("refresh the angle marker and number")
      .handler("InMeter", &P::InMeter).about("recheck whether every read-out is at home")
      .handler("OnOffHoohIndicator", &P::OnOffHoohIndicator).about("colour the read-outs by whether they are home")
      .handler("PanelCrane", &P::PanelCrane).about("show or hide the panel")
      .handler("IconPanelCrane", &P::IconPanelCrane).about("show or hide the icons")
      .handler("StartCraneText", &P::StartCraneText).about("switch the power text");
}

}  // namespace ly
