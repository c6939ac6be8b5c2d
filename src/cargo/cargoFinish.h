#pragma once
// The finish marker's delivery zone: a cargo that has rested in it for the countdown is delivered
// (counted on the game manager, a time bonus in time mode), the marker hides and a new cargo is
// placed. The first delivery of a scene waits until the fork platform has backed out of the zone
// once; later ones count down as soon as a cargo is inside.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class cargoFinish : public Component {
 public:
  int timeBonus = 30;     // s added to the time-mode clock per delivery
  float timeDown = 2.f;   // s of the delivery countdown; also what it restarts from

  static void describe(TypeBuilder<cargoFinish>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerStay(Collider& other) override;
  void onTriggerLeave(Collider& other) override;

  void CargoHere();

 private:
  float timeDownConst = 0.f;
  bool isCargo = false;     // a cargo has been inside since the last delivery
  bool isForklift = false;  // the fork platform has left the zone at least once
};

}  // namespace ly
