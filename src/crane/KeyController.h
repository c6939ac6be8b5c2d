#pragma once
// The truck's and the crane's key bindings, in one record that the scene rebinds in one place.
// Every keyboard-driven component reads the field it needs through its own reference to this
// record at the moment it tests the key, so a binding changed at run time counts at once.
// KeyCode::None means no key: such a binding never fires. At creation the record takes the keys
// the player chose on the Controls page (PlayerKeys) over the scene's.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "crane/PlayerKeys.h"
#include "host/input/Keys.h"

namespace ly {

class KeyController : public Component {
 public:
  KeyCode cameraOnMouse = KeyCode::None;
  KeyCode cameraCraneA_B = KeyCode::None;
  KeyCode beepSound = KeyCode::None;
  KeyCode handBrake = KeyCode::None;
  KeyCode headlinghts = KeyCode::None;
  KeyCode turning = KeyCode::None;
  KeyCode uPTruckLift = KeyCode::None;
  KeyCode downTruckLift = KeyCode::None;
  KeyCode rotationCraneLeft = KeyCode::None;
  KeyCode rotationCraneRight = KeyCode::None;
  KeyCode arrowUp = KeyCode::None;
  KeyCode arrowDown = KeyCode::None;
  KeyCode arrowForward_A = KeyCode::None;
  KeyCode arrowBack_B = KeyCode::None;
  KeyCode arrow_AB = KeyCode::None;
  KeyCode hookUp_A = KeyCode::None;
  KeyCode hookDown_B = KeyCode::None;
  KeyCode hook_AB = KeyCode::None;
  KeyCode onOffHook = KeyCode::None;
  KeyCode cargoCapture = KeyCode::None;
  KeyCode rotationHookLeft = KeyCode::None;
  KeyCode rotationHookRight = KeyCode::None;
  KeyCode onOffCrane = KeyCode::None;
  KeyCode supportsFL_A = KeyCode::None;
  KeyCode supportsFL_B = KeyCode::None;
  KeyCode supportsFL_AB = KeyCode::None;
  KeyCode supportsFR_A = KeyCode::None;
  KeyCode supportsFR_B = KeyCode::None;
  KeyCode supportsFR_AB = KeyCode::None;
  KeyCode supportsBL_A = KeyCode::None;
  KeyCode supportsBL_B = KeyCode::None;
  KeyCode supportsBL_AB = KeyCode::None;
  KeyCode supportsBR_A = KeyCode::None;
  KeyCode supportsBR_B = KeyCode::None;
  KeyCode supportsBR_AB = KeyCode::None;
  KeyCode supportsLiftFL_A = KeyCode::None;
  KeyCode supportsLiftFL_B = KeyCode::None;
  KeyCode supportsLiftFL_AB = KeyCode::None;
  KeyCode supportsLiftFR_A = KeyCode::None;
  KeyCode supportsLiftFR_B = KeyCode::None;
  KeyCode supportsLiftFR_AB = KeyCode::None;
  KeyCode supportsLiftBL_A = KeyCode::None;
  KeyCode supportsLiftBL_B = KeyCode::None;
  KeyCode supportsLiftBL_AB = KeyCode::None;
  KeyCode supportsLiftBR_A = KeyCode::None;
  KeyCode supportsLiftBR_B = KeyCode::None;
  KeyCode supportsLiftBR_AB = KeyCode::None;
  KeyCode joinTrailer = KeyCode::None;
  KeyCode openTrailer = KeyCode::None;

  static void describe(TypeBuilder<KeyController>& t);
  void onCreate() override;

  // The keys the scene bound, before the player's own were laid over them.
  const PlayerKeys::Keys& sceneKeys() const { return sceneKeys_; }

 private:
  PlayerKeys::Keys sceneKeys_;
};

}  // namespace ly
