#pragma once
// Shows the controls that fit what the player is doing now and hides the rest: the driving set
// (engine, lamps, camera, trailer) while the crane truck drives or stands, the crane set (slew,
// boom, rope, outriggers, read-outs) while crane power is on. Only the engine of a vehicle that
// may start is offered, the Untie button only while a load hangs tied, and each switch shows
// whether it is on.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"

namespace ly {

class CraneController;
class ONOFFTruckCrane;
class Props;
class ToggleLook;

class CraneHudContext : public Component {
 public:
  static void describe(TypeBuilder<CraneHudContext>& t);

  Ref<ONOFFTruckCrane> power;
  Ref<CraneController> crane;
  List<Ref<GameObject>> drivingControls;      // while crane power is off
  List<Ref<GameObject>> craneControls;        // while crane power is on
  List<Ref<GameObject>> craneReadyControls;   // while the crane truck's engine runs, crane power off
  List<Ref<GameObject>> truckControls;        // while the truck's engine runs
  List<Ref<GameObject>> stowedHookControls;   // while crane power is on and the hook is stowed
  List<Ref<GameObject>> hangingHookControls;  // while crane power is on and the hook is out
  Ref<GameObject> craneTruckEngine;           // hidden while the truck's engine runs
  Ref<GameObject> truckEngine;                // hidden while the crane truck's engine runs
  List<Ref<Props>> cargo;
  List<Ref<GameObject>> tiedControls;  // while one of the cargo hangs tied
  Ref<ToggleLook> craneTruckEngineLook;
  Ref<ToggleLook> truckEngineLook;
  Ref<ToggleLook> lightsLook;
  Ref<ToggleLook> indicatorsLook;

  // In the late phase, so that the key hints of hidden buttons have filled in before the first
  // frame, and a switch pressed this frame shows its new state in this frame's picture.
  void onLateFrame() override;

 private:
  bool anyTied() const;
};

}  // namespace ly
