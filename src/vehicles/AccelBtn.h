#pragma once
// The on-screen accelerator pedal: while held, full throttle on the last car created, every
// frame. Its Button's press and release events call Press and Release.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class AccelBtn : public Component {
 public:
  void Press();
  void Release();
  void onFrame() override;

  static void describe(TypeBuilder<AccelBtn>& t);

 private:
  bool accel = false;
};

}  // namespace ly
