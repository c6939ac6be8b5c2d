#pragma once
// The title screen's crane at work: a slow, scripted slew of the turret to and fro and a gentle
// luff of the boom, on game time, from the poses the scene gives them; the rope with its hook and
// load hangs plumb from the boom tip.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class TitleCrane : public Component {
 public:
  Ref<Transform> turret;
  Ref<Transform> boom;
  Ref<Transform> rope;  // optional; kept upright
  float slewDegrees = 40.f;   // either side of the scene's pose
  float luffDegrees = 8.f;    // either side of the scene's pose
  float periodSeconds = 30.f; // one swing there and back

  static void describe(TypeBuilder<TitleCrane>& t);
  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override;

 private:
  Vec3 turretStart_{0.f};
  Vec3 boomStart_{0.f};
};

}  // namespace ly
