#pragma once
// A second interstitial holder: the same behaviour as `reklamx`.
#include "host/core/Describe.h"
#include "shell/InterstitialHolder.h"

namespace ly {

class ReklamInterstitial : public InterstitialHolder {
 public:
  static void describe(TypeBuilder<ReklamInterstitial>& t);
};

}  // namespace ly
