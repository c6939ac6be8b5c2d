#pragma once
// The crane's state in the operator's units beside the HUD's dials: the slew from where the turret
// stood at the start in degrees (signed as the slew dial's number), the boom's length from the
// luffing pivot to the tip in metres and its angle above the horizontal in degrees, the hook's
// height and the rope paid out in metres.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class CraneController;
class Text;

class CraneReadout : public Component {
 public:
  static void describe(TypeBuilder<CraneReadout>& t);

  Ref<CraneController> crane;
  Ref<Text> slewText;   // "SLEW -30°"
  Ref<Text> boomText;   // "BOOM 15.5 m"
  Ref<Text> angleText;  // "ANGLE 7°"
  Ref<Text> hookText;   // "HOOK 3.1 m  ROPE 1.0 m"

  void onFirstFrame() override;
  void onLateFrame() override;

  float slewDegrees() const;
  float boomDegrees() const;
  float boomLength() const;

 private:
  float startYaw_ = 0.f;  // degrees, the turret's heading on the carrier at the start
};

}  // namespace ly
