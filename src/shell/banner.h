#pragma once
// The menu screens' banner holder (see BannerHolder).
#include "host/core/Describe.h"
#include "shell/BannerHolder.h"

namespace ly {

class banner : public BannerHolder {
 public:
  static void describe(TypeBuilder<banner>& t);
};

}  // namespace ly
