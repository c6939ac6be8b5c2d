#pragma once
// The interstitial holder between levels (see InterstitialHolder).
#include "host/core/Describe.h"
#include "shell/InterstitialHolder.h"

namespace ly {

class reklamx : public InterstitialHolder {
 public:
  static void describe(TypeBuilder<reklamx>& t);
};

}  // namespace ly
