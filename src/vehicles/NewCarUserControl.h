#pragma once
// Drives the car on its own object from the input layer's movement axes every physics step: the
// "Vertical" axis is the throttle forward and the brake or reverse backward.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "vehicles/NewCarController.h"

namespace ly {

class NewCarUserControl : public Component {
 public:
  void onCreate() override;
  void onPhysicsStep() override;

  static void describe(TypeBuilder<NewCarUserControl>& t);

 private:
  Ref<NewCarController> m_Car;
};

}  // namespace ly
