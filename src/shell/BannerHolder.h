#pragma once
// What the banner holders `banner` and `bannerx` share: before the first frame the holder makes a
// banner view of the standard size at the top of the screen for the banner unit of the build
// settings and loads it with an empty request; it shows once loaded. `bannerac` shows it again
// after `bannerkapat` hid it: the same view, no new load. The view goes with the holder's scene.
#include <memory>

#include "host/ads/AdService.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class BannerHolder : public Component {
 public:
  template <class C>
  static void describeHolder(TypeBuilder<C>& t) {
    t.handler("bannerac", &BannerHolder::bannerac)
        .about("show the banner again after bannerkapat hid it (no new load)")
        .handler("bannerkapat", &BannerHolder::bannerkapat)
        .about("hide the banner");
  }

  void onFirstFrame() override;
  void onDestroy() override;

  void bannerac();
  void bannerkapat();

  // The banner view this holder made; empty before its first frame.
  const std::shared_ptr<BannerView>& reklamObjesi() const { return reklamObjesi_; }

 private:
  std::shared_ptr<BannerView> reklamObjesi_;
};

}  // namespace ly
