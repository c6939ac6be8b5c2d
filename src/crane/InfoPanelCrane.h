#pragma once
// The crane operator's panel: slew, boom extension and boom angle read-outs, the power text and
// two icons. It keeps no link to the machine: the crane writes its values and calls the refresh
// operations; the power component shows and hides it.
#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Image;
class Text;

class InfoPanelCrane : public Component {
 public:
  Ref<Image> panelCraneIm;
  Ref<Image> panelCraneRot;
  Ref<Image> panelArrowPos1;
  Ref<Image> panelArrowPos2;
  Ref<Image> panelCraneImage;
  Ref<Image> panelCraneBot;
  float rotZ = 0.f;           // slew indicator angle, degrees
  float speesRotation = 0.f;  // degrees per second of slewing
  Ref<Text> textRotation;
  Ref<Text> textPosition1;
  int meterArrowPos1 = 0;   // extension meter, 0 to 1670
  float arrowPos1 = 0.f;    // extension indicator's canvas x
  float speesArrowPos1 = 0.f;
  Ref<Text> textPosition2;
  int meterArrowPos2 = 0;   // angle meter, 0 to 1720
  float arrowPos2 = 0.f;    // angle indicator's canvas y
  float speesArrowPos2 = 0.f;
  bool OnOffHoohIndicator_Bool = false;  // all three numbers read "0": the hook may be stowed

 private:
  bool panelCrane_Script = true;
  bool IconPanelPrane_Bool = true;

 public:
  Ref<Text> textStartCrane;

 private:
  bool startCraneText_Bool = true;

 public:
  static inline const Color kHome{0, 255, 2, 255};
  static inline const Color kAway{255, 255, 255, 255};

  static void describe(TypeBuilder<InfoPanelCrane>& t);

  void onFrame() override { OnOffHoohIndicator(); }

  void IndicatorCraneRot();
  void IndicatorCranePos1();
  void IndicatorCranePos2();
  void InMeter();
  void OnOffHoohIndicator();
  void PanelCrane();
  void IconPanelCrane();
  void StartCraneText();
};

}  // namespace ly
