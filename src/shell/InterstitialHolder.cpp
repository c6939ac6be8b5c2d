#include "shell/InterstitialHolder.h"

#include "host/content/BuildSettings.h"
#include "host/core/Log.h"

namespace ly {

void InterstitialHolder::onFirstFrame() { YeniReklamAl(); }

void InterstitialHolder::onDestroy() {
  // A shown advert stays up over the next scene until the player closes it; one still loading
  // goes with this scene.
  if (reklamObjesi_ && reklamObjesi_->state() != AdState::Showing) reklamObjesi_->destroy();
}

void InterstitialHolder::ReklamAc(bool goster) {
  if (!goster) return;
  Log::info("shell", "Çalıştı");
  startRoutine("ReklamiGoster", ReklamiGoster());
}

void InterstitialHolder::YeniReklamAl() {
  if (reklamObjesi_) reklamObjesi_->destroy();
  reklamObjesi_ = world().system<AdService>().createInterstitial(buildSettings(world()).adverts.interstitialUnit);
  reklamObjesi_->listenClosed(*this, [this] { YeniReklamAl(); });
  reklamObjesi_->load(AdRequest{});
}

Routine InterstitialHolder::ReklamiGoster() {
  while (true) {
    // Read afresh every frame: a closing in between brings a new advert.
    if (reklamObjesi_ && reklamObjesi_->isLoaded()) {
      reklamObjesi_->show();
      co_return;
    }
    co_await WaitFrame{};
  }
}

}  // namespace ly
