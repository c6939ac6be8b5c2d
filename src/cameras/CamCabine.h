#pragma once
// The cabin camera: an orbit about a point in the crane's cabin, without zoom. With the hook out it
// frames the hook and the load under it: at once when the view is swapped to it, then following
// the hook as it swings and moves, until the player turns the view.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class CraneController;
class KeyController;

class CamCabine : public Component {
 public:
  static void describe(TypeBuilder<CamCabine>& t);

  void onLateFrame() override;

 private:
  // Turns yaw and pitch to look from the cab at the point under the hook, when the hook is out.
  void aimAtHook();

 public:

  Ref<KeyController> keyControllerScript;
  Ref<Transform> cabina;
  Ref<CraneController> crane;  // optional: whose hook, once out, the view frames
  float frameDrop = 1.5f;      // m below the hook the view aims at, so the load hanging there shows

 private:
  float x = 0.f;  // yaw, degrees
  float y = 0.f;  // pitch, degrees
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;
  bool rendering_ = false;  // the view was the rendering one last frame
  bool framing_ = false;    // the view follows the hook: the player has not turned it since the swap

 public:
  float distance = 6.f;  // metres from the orbit centre
};

}  // namespace ly
