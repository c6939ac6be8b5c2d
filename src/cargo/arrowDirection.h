#pragma once
// The guide arrow over the forklift: every frame it turns toward the first active "Finish" object
// while `isFinish` is set (the forks are in a pick-up trigger), else toward the first active
// "Cargo". With no such object it holds still.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class arrowDirection : public Component {
 public:
  static Ref<arrowDirection> Instance;

  bool isFinish = false;    // point at the finish marker (true) or at the cargo (false)
  Ref<Transform> target;    // what the arrow points at; the scene gives the first one

  static void describe(TypeBuilder<arrowDirection>& t);

  void onCreate() override;
  void onFrame() override;

 private:
  // A target that was there and went (a delivered cargo) leaves the arrow looking for the next
  // one; only an arrow the scene gave no target at all stays still.
  bool hadTarget_ = false;
};

}  // namespace ly
