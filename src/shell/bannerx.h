#pragma once
// A second banner holder, for screens that place two: the same behaviour as `banner`.
#include "host/core/Describe.h"
#include "shell/BannerHolder.h"

namespace ly {

class bannerx : public BannerHolder {
 public:
  static void describe(TypeBuilder<bannerx>& t);
};

}  // namespace ly
