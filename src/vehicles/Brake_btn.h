#pragma once
// The on-screen brake pedal: while held, full brake on the last car created every frame, which
// reverses it at a crawl or when it is not rolling forward. Its Button's press and release
// events call Press and Release.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Brake_btn : public Component {
 public:
  void Press();
  void Release();
  void onFrame() override;

  static void describe(TypeBuilder<Brake_btn>& t);

 private:
  bool brake = false;
};

}  // namespace ly
