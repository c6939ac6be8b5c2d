#pragma once
// The hook camera: hangs under the boom tip and looks straight down the rope at the hook, the top
// of the screen toward the boom's far end, as a camera at a real boom tip shows the operator what
// the hook is over. While it renders, the read-outs show the hook's height above what is under it
// (the load tied to it left out) and, where the level names a pad, the load's level distance to it.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"

namespace ly {

class Text;

class HookCamera : public Component {
 public:
  Ref<Transform> boomTip;
  Ref<Transform> hook;
  Ref<Transform> boom;        // the boom's pivot: its far end is the top of the screen
  float below = 0.6f;         // m under the boom tip
  Ref<Transform> targetPad;   // optional: where the load is to be set down
  Ref<GameObject> readout;    // shown while this camera renders
  Ref<Text> textHeight;
  Ref<Text> textPad;          // hidden without a pad

  float hookHeight = 0.f;     // m from the hook down to what is under it; -1 when nothing is
  float padDistance = -1.f;   // m, level, from the load (or the hook) to the pad; -1 without a pad

  static void describe(TypeBuilder<HookCamera>& t);
  void onLateFrame() override;

 private:
  bool rendering() const;
};

}  // namespace ly
