#pragma once
// What the interstitial holders `reklamx` and `ReklamInterstitial` share: one full-screen advert
// of the interstitial unit kept loading or loaded. `ReklamAc(true)` logs "Çalıştı" and starts the
// routine `ReklamiGoster`, which shows the advert in the first frame it reports loaded (it waits
// for frames, so it keeps checking while the game is paused; there is no time limit). When the
// player closes the advert, `YeniReklamAl` replaces it with a fresh one that starts loading at once.
#include <memory>

#include "host/ads/AdService.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class InterstitialHolder : public Component {
 public:
  template <class C>
  static void describeHolder(TypeBuilder<C>& t) {
    t.template handler<bool>("ReklamAc", &InterstitialHolder::ReklamAc)
        .about("show the interstitial once it is loaded (true), or do nothing (false)")
        .handler("YeniReklamAl", &InterstitialHolder::YeniReklamAl)
        .about("load the next interstitial (the closed event calls it)");
  }

  void onFirstFrame() override;
  void onDestroy() override;

  void ReklamAc(bool goster);
  // The closed event's handler too; it takes no notice of who sent the event.
  void YeniReklamAl();

  const std::shared_ptr<Interstitial>& reklamObjesi() const { return reklamObjesi_; }

 private:
  Routine ReklamiGoster();
  std::shared_ptr<Interstitial> reklamObjesi_;
};

}  // namespace ly
