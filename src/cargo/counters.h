#pragma once
// A repeating interval that writes "Timer is done" to the log a little over every `waitTime`.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class counters : public Component {
 public:
  float waitTime = 1.f;  // s

  static void describe(TypeBuilder<counters>& t);

  void onFrame() override;

 private:
  float timer = 0.f;  // s since the last line
};

}  // namespace ly
