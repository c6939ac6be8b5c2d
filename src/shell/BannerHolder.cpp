/*
 * Each holder owns one banner view, made in the first frame; the other methods test the pointer,
 * so calling them before that does nothing.
 */
#include "shell/BannerHolder.h"

#include "host/content/BuildSettings.h"

namespace ly {

void BannerHolder::onFirstFrame() {
  AdService& ads = world().system<AdService>();
  reklamObjesi_ = ads.createBanner(buildSettings(world()).adverts.bannerUnit, BannerPosition::Top);
  reklamObjesi_->load(AdRequest{});
}

void BannerHolder::onDestroy() {
  if (reklamObjesi_) reklamObjesi_->destroy();
}

void BannerHolder::bannerac() {
  if (reklamObjesi_) reklamObjesi_->show();
}

void BannerHolder::bannerkapat() {
  if (reklamObjesi_) reklamObjesi_->hide();
}

}  // namespace ly
