#pragma once
// The local advert service's drawing: a house advert made of our own UI objects on a canvas
// above every other. A banner is a strip at the top (or bottom) of the screen; an interstitial
// covers the screen, takes every press, and shows its close button after the configured delay of
// real time (it counts while the game is paused).
#include <memory>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Advert;
class BannerView;
class Interstitial;
class World;

class HouseAdView : public Component {
 public:
  static constexpr const char* kBannerName = "Advert Banner";
  static constexpr const char* kInterstitialName = "Advert Interstitial";
  // The interstitial's close button, below its root.
  static constexpr const char* kClosePath = "Card/Close";

  static void describe(TypeBuilder<HouseAdView>& t);

  // The view's root object, a root of the scene.
  static GameObject& makeBanner(World& world, const BannerView& banner);
  static GameObject& makeInterstitial(World& world, Interstitial& advert, float closeButtonSeconds);

  void onFrame() override;

 private:
  std::weak_ptr<Interstitial> advert_;
  Ref<GameObject> closeButton_;
  float closeButtonSeconds_ = 0.f;
  float shownFor_ = 0.f;
};

}  // namespace ly
